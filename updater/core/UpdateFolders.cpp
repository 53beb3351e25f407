#include "updater/core/UpdateFolders.h"

#include "updater/core/ManifestMacros.h"
#include "updater/core/UpdateManifest.h"

#include <QDir>

namespace veldar {

UpdateFolders::UpdateFolders(const QString& appDir)
    : UpdateFolders(appDir, appDir + QStringLiteral("/.ostra_new_version"),
                    appDir + QStringLiteral("/.ostra_old_version"))
{
}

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
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(root) && QDir::cleanPath(path).size() > root.size();
}

} // namespace veldar
