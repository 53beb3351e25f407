#pragma once

#include <QString>
#include <QStringList>

namespace veldar {

/// Where one build's crash reports lie and which files make a report: the program folder, or
/// "<build identifier>/" in the user's private crash folder (crashFolderPath()).
class CrashReportFolder
{
public:
    static constexpr char kDumpFile[] = "dumpfile.dmp";
    static constexpr char kStateFile[] = "programState.txt";
    static constexpr char kUserDescFile[] = "userDesc.txt";
    static constexpr char kUserInfoFile[] = "userinfo.txt";
    static constexpr char kLogFile[] = "log.txt";

    CrashReportFolder(const QString& buildIdentifier, bool inProgramFolder,
                      const QString& programFolder);

    /// Ends with '/'.
    const QString& path() const { return path_; }
    QString filePath(const char* name) const { return path_ + QLatin1String(name); }
    /// The packed report, named after the build identifier.
    QString zipPath() const;
    /// Creates the folder, private to this user; false when that fails.
    bool ensureExists() const;
    /// A report is pending while its dump or its description exists.
    bool isPending() const;
    /// Deletes the dump, the description, the user's texts and the zip.
    void deleteReportFiles() const;

private:
    QString buildIdentifier_;
    QString path_;
};

} // namespace veldar
