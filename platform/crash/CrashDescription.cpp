/*
 * Writes the readable state report into an already opened file. The program's log is copied there
 * byte for byte first, and then a blank line follows. Next comes the reason section and then the
 * system information, gathered in a SignalSafeText buffer that is flushed to the same descriptor.
 * Only open, read, statfs and close are used, with stack buffers, so the code can run in a signal
 * handler. Any piece that cannot be read (a missing log, a failed statfs, an unreadable /proc) is
 * left out and the rest is still written.
 */
#include "platform/crash/CrashDescription.h"

#include "platform/crash/SignalSafeText.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace veldar {

namespace {

// One megabyte is 1,048,576 bytes.
constexpr std::uint64_t kMegabyte = 1024 * 1024;

void copyLog(const char* logPath, int target)
{
    int fd;
    // The open is retried while a signal interrupts it. Without a log, the report starts directly
    // with the description.
    do {
        fd = ::open(logPath, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // The copy stops at end of file, on a read error or on a failed write; whatever was copied
        // stays in the file.
        if (got <= 0 || !writeAll(target, chunk, std::size_t(got))) break;
    }
    ::close(fd);
}

void addSpace(SignalSafeText& out, const char* label, const char* folder)
{
    struct statfs fs;
    // An empty folder string, or a statfs failure, drops this line entirely.
    if (folder[0] == '\0' || ::statfs(folder, &fs) != 0) return;
    // For example, 2,560,000 available blocks of 4096 bytes give 10,485,760,000 / 1,048,576 =
    // 10000 MB free. f_bavail counts only the blocks an unprivileged user may use.
    const std::uint64_t block = std::uint64_t(fs.f_bsize);
    out.add(label)
        .add(folder)
        .add(": Free:")
        .addDecimal(std::uint64_t(fs.f_bavail) * block / kMegabyte, 8)
        .add(" MB/Total:")
        .addDecimal(std::uint64_t(fs.f_blocks) * block / kMegabyte, 8)
        .add(" MB\n");
}

std::uint64_t threadCount()
{
    int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[8192];
    // There is one read of at most 8191 bytes, which keeps room for the terminator; a "Threads:"
    // line not found in what was read gives 0.
    ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return 0;
    text[got] = '\0';
    // The leading newline makes the match only at the start of a line.
    const char* p = std::strstr(text, "\nThreads:");
    if (!p) return 0;
    // The value 9 is the length of "\nThreads:".
    p += 9;
    while (*p == ' ' || *p == '\t')
        ++p;
    std::uint64_t count = 0;
    // For example, "Threads:\t12\n" gives 12. A count of 0 here means the count could not be read.
    for (; *p >= '0' && *p <= '9'; ++p)
        count = count * 10 + std::uint64_t(*p - '0');
    return count;
}

void addReason(SignalSafeText& out, const CrashFacts& facts, const LoadedModules& modules)
{
    const siginfo_t* info = facts.info;
    const CrashReason& reason = facts.reason;
    const CrashContext& context = facts.context;
    const int signal = facts.signal;
    out.add("******UNHANDLED EXCEPTION*******\n");
    out.add("Reason: ").add(reason.name).add(" [").add(reason.signalName);
    if (reason.codeName[0]) out.add('/').add(reason.codeName);
    out.add("] (0x")
        .addHex(std::uint64_t(signal))
        .add(") at address 0x")
        .addHex(context.instruction, 2 * int(sizeof(void*)))
        .add(" \n");
    // Only a kernel-raised SIGSEGV (si_code above 0) carries the accessed address in si_addr. A
    // SIGSEGV sent by kill has code 0 or below and no address.
    const bool accessFault = signal == SIGSEGV && info->si_code > 0;
    if (accessFault && context.access != CrashContext::Access::Unknown) {
        out.add(context.access == CrashContext::Access::Write ? "Write" : "Read")
            .add(" attempt to address 0x")
            .addHex(std::uintptr_t(info->si_addr), 2 * int(sizeof(void*)))
            .add('\n');
    }
    // A negative result means the instruction lies in no known module, so an empty name is
    // written.
    const int module = modules.moduleAt(context.instruction);
    out.add("Module Name : ").add(module >= 0 ? modules.path(module) : "").add('\n');
}

void addSystemInformation(SignalSafeText& out, const CrashFiles& files,
                          const LoadedModules& modules)
{
    out.add("\n\n******SYSTEM INFORMATION*******\n");
    out.add(files.systemText).add('\n');
    addSpace(out, "Program folder ", files.programFolder);
    addSpace(out, "Temporary folder ", files.tempFolder);
    out.add(";;Thread Count : ").addDecimal(threadCount()).add('\n');
    // Only modules with code are listed, in the order LoadedModules holds them.
    for (int i = 0; i < modules.moduleCount(); ++i)
        if (modules.hasCode(i))
            out.add(";;Module Name : ")
                .add(modules.fileName(i))
                .add("\nFull Path : ")
                .add(modules.path(i))
                .add('\n');
}

} // namespace

void writeCrashDescription(const CrashFiles& files, const CrashFacts& facts,
                           const LoadedModules& modules)
{
    // The previous state file is truncated, and a link at the path is refused.
    const int fd = openReportFile(files.statePath);
    if (fd < 0) return;
    // The log is written straight to the descriptor before the buffer exists, so it comes first in
    // the file.
    copyLog(files.logPath, fd);
    char buffer[4096];
    SignalSafeText out(buffer, sizeof buffer, fd);
    out.add('\n');
    addReason(out, facts, modules);
    addSystemInformation(out, files, modules);
    // Any text still in the buffer is written only here, so the file must not be closed before
    // this call.
    out.flush();
    ::close(fd);
}

} // namespace veldar
