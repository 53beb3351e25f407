/*
 * Works out the folder that holds one build's crash report and answers questions about the report
 * files in it. The constructor fixes the path once, and every other method builds its file names
 * by appending to that path.
 */
#include "app/crash/CrashReportFolder.h"

#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>

namespace veldar {

CrashReportFolder::CrashReportFolder(const QString& buildIdentifier, bool inProgramFolder,
                                     const QString& programFolder)
    : buildIdentifier_(buildIdentifier)
{
    // With the program folder chosen, reports lie directly in it. Otherwise they lie in a
    // subfolder named after the build identifier.
    if (inProgramFolder) {
        path_ = programFolder;
    } else {
        const QString crashes = crashFolderPath();
        // Without the private folder the path stays empty, and ensureExists() fails.
        if (crashes.isEmpty()) return;
        path_ = crashes + buildIdentifier;
    }
    // The trailing slash lets filePath() and zipPath() append a bare name. For example, "/opt/app"
    // becomes "/opt/app/", so the dump is "/opt/app/dumpfile.dmp".
    if (!path_.endsWith(QLatin1Char('/'))) path_ += QLatin1Char('/');
}

QString CrashReportFolder::zipPath() const
{
    // For a path "/r/B7/" and identifier "B7", this gives "/r/B7/B7.zip".
    return path_ + buildIdentifier_ + QStringLiteral(".zip");
}

bool CrashReportFolder::ensureExists() const
{
    return !path_.isEmpty() && ensurePrivateFolder(path_);
}

bool CrashReportFolder::isPending() const
{
    // Only the dump or the state file makes a report pending. A leftover log or user text alone
    // does not.
    return QFile::exists(filePath(kDumpFile)) || QFile::exists(filePath(kStateFile));
}

void CrashReportFolder::deleteReportFiles() const
{
    // The log file is not in this list, so it survives the deletion.
    for (const char* name : {kDumpFile, kStateFile, kUserDescFile, kUserInfoFile})
        QFile::remove(filePath(name));
    QFile::remove(zipPath());
}

} // namespace veldar
