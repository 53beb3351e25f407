/*
 * Reads from the machine context of an SA_SIGINFO handler the interrupted thread's instruction
 * pointer, its stack pointer and, where the processor records it, whether a faulting access was a
 * read or a write. It also appends every general register as a text line. The context layout is
 * chosen per architecture at compile time. On any other architecture the fields stay zero and
 * Unknown, and no register lines are written. Both functions use only fixed tables and
 * SignalSafeText appends, so they can run inside the crash handler.
 */
#include "platform/crash/CrashContext.h"

#include "platform/crash/SignalSafeText.h"

#include <ucontext.h>

namespace veldar {

namespace {

void addRegister(SignalSafeText& text, const char* name, std::uint64_t value)
{
    // Every register becomes its own line, for example "register rax 0x…", whatever the
    // architecture.
    text.add("register ").add(name).add(" 0x").addHex(value, 16).add('\n');
}

#if defined(__aarch64__)
// The fault status register sits in a record of the context's reserved area.
std::uint64_t faultSyndrome(const mcontext_t& mc)
{
    const auto* p = reinterpret_cast<const unsigned char*>(mc.__reserved);
    const auto* end = p + sizeof mc.__reserved;
    // The reserved area is a chain of records, each headed by an _aarch64_ctx magic and size. The
    // loop stops at the end of the area, at a zero magic that ends the chain, or when no record
    // carries ESR_MAGIC; a result of 0 then leaves the access Unknown.
    while (p + sizeof(_aarch64_ctx) <= end) {
        const auto* head = reinterpret_cast<const _aarch64_ctx*>(p);
        // A zero size would never advance p, so it ends the walk as well.
        if (head->magic == 0 || head->size == 0) break;
        if (head->magic == ESR_MAGIC) return reinterpret_cast<const esr_context*>(p)->esr;
        p += head->size;
    }
    return 0;
}
#endif

} // namespace

CrashContext readCrashContext(const void* ucontext)
{
    CrashContext context;
    // A null context yields zero addresses and Access::Unknown.
    if (!ucontext) return context;
    const mcontext_t& mc = static_cast<const ucontext_t*>(ucontext)->uc_mcontext;
#if defined(__x86_64__)
    context.instruction = std::uintptr_t(mc.gregs[REG_RIP]);
    context.stackPointer = std::uintptr_t(mc.gregs[REG_RSP]);
    // Page-fault error code: bit 1 set for a write.
    context.access =
        (mc.gregs[REG_ERR] & 2) ? CrashContext::Access::Write : CrashContext::Access::Read;
#elif defined(__i386__)
    context.instruction = std::uintptr_t(mc.gregs[REG_EIP]);
    context.stackPointer = std::uintptr_t(mc.gregs[REG_ESP]);
    // Uses the same error-code bit as on x86-64.
    context.access =
        (mc.gregs[REG_ERR] & 2) ? CrashContext::Access::Write : CrashContext::Access::Read;
#elif defined(__aarch64__)
    context.instruction = std::uintptr_t(mc.pc);
    context.stackPointer = std::uintptr_t(mc.sp);
    // Returns 0 when no fault-status record exists, which skips the test below.
    const std::uint64_t esr = faultSyndrome(mc);
    // Data aborts carry WnR (bit 6): set for a write.
    if (esr != 0)
        context.access =
            (esr & (1u << 6)) ? CrashContext::Access::Write : CrashContext::Access::Read;
#endif
    return context;
}

void addRegisterLines(SignalSafeText& text, const void* ucontext)
{
    if (!ucontext) return;
    const mcontext_t& mc = static_cast<const ucontext_t*>(ucontext)->uc_mcontext;
#if defined(__x86_64__)
    // The names follow the index order of glibc's gregs array on x86-64: REG_R8 is 0, and so on
    // through REG_CR2 at 22.
    static const char* const names[] = {"r8",     "r9",  "r10",    "r11",     "r12", "r13",
                                        "r14",    "r15", "rdi",    "rsi",     "rbp", "rbx",
                                        "rdx",    "rax", "rcx",    "rsp",     "rip", "efl",
                                        "csgsfs", "err", "trapno", "oldmask", "cr2"};
    // The loop is bounded by both NGREG and the table length, so a size mismatch never reads past
    // either one.
    for (int i = 0; i < NGREG && i < int(sizeof names / sizeof names[0]); ++i)
        addRegister(text, names[i], std::uint64_t(mc.gregs[i]));
#elif defined(__i386__)
    // The names follow glibc's i386 gregs index order: REG_GS is 0, and so on through REG_SS at
    // 18.
    static const char* const names[] = {"gs",  "fs",  "es",  "ds",   "edi", "esi",    "ebp",
                                        "esp", "ebx", "edx", "ecx",  "eax", "trapno", "err",
                                        "eip", "cs",  "efl", "uesp", "ss"};
    for (int i = 0; i < NGREG && i < int(sizeof names / sizeof names[0]); ++i)
        addRegister(text, names[i], std::uint32_t(mc.gregs[i]));
#elif defined(__aarch64__)
    // Each name is built in place rather than formatted, so no library call is made. For example,
    // i = 17 gives digits '1' and '7', so the name is "x17".
    char name[4] = {'x', '0', '0', '\0'};
    // These are the 31 numbered registers x0 to x30; sp, pc and pstate are held in separate fields
    // and follow.
    for (int i = 0; i < 31; ++i) {
        name[1] = char('0' + i / 10);
        name[2] = char('0' + i % 10);
        addRegister(text, name, mc.regs[i]);
    }
    addRegister(text, "sp", mc.sp);
    addRegister(text, "pc", mc.pc);
    addRegister(text, "pstate", mc.pstate);
#else
    (void)mc;
#endif
}

} // namespace veldar
