#include "app/startup/StartUpHooks.h"

namespace veldar {

namespace StartUpHooks {

// The crash reporting calls are in StartUpCrashHooks.cpp.

int runUpdateCheck(bool)
{
    return 0;
}

} // namespace StartUpHooks

} // namespace veldar
