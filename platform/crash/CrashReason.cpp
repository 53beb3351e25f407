#include "platform/crash/CrashReason.h"

#include <csignal>

namespace veldar {

namespace {

struct CodeRow
{
    int signal;
    int code;
    const char* codeName;
    const char* name;
};

// The name of each signal's codes; a code missing here keeps the signal's general name.
const CodeRow kCodes[] = {
    {SIGSEGV, SEGV_MAPERR, "SEGV_MAPERR", "Access Violation"},
    {SIGSEGV, SEGV_ACCERR, "SEGV_ACCERR", "Access Violation"},
#ifdef SEGV_BNDERR
    {SIGSEGV, SEGV_BNDERR, "SEGV_BNDERR", "Array Bounds Exceeded"},
#endif
    {SIGBUS, BUS_ADRALN, "BUS_ADRALN", "Data Type Misalignment"},
    {SIGBUS, BUS_ADRERR, "BUS_ADRERR", "In Page Error"},
    {SIGBUS, BUS_OBJERR, "BUS_OBJERR", "In Page Error"},
    {SIGFPE, FPE_INTDIV, "FPE_INTDIV", "Integer Divide by Zero"},
    {SIGFPE, FPE_INTOVF, "FPE_INTOVF", "Integer Overflow"},
    {SIGFPE, FPE_FLTDIV, "FPE_FLTDIV", "Divide by Zero"},
    {SIGFPE, FPE_FLTOVF, "FPE_FLTOVF", "Float Overflow"},
    {SIGFPE, FPE_FLTUND, "FPE_FLTUND", "Float Underflow"},
    {SIGFPE, FPE_FLTRES, "FPE_FLTRES", "Float Inexact Result"},
    {SIGFPE, FPE_FLTINV, "FPE_FLTINV", "Float Invalid Operation"},
    {SIGFPE, FPE_FLTSUB, "FPE_FLTSUB", "Array Bounds Exceeded"},
    {SIGILL, ILL_ILLOPC, "ILL_ILLOPC", "Illegal Instruction"},
    {SIGILL, ILL_ILLOPN, "ILL_ILLOPN", "Illegal Instruction"},
    {SIGILL, ILL_ILLADR, "ILL_ILLADR", "Illegal Instruction"},
    {SIGILL, ILL_ILLTRP, "ILL_ILLTRP", "Illegal Instruction"},
    {SIGILL, ILL_PRVOPC, "ILL_PRVOPC", "Privileged Instruction"},
    {SIGILL, ILL_PRVREG, "ILL_PRVREG", "Privileged Instruction"},
    {SIGILL, ILL_COPROC, "ILL_COPROC", "Illegal Instruction"},
    {SIGILL, ILL_BADSTK, "ILL_BADSTK", "Stack Overflow"},
};

struct SignalRow
{
    int signal;
    const char* signalName;
    const char* name; ///< for codes without a row of their own (sent by kill(), say)
};

const SignalRow kSignals[] = {
    {SIGSEGV, "SIGSEGV", "Access Violation"},
    {SIGBUS, "SIGBUS", "In Page Error"},
    {SIGFPE, "SIGFPE", "Unknown exception"},
    {SIGILL, "SIGILL", "Illegal Instruction"},
    // abort(): an assertion or an exception nobody caught; nothing in the list names it.
    {SIGABRT, "SIGABRT", "Unknown exception"},
};

bool nearStack(std::uintptr_t address, std::uintptr_t stackPointer)
{
    const std::uintptr_t distance =
        address > stackPointer ? address - stackPointer : stackPointer - address;
    return stackPointer != 0 && distance < kStackOverflowReachBytes;
}

} // namespace

CrashReason describeCrash(int signal, int code, std::uintptr_t faultAddress,
                          std::uintptr_t stackPointer)
{
    CrashReason reason{"Unknown exception", "", ""};
    for (const SignalRow& row : kSignals) {
        if (row.signal == signal) {
            reason.name = row.name;
            reason.signalName = row.signalName;
        }
    }
    // Codes below 1 come from kill(), raise() or the kernel's user-space sources: the
    // fault address means nothing then.
    if (code <= 0) return reason;
    for (const CodeRow& row : kCodes) {
        if (row.signal == signal && row.code == code) {
            reason.name = row.name;
            reason.codeName = row.codeName;
        }
    }
    if (signal == SIGSEGV && nearStack(faultAddress, stackPointer)) reason.name = "Stack Overflow";
    return reason;
}

} // namespace veldar
