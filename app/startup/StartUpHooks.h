#pragma once

#include <QString>

namespace veldar {

/// The start-up's calls into crash reporting and the update check. Both modules come later;
/// until then these keep their places in the start-up order and do nothing.
namespace StartUpHooks {

/// Installs the crash handler, which attaches the log at `logPath` to its reports.
void installCrashHandler(const QString& logPath);
/// Tells crash reporting the build identifier and whether reports lie in the program folder
/// (false: under the temporary folder).
void setReportBuild(const char* buildIdentifier, bool reportsInProgramFolder);
/// Offers a report left by an earlier crash, then deletes its files.
void offerPendingCrashReport();
/// Runs the updater's check and returns its exit code; 0 when there is nothing to check.
int runUpdateCheck(bool silent);

} // namespace StartUpHooks

} // namespace veldar
