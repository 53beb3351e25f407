/*
 * Writes the machine-readable dump: line-oriented text made of keyword records, from the
 * "VELDAR-CRASHDUMP 1" header to a closing "end", for a script to read later. The records come in
 * a fixed order: identity (build, program, pid, thread), the signal and its code, pc and sp, all
 * registers, the backtrace, the modules with code and their mappings, and then raw stack bytes.
 * Output goes through a SignalSafeText stack buffer flushed once at the end. The file also defines
 * openReportFile, which this writer and the state writer both use to create their files.
 */
#include "platform/crash/CrashDump.h"

#include "platform/crash/SignalSafeText.h"

#include <cerrno>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace veldar {

namespace {

// At most 128 return addresses are captured; deeper frames are dropped.
constexpr int kMaxFrames = 128;
// Each stack dump line shows 32 bytes.
constexpr int kStackBytesPerLine = 32;

void addBacktrace(SignalSafeText& out, const CrashContext& context)
{
    // backtrace() was called once by install(), so it does not load its unwinder now.
    void* frames[kMaxFrames];
    // The backtrace is taken inside the handler, so its first entries are the handler and the
    // signal return path.
    const int count = ::backtrace(frames, kMaxFrames);
    // The first frames are this handler's own; the interrupted code begins at the
    // faulting instruction.
    int first = 0;
    // The search finds the first captured frame that equals the faulting instruction; the earlier
    // frames are skipped.
    for (int i = 0; i < count; ++i) {
        if (std::uintptr_t(frames[i]) == context.instruction) {
            first = i;
            break;
        }
    }
    int index = 0;
    // When no frame matches, the faulting address is written as frame 0, and every captured frame
    // follows from frame 1, handler frames included. With a match at index 3, frames[3] onward are
    // numbered from 0.
    if (first == 0) out.add("frame 0 0x").addHex(context.instruction).add('\n'), ++index;
    for (int i = first; i < count; ++i)
        out.add("frame ")
            .addDecimal(std::uint64_t(index++))
            .add(" 0x")
            .addHex(std::uintptr_t(frames[i]))
            .add('\n');
}

void addStackBytes(SignalSafeText& out, const LoadedModules& modules, std::uintptr_t stackPointer)
{
    const LoadedModules::Mapping* stack = modules.mappingAt(stackPointer);
    // Bytes are read only within a readable mapping that holds the stack pointer, so dumping them
    // cannot fault on unmapped memory.
    if (!stack || !stack->readable) return;
    std::uintptr_t end = stack->end;
    // The dump is clamped to kCrashDumpStackBytes. For example, sp 0x7ffd0000 in a mapping ending
    // at 0x7ffe0000 leaves 65536 bytes, so end becomes sp + 16384.
    if (end - stackPointer > std::uintptr_t(kCrashDumpStackBytes))
        end = stackPointer + kCrashDumpStackBytes;
    out.add("stack 0x").addHex(stackPointer).add(' ').addDecimal(end - stackPointer).add('\n');
    // For example, 16384 bytes make 512 lines; the last line is shorter when the length is not a
    // multiple of 32.
    for (std::uintptr_t line = stackPointer; line < end; line += kStackBytesPerLine) {
        out.add("0x").addHex(line, 16).add(':');
        for (std::uintptr_t b = line; b < end && b < line + kStackBytesPerLine; ++b)
            out.add(' ').addHex(*reinterpret_cast<const unsigned char*>(b), 2);
        out.add('\n');
    }
}

void addModuleLines(SignalSafeText& out, const LoadedModules& modules)
{
    for (int i = 0; i < modules.moduleCount(); ++i)
        if (modules.hasCode(i))
            out.add("module 0x")
                .addHex(modules.loadBase(i))
                .add(' ')
                .add(modules.path(i))
                .add('\n');
    // Mappings that belong to no module (m.module below 0), or to a module without code, are
    // skipped.
    for (int i = 0; i < modules.mappingCount(); ++i) {
        const LoadedModules::Mapping& m = modules.mapping(i);
        if (m.module < 0 || !modules.hasCode(m.module)) continue;
        out.add("map 0x")
            .addHex(m.start)
            .add(" 0x")
            .addHex(m.end)
            .add(" 0x")
            .addHex(m.offset)
            .add(m.executable ? " x " : " - ")
            .add(modules.path(m.module))
            .add('\n');
    }
}

} // namespace

void writeCrashDump(const CrashFiles& files, const CrashFacts& facts, const LoadedModules& modules)
{
    const siginfo_t* info = facts.info;
    const CrashReason& reason = facts.reason;
    const CrashContext& context = facts.context;
    // An earlier dump at the same path is replaced.
    const int fd = openReportFile(files.dumpPath);
    if (fd < 0) return;
    char buffer[4096];
    SignalSafeText out(buffer, sizeof buffer, fd);
    out.add("VELDAR-CRASHDUMP 1\n");
    out.add("build ").add(files.buildIdentifier).add('\n');
    out.add("program ").add(files.program).add('\n');
    out.add("pid ").addDecimal(std::uint64_t(::getpid())).add('\n');
    out.add("thread ").addDecimal(std::uint64_t(::syscall(SYS_gettid))).add('\n');
    out.add("signal ").addDecimal(std::uint64_t(facts.signal)).add(' ').add(reason.signalName);
    // The sign is written separately because addDecimal takes an unsigned value; a code of -6
    // becomes "code -6".
    out.add(" code ")
        .add(info->si_code < 0 ? "-" : "")
        .addDecimal(std::uint64_t(info->si_code < 0 ? -info->si_code : info->si_code));
    out.add(' ').add(reason.codeName).add('\n');
    out.add("reason ").add(reason.name).add('\n');
    // Sent signals (code 0 or below) carry the sender's id where a fault carries its address.
    if (info->si_code > 0) out.add("fault 0x").addHex(std::uintptr_t(info->si_addr)).add('\n');
    out.add("pc 0x").addHex(context.instruction).add('\n');
    out.add("sp 0x").addHex(context.stackPointer).add('\n');
    // All general registers follow pc and sp as "register NAME 0x…" lines.
    addRegisterLines(out, facts.ucontext);
    addBacktrace(out, context);
    addModuleLines(out, modules);
    addStackBytes(out, modules, context.stackPointer);
    // A file without this line was not written to the end.
    out.add("end\n");
    out.flush();
    ::close(fd);
}

// O_NOFOLLOW refuses a symbolic link as the last path part, and O_TRUNC empties an existing
// report. Mode 0600 applies only when the file is created. O_CLOEXEC keeps the descriptor from a
// program started by exec.
int openReportFile(const char* path)
{
    int fd;
    do {
        // The open is retried while a signal interrupts it; any other failure returns -1.
        fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace veldar
