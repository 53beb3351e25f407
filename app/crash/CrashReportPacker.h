#pragma once

#include "app/crash/CrashReportFolder.h"

#include <QString>
#include <QStringList>

namespace veldar {

/// What the user sends besides the files the crash left.
struct CrashReportTexts
{
    QString programState;    ///< the description, as the user saw it
    QString userDescription; ///< what the user typed
    QString userInfo;        ///< the program's identification
};

/// Packs a report: writes the user's texts into the report folder, then zips "userinfo.txt",
/// "programState.txt", "userDesc.txt", "log.txt" and "dumpfile.dmp" into the report's zip.
/// Missing files are left out; a file that cannot be opened, read or stored is left out
/// with a warning ("Couldn't open %s", "Couldn't read %s", "Couldn't open %s in %s"), which
/// goes to the log too. The zip replaces an older one only when it is complete.
class CrashReportPacker
{
public:
    explicit CrashReportPacker(const CrashReportFolder& folder) : folder_(folder) {}

    /// The zip's entries in order.
    static QStringList entryNames();
    /// The program's identification for "userinfo.txt".
    static QString programIdentification();

    /// False when no zip could be made.
    bool pack(const CrashReportTexts& texts);
    const QStringList& warnings() const { return warnings_; }

private:
    void writeText(const char* name, const QString& text);
    void warn(const QString& text);

    CrashReportFolder folder_;
    QStringList warnings_;
};

} // namespace veldar
