#pragma once

#include "app/crash/CrashReportFolder.h"

#include <QString>

class QWidget;

namespace veldar {

/// The program's crash reporting: installs the crash handler, knows the report folder of
/// this build, and offers a report left by an earlier crash. Window thread only.
namespace CrashReporting {

/// The settings key of the report server's base address ("https://…"); empty: no upload.
inline constexpr char kServerKey[] = "sReportServer";

/// Installs the crash handler (once); its reports attach the log at `logPath`.
void install(const QString& logPath);
/// Sets the build identifier and where reports lie (the program folder, or under the
/// temporary folder), and points the handler there.
void setBuild(const QString& buildIdentifier, bool inProgramFolder);
/// The report folder of the current build.
CrashReportFolder folder();
/// The report server's address from the settings.
QString serverAddress();
/// When a report is pending: shows it in MCsBugReportDialog, then deletes its files.
/// Returns whether a report was offered.
bool offerPendingReport(QWidget* parent = nullptr);

} // namespace CrashReporting

} // namespace veldar
