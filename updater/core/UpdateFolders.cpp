/*
 * Derives every path an update touches from three folders: the program folder, a staging folder
 * and a backup folder, each cleaned once when the object is built. Staged, zip and backup paths
 * join a folder with the manifest path as written, not its expanded form. Two static checks decide
 * whether a path lies under a folder: one by text alone, the other after resolving the links on
 * the way.
 */
#include "updater/core/UpdateFolders.h"

#include "updater/core/ManifestMacros.h"
#include "updater/core/UpdateManifest.h"

#include <QDir>
#include <QFileInfo>

namespace veldar {

UpdateFolders::UpdateFolders(const QString& appDir)
    : UpdateFolders(appDir, appDir + QStringLiteral("/.ostra_new_version"),
                    appDir + QStringLiteral("/.ostra_old_version"))
{
}

// Cleaning drops a trailing "/" and "." steps, so "/opt/app/" becomes "/opt/app" and the joins
// below never produce a double separator.
UpdateFolders::UpdateFolders(const QString& appDir, const QString& staging, const QString& backup)
    : appDir_(QDir::cleanPath(appDir)), staging_(QDir::cleanPath(staging)),
      backup_(QDir::cleanPath(backup))
{
}

QString UpdateFolders::manifestFile() const
{
    return staging_ + QStringLiteral("/updateInfo.xml");
}

QString UpdateFolders::stagedFile(const UpdateFileEntry& entry) const
{
    return normalizeManifestPath(staging_ + QLatin1Char('/') + entry.installedPathAsWritten);
}

QString UpdateFolders::stagedZip(const UpdateFileEntry& entry) const
{
    return normalizeManifestPath(staging_ + QLatin1Char('/') + entry.newPathAsWritten +
                                 QStringLiteral(".zip"));
}

QString UpdateFolders::backupFile(const UpdateFileEntry& entry) const
{
    return backupFileOf(entry.installedPathAsWritten);
}

QString UpdateFolders::backupFileOf(const QString& pathAsWritten) const
{
    return normalizeManifestPath(backup_ + QLatin1Char('/') + pathAsWritten);
}

bool UpdateFolders::isInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return false;
    // The added "/" keeps a sibling such as "/opt/app2/x" from matching the folder "/opt/app";
    // "/opt/app/../etc/x" cleans to "/opt/etc/x" and fails too.
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(root) && QDir::cleanPath(path).size() > root.size();
}

} // namespace veldar

namespace veldar {

bool UpdateFolders::resolvesInside(const QString& path, const QString& folder)
{
    // An empty canonical path means the folder does not exist, and then nothing counts as inside
    // it.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !isInside(path, folder)) return false;
    // The walk starts at the parent, so a link standing at `path` itself is never followed.
    QFileInfo parent(QFileInfo(QDir::cleanPath(path)).absolutePath());
    // exists() follows links: a dangling link on the way reads as missing, yet making a
    // folder there would fail or, worse, go where it points.
    while (!parent.exists()) {
        // Climbing stops at the first ancestor that exists; a dangling link on the way, or
        // reaching the root, refuses.
        if (parent.isSymLink() || parent.isRoot()) return false;
        parent = QFileInfo(parent.absolutePath());
    }
    if (!parent.isDir()) return false;
    const QString resolved = parent.canonicalFilePath();
    // The added "/" again keeps a sibling folder whose name merely begins with the root's from
    // passing.
    return resolved == root || resolved.startsWith(root + QLatin1Char('/'));
}

} // namespace veldar
