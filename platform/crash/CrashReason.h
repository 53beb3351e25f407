#pragma once

#include <cstdint>

namespace veldar {

/// What a fatal signal means, in the words crash reports of this program use everywhere
/// ("Access Violation", "Integer Divide by Zero" …), with the signal's own names beside them.
/// Only static texts: safe inside a signal handler.
struct CrashReason
{
    const char* name;       ///< "Access Violation", …, "Unknown exception"
    const char* signalName; ///< "SIGSEGV"
    const char* codeName;   ///< "SEGV_MAPERR"; "" when the code has no name of its own
};

/// How far below or above the stack pointer a faulting access still counts as running off
/// the end of the stack: a call frame or a large local array.
inline constexpr std::uintptr_t kStackOverflowReachBytes = 64 * 1024;

/// `faultAddress` and `stackPointer` tell a stack overflow (an access next to the stack
/// pointer, on the guard page) from other access violations.
CrashReason describeCrash(int signal, int code, std::uintptr_t faultAddress,
                          std::uintptr_t stackPointer);

} // namespace veldar
