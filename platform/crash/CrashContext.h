#pragma once

#include <cstdint>

namespace veldar {

class SignalSafeText;

/// What the interrupted thread was doing, taken from the signal's machine context.
struct CrashContext
{
    enum class Access
    {
        Unknown,
        Read,
        Write
    };
    std::uintptr_t instruction = 0; ///< the faulting instruction
    std::uintptr_t stackPointer = 0;
    Access access = Access::Unknown; ///< of an access violation, where the processor says
};

/// `ucontext` is the third argument of an SA_SIGINFO handler. Async-signal-safe.
CrashContext readCrashContext(const void* ucontext);

/// Appends one "register NAME 0xVALUE" line per general register of the machine context.
/// Async-signal-safe.
void addRegisterLines(SignalSafeText& text, const void* ucontext);

} // namespace veldar
