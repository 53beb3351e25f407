/*
 * Gives every start-up hook an empty body. The update check returns 0, which lets the start
 * continue to the window.
 */
#include "app/startup/StartUpHooks.h"

namespace veldar {

namespace StartUpHooks {

void installCrashHandler(const QString&) {}

void setReportBuild(const char*, bool) {}

void offerPendingCrashReport() {}

int runUpdateCheck(bool)
{
    return 0;
}

} // namespace StartUpHooks

} // namespace veldar
