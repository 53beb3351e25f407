/*
 * Loads the manifest with its macros expanded and checks every path it names, so the caller ends
 * up with either a checked manifest or an empty one, plus a Result saying why. refusedPath_ is
 * cleared by each load() or check() and set by refuse() to the first path refused.
 */
#include "updater/core/ManifestLoader.h"

#include "updater/core/ManifestMacros.h"
#include "updater/core/UpdateFolders.h"
#include "updater/core/UpdateManifest.h"

#include <QCoreApplication>

namespace veldar {

ManifestLoader::ManifestLoader(const UpdateFolders& folders) : folders_(folders) {}

ManifestLoader::Result ManifestLoader::load(UpdateManifest& manifest)
{
    refusedPath_.clear();
    if (!manifest.load(folders_.manifestFile(), ManifestMacros(folders_.appDir())))
        return Result::Corrupt;
    const Result result = check(manifest);
    // A refused manifest is reset to empty, so the caller never keeps one that names an outside
    // path.
    if (result != Result::Loaded) manifest = UpdateManifest();
    return result;
}

ManifestLoader::Result ManifestLoader::check(const UpdateManifest& manifest)
{
    refusedPath_.clear();
    // The manifest comes from a server: a path with ".." or a system folder's macro would
    // let it replace any file the user can write.
    const QString& app = folders_.appDir();
    for (const UpdateFileEntry& entry : manifest.files) {
        if (!UpdateFolders::isInside(entry.installedPath, app)) return refuse(entry.installedPath);
        if (!UpdateFolders::isInside(entry.newPath, app)) return refuse(entry.newPath);
        const QString staged = folders_.stagedFile(entry);
        if (!UpdateFolders::isInside(staged, folders_.staging())) return refuse(staged);
        const QString zip = folders_.stagedZip(entry);
        if (!UpdateFolders::isInside(zip, folders_.staging())) return refuse(zip);
        // Backup names are built from installedPathAsWritten and newPathAsWritten, so both forms
        // are checked against the backup folder as well.
        for (const QString& written : {entry.installedPathAsWritten, entry.newPathAsWritten}) {
            const QString backup = folders_.backupFileOf(written);
            if (!UpdateFolders::isInside(backup, folders_.backup())) return refuse(backup);
        }
    }
    // Before- and after-install programs get run, so their paths must lie inside the program
    // folder too.
    for (const auto* list : {&manifest.beforeInstall, &manifest.afterInstall})
        for (const UpdateProgramEntry& program : *list)
            if (!UpdateFolders::isInside(program.path, app)) return refuse(program.path);
    return Result::Loaded;
}

ManifestLoader::Result ManifestLoader::refuse(const QString& path)
{
    // An empty path is shown as "" so the message does not end in a blank.
    refusedPath_ = path.isEmpty() ? QStringLiteral("\"\"") : path;
    return Result::PathRefused;
}

QString ManifestLoader::message(Result result) const
{
    switch (result) {
    case Result::Loaded:
        return QString();
    case Result::Corrupt:
        return QCoreApplication::translate("MCsUpdateInfo", "File %1 is corrupted")
                   .arg(QStringLiteral("updateInfo.xml")) +
               QStringLiteral("!");
    case Result::PathRefused:
        return QCoreApplication::translate(
                   "MCsUpdateInfo",
                   "The update information names a file outside the program folder: %1")
            .arg(refusedPath_);
    }
    // Reached only with a value outside the enumeration.
    return QString();
}

} // namespace veldar
