#pragma once

#include "platform/crash/CrashFacts.h"
#include "platform/crash/LoadedModules.h"

namespace veldar {

/// Bytes of the crashing thread's stack, from its stack pointer up, kept in the dump.
inline constexpr unsigned kCrashDumpStackBytes = 16 * 1024;

/// Writes "dumpfile.dmp": a text file that starts with "VELDAR-CRASHDUMP 1", then the build,
/// program, process and thread, the signal with its code and meaning, the fault address, the
/// registers, the crashing thread's frames ("frame N 0x…"), the modules with code ("module
/// LOADBASE PATH") and their mappings ("map START END OFFSET x|- PATH"), and the stack bytes
/// in hexadecimal. scripts/crash-stack.py reads it. Async-signal-safe; a file that cannot be
/// written is skipped.
void writeCrashDump(const CrashFiles& files, const CrashFacts& facts, const LoadedModules& modules);

} // namespace veldar
