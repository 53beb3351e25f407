/*
 * Forwards the three crash-reporting start-up hooks to CrashReporting, converting the build
 * identifier from UTF-8 to a QString on the way.
 */
#include "app/startup/StartUpHooks.h"

#include "app/crash/CrashReporting.h"

namespace veldar {

namespace StartUpHooks {

void installCrashHandler(const QString& logPath)
{
    CrashReporting::install(logPath);
}

void setReportBuild(const char* buildIdentifier, bool reportsInProgramFolder)
{
    CrashReporting::setBuild(QString::fromUtf8(buildIdentifier), reportsInProgramFolder);
}

void offerPendingCrashReport()
{
    CrashReporting::offerPendingReport();
}

} // namespace StartUpHooks

} // namespace veldar
