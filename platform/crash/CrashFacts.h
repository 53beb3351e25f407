#pragma once

#include "platform/crash/CrashContext.h"
#include "platform/crash/CrashReason.h"

#include <csignal>

namespace veldar {

/// The texts a crash report needs, prepared while the program ran (zero-terminated, owned by
/// the crash handler).
struct CrashFiles
{
    const char* dumpPath;
    const char* statePath;
    const char* logPath;
    const char* buildIdentifier;
    const char* program;
    const char* programFolder;
    const char* tempFolder;
    const char* systemText; ///< distribution, kernel, word size
};

/// One crash as the signal handler saw it.
struct CrashFacts
{
    int signal;
    const siginfo_t* info;
    const void* ucontext;
    CrashContext context;
    CrashReason reason;
};

/// Opens `path` for a new report file, private to the user, never through a link; -1 on
/// failure. Async-signal-safe.
int openReportFile(const char* path);

} // namespace veldar
