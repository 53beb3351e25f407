#pragma once

#include <QString>

namespace veldar {

/// The start-up's calls into crash reporting (the update check is UpdateCheck).
namespace StartUpHooks {

/// Installs the crash handler, which attaches the log at `logPath` to its reports.
void installCrashHandler(const QString& logPath);
/// Tells crash reporting the build identifier and whether reports lie in the program folder
/// (false: under the temporary folder).
void setReportBuild(const char* buildIdentifier, bool reportsInProgramFolder);
/// Offers a report left by an earlier crash, then deletes its files.
void offerPendingCrashReport();

} // namespace StartUpHooks

} // namespace veldar
