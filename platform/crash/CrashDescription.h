#pragma once

#include "platform/crash/CrashFacts.h"
#include "platform/crash/LoadedModules.h"

namespace veldar {

/// Writes "programState.txt": the log's lines, then the crash description ("******UNHANDLED
/// EXCEPTION*******", the reason with the signal's names and the faulting address, the
/// accessed address of an access violation, "Module Name : …") and the system information
/// (distribution, kernel and word size, free and total space of the program's and the
/// temporary folder's file systems, the thread count, the modules with code).
/// Async-signal-safe; a file that cannot be written is skipped.
void writeCrashDescription(const CrashFiles& files, const CrashFacts& facts,
                           const LoadedModules& modules);

} // namespace veldar
