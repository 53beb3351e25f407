/*
 * Checks two things about crash handling. First, describeCrash names a crash from its signal,
 * si_code, and fault address compared with the stack pointer. Second, the handler from
 * CrashHandler::install stays on SIGSEGV and SIGABRT after later sigaction or signal calls, while
 * unrelated signals are left alone.
 */
#include "platform/crash/CrashHandler.h"
#include "platform/crash/CrashReason.h"

#include <QTemporaryDir>

#include <csignal>
#include <cstring>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

TEST(CrashReasonTest, NamesEachSignalAndCode)
{
    constexpr std::uintptr_t sp = 0x7ffd00000000;
    struct Case
    {
        int signal;
        int code;
        std::uintptr_t address;
        const char* name;
        const char* signalName;
        const char* codeName;
    };
    // A SEGV_MAPERR fault 8 bytes below sp counts as a stack overflow. The same address with
    // SI_USER, a signal that was sent rather than raised by a fault, stays an access violation.
    // Codes with no name of their own give an empty codeName.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0, "Access Violation", "SIGSEGV", "SEGV_MAPERR"},
        {SIGSEGV, SEGV_ACCERR, 0x1000, "Access Violation", "SIGSEGV", "SEGV_ACCERR"},
        // Running into the guard page below the stack pointer.
        {SIGSEGV, SEGV_MAPERR, sp - 8, "Stack Overflow", "SIGSEGV", "SEGV_MAPERR"},
        {SIGSEGV, SI_USER, sp - 8, "Access Violation", "SIGSEGV", ""},
        {SIGFPE, FPE_INTDIV, 0, "Integer Divide by Zero", "SIGFPE", "FPE_INTDIV"},
        {SIGFPE, FPE_FLTINV, 0, "Float Invalid Operation", "SIGFPE", "FPE_FLTINV"},
        {SIGILL, ILL_ILLOPN, 0, "Illegal Instruction", "SIGILL", "ILL_ILLOPN"},
        {SIGILL, ILL_PRVOPC, 0, "Privileged Instruction", "SIGILL", "ILL_PRVOPC"},
        {SIGBUS, BUS_ADRALN, 0, "Data Type Misalignment", "SIGBUS", "BUS_ADRALN"},
        {SIGBUS, BUS_ADRERR, 0, "In Page Error", "SIGBUS", "BUS_ADRERR"},
        {SIGABRT, SI_TKILL, 0, "Unknown exception", "SIGABRT", ""},
    };
    for (const Case& c : cases) {
        const CrashReason reason = describeCrash(c.signal, c.code, c.address, sp);
        EXPECT_STREQ(reason.name, c.name) << c.signalName << " " << c.code;
        EXPECT_STREQ(reason.signalName, c.signalName);
        EXPECT_STREQ(reason.codeName, c.codeName);
    }
}

TEST(CrashHandlerTest, StaysInstalledWhenOtherCodeTriesToReplaceIt)
{
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    // Reports go to a temporary folder, and install must succeed before the handler checks below
    // mean anything.
    ASSERT_TRUE(CrashHandler::install({reports.path(), {}, QStringLiteral("test"), {}, {}, {}}));

    struct sigaction before, replacement, after;
    ASSERT_EQ(::sigaction(SIGSEGV, nullptr, &before), 0);
    std::memset(&replacement, 0, sizeof replacement);
    replacement.sa_handler = SIG_DFL;
    // Neither this sigaction call nor the signal call on SIGABRT may displace the crash handler.
    // SA_ONSTACK must still be set, and SIGABRT must share the SIGSEGV handler.
    EXPECT_EQ(::sigaction(SIGSEGV, &replacement, nullptr), 0);
    (void)::signal(SIGABRT, SIG_IGN);
    ASSERT_EQ(::sigaction(SIGSEGV, nullptr, &after), 0);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    EXPECT_TRUE(after.sa_flags & SA_ONSTACK);
    ASSERT_EQ(::sigaction(SIGABRT, nullptr, &after), 0);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);

    // Signals of no concern to crash reports stay with their owners.
    const auto old = ::signal(SIGUSR2, SIG_IGN);
    // Getting SIG_IGN back while restoring old shows that the change to SIGUSR2 took effect.
    EXPECT_EQ(::signal(SIGUSR2, old), SIG_IGN);
}

} // namespace
