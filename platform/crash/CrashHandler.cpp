#include "platform/crash/CrashHandler.h"

#include "platform/crash/CrashContext.h"
#include "platform/crash/CrashReason.h"
#include "platform/crash/LoadedModules.h"
#include "platform/crash/SignalSafeText.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

extern char** environ;

namespace veldar {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kPathMax = 4096;
constexpr std::size_t kSystemTextMax = 2048;
constexpr std::size_t kAltStackBytes = 64 * 1024;
constexpr int kMaxFrames = 128;
constexpr int kStackBytesPerLine = 32;
constexpr std::uint64_t kMegabyte = 1024 * 1024;

// Everything the handler reads, prepared outside it.
struct Prepared
{
    char dumpPath[kPathMax];
    char statePath[kPathMax];
    char logPath[kPathMax];
    char buildIdentifier[256];
    char restarter[kPathMax];
    char program[kPathMax];
    char programFolder[kPathMax];
    char tempFolder[kPathMax];
    char systemText[kSystemTextMax]; // distribution, kernel, word size
};

Prepared gPrepared;
LoadedModules gModules;
std::atomic<bool> gInstalled{false};
std::atomic<long> gCrashingThread{0};

using SigactionFunction = int (*)(int, const struct sigaction*, struct sigaction*);
using SignalFunction = void (*(*)(int, void (*)(int)))(int);

SigactionFunction realSigaction()
{
    static SigactionFunction real =
        reinterpret_cast<SigactionFunction>(::dlsym(RTLD_NEXT, "sigaction"));
    return real;
}

SignalFunction realSignal()
{
    static SignalFunction real = reinterpret_cast<SignalFunction>(::dlsym(RTLD_NEXT, "signal"));
    return real;
}

bool guarded(int signal)
{
    if (!gInstalled.load()) return false;
    for (int s : kSignals)
        if (s == signal) return true;
    return false;
}

void copyText(char* target, std::size_t capacity, const QByteArray& text)
{
    const std::size_t length = std::min<std::size_t>(std::size_t(text.size()), capacity - 1);
    std::memcpy(target, text.constData(), length);
    target[length] = '\0';
}

void copyPath(char* target, const QString& path)
{
    copyText(target, kPathMax, QFile::encodeName(path));
}

QByteArray systemText()
{
    // The fixed part of the system information: distribution, kernel and word size.
    return QStringLiteral("%1, %2 %3 %4, %5-bit")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture(), QString::number(QSysInfo::WordSize))
        .toUtf8();
}

int openForWriting(const char* path)
{
    int fd;
    do {
        fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void closeFile(int fd)
{
    if (fd >= 0) ::close(fd);
}

// ---- the dump ------------------------------------------------------------------------------

void addBacktrace(SignalSafeText& out, const CrashContext& context)
{
    // backtrace() was called once by install(), so it does not load its unwinder now.
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    // The first frames are this handler's own; the interrupted code begins at the
    // faulting instruction.
    int first = 0;
    for (int i = 0; i < count; ++i) {
        if (std::uintptr_t(frames[i]) == context.instruction) {
            first = i;
            break;
        }
    }
    int index = 0;
    if (first == 0) out.add("frame 0 0x").addHex(context.instruction).add('\n'), ++index;
    for (int i = first; i < count; ++i)
        out.add("frame ").addDecimal(std::uint64_t(index++)).add(" 0x")
            .addHex(std::uintptr_t(frames[i])).add('\n');
}

void addStackBytes(SignalSafeText& out, std::uintptr_t stackPointer)
{
    const LoadedModules::Mapping* stack = gModules.mappingAt(stackPointer);
    if (!stack || !stack->readable) return;
    std::uintptr_t end = stack->end;
    if (end - stackPointer > std::uintptr_t(CrashHandler::kStackBytes))
        end = stackPointer + CrashHandler::kStackBytes;
    out.add("stack 0x").addHex(stackPointer).add(' ').addDecimal(end - stackPointer).add('\n');
    for (std::uintptr_t line = stackPointer; line < end; line += kStackBytesPerLine) {
        out.add("0x").addHex(line, 16).add(':');
        for (std::uintptr_t b = line; b < end && b < line + kStackBytesPerLine; ++b)
            out.add(' ').addHex(*reinterpret_cast<const unsigned char*>(b), 2);
        out.add('\n');
    }
}

void addModuleLines(SignalSafeText& out)
{
    for (int i = 0; i < gModules.moduleCount(); ++i)
        if (gModules.hasCode(i)) out.add("module 0x").addHex(gModules.loadBase(i)).add(' ').add(gModules.path(i)).add('\n');
    for (int i = 0; i < gModules.mappingCount(); ++i) {
        const LoadedModules::Mapping& m = gModules.mapping(i);
        if (m.module < 0 || !gModules.hasCode(m.module)) continue;
        out.add("map 0x").addHex(m.start).add(" 0x").addHex(m.end).add(" 0x").addHex(m.offset)
            .add(m.executable ? " x " : " - ").add(gModules.path(m.module)).add('\n');
    }
}

void writeDump(int signal, const siginfo_t* info, const void* ucontext,
               const CrashContext& context, const CrashReason& reason)
{
    const int fd = openForWriting(gPrepared.dumpPath);
    if (fd < 0) return;
    char buffer[4096];
    SignalSafeText out(buffer, sizeof buffer, fd);
    out.add("VELDAR-CRASHDUMP 1\n");
    out.add("build ").add(gPrepared.buildIdentifier).add('\n');
    out.add("program ").add(gPrepared.program).add('\n');
    out.add("pid ").addDecimal(std::uint64_t(::getpid())).add('\n');
    out.add("thread ").addDecimal(std::uint64_t(::syscall(SYS_gettid))).add('\n');
    out.add("signal ").addDecimal(std::uint64_t(signal)).add(' ').add(reason.signalName);
    out.add(" code ").add(info->si_code < 0 ? "-" : "").addDecimal(std::uint64_t(
        info->si_code < 0 ? -info->si_code : info->si_code));
    out.add(' ').add(reason.codeName).add('\n');
    out.add("reason ").add(reason.name).add('\n');
    // Sent signals (code 0 or below) carry the sender's id where a fault carries its address.
    if (info->si_code > 0) out.add("fault 0x").addHex(std::uintptr_t(info->si_addr)).add('\n');
    out.add("pc 0x").addHex(context.instruction).add('\n');
    out.add("sp 0x").addHex(context.stackPointer).add('\n');
    addRegisterLines(out, ucontext);
    addBacktrace(out, context);
    addModuleLines(out);
    addStackBytes(out, context.stackPointer);
    out.add("end\n");
    out.flush();
    closeFile(fd);
}

// ---- the description -----------------------------------------------------------------------

void copyLog(int target)
{
    int fd;
    do {
        fd = ::open(gPrepared.logPath, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || !writeAll(target, chunk, std::size_t(got))) break;
    }
    ::close(fd);
}

void addSpace(SignalSafeText& out, const char* label, const char* folder)
{
    struct statfs fs;
    if (folder[0] == '\0' || ::statfs(folder, &fs) != 0) return;
    const std::uint64_t block = std::uint64_t(fs.f_bsize);
    out.add(label).add(folder).add(": Free:").addDecimal(std::uint64_t(fs.f_bavail) * block / kMegabyte, 8)
        .add(" MB/Total:").addDecimal(std::uint64_t(fs.f_blocks) * block / kMegabyte, 8).add(" MB\n");
}

std::uint64_t threadCount()
{
    int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[8192];
    ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return 0;
    text[got] = '\0';
    const char* p = std::strstr(text, "\nThreads:");
    if (!p) return 0;
    p += 9;
    while (*p == ' ' || *p == '\t') ++p;
    std::uint64_t count = 0;
    for (; *p >= '0' && *p <= '9'; ++p) count = count * 10 + std::uint64_t(*p - '0');
    return count;
}

void addReason(SignalSafeText& out, const siginfo_t* info, const CrashContext& context,
               const CrashReason& reason, int signal)
{
    out.add("******UNHANDLED EXCEPTION*******\n");
    out.add("Reason: ").add(reason.name).add(" [").add(reason.signalName);
    if (reason.codeName[0]) out.add('/').add(reason.codeName);
    out.add("] (0x").addHex(std::uint64_t(signal)).add(") at address 0x")
        .addHex(context.instruction, 2 * int(sizeof(void*))).add(" \n");
    const bool accessFault = signal == SIGSEGV && info->si_code > 0;
    if (accessFault && context.access != CrashContext::Access::Unknown) {
        out.add(context.access == CrashContext::Access::Write ? "Write" : "Read")
            .add(" attempt to address 0x").addHex(std::uintptr_t(info->si_addr), 2 * int(sizeof(void*)))
            .add('\n');
    }
    const int module = gModules.moduleAt(context.instruction);
    out.add("Module Name : ").add(module >= 0 ? gModules.path(module) : "").add('\n');
}

void addSystemInformation(SignalSafeText& out)
{
    out.add("\n\n******SYSTEM INFORMATION*******\n");
    out.add(gPrepared.systemText).add('\n');
    addSpace(out, "Program folder ", gPrepared.programFolder);
    addSpace(out, "Temporary folder ", gPrepared.tempFolder);
    out.add(";;Thread Count : ").addDecimal(threadCount()).add('\n');
    for (int i = 0; i < gModules.moduleCount(); ++i)
        if (gModules.hasCode(i)) out.add(";;Module Name : ").add(gModules.fileName(i)).add("\nFull Path : ")
            .add(gModules.path(i)).add('\n');
}

void writeDescription(int signal, const siginfo_t* info, const CrashContext& context,
                      const CrashReason& reason)
{
    const int fd = openForWriting(gPrepared.statePath);
    if (fd < 0) return;
    copyLog(fd);
    char buffer[4096];
    SignalSafeText out(buffer, sizeof buffer, fd);
    out.add('\n');
    addReason(out, info, context, reason, signal);
    addSystemInformation(out);
    out.flush();
    closeFile(fd);
}

// ---- the restart ---------------------------------------------------------------------------

pid_t forkFromHandler()
{
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    return ::_Fork(); // no fork handlers: those could take locks the crashed code holds
#else
    return ::fork();
#endif
}

void startRestarter()
{
    if (gPrepared.restarter[0] == '\0') return;
    char pidText[24];
    SignalSafeText pid(pidText, sizeof pidText);
    pid.addDecimal(std::uint64_t(::getpid()));
    char* const argv[] = {gPrepared.restarter, gPrepared.program, pidText, nullptr};
    const pid_t child = forkFromHandler();
    if (child != 0) return;
    // The restarter must not keep our lock files and sockets open.
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
#endif
        for (int fd = 3; fd < 4096; ++fd) ::close(fd);
    if (gPrepared.programFolder[0]) (void)::chdir(gPrepared.programFolder);
    ::execve(gPrepared.restarter, argv, environ);
    ::_exit(127);
}

void endBySignal(int signal)
{
    struct sigaction standard;
    std::memset(&standard, 0, sizeof standard);
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    if (SigactionFunction real = realSigaction()) real(signal, &standard, nullptr);
    // Pending until the handler returns; a fault re-executes and ends the process anyway.
    ::raise(signal);
}

void onFatalSignal(int signal, siginfo_t* info, void* ucontext)
{
    const long self = ::syscall(SYS_gettid);
    long none = 0;
    if (!gCrashingThread.compare_exchange_strong(none, self)) {
        // A crash inside the handler ends at once; another thread's crash waits for the
        // first report, which ends the process.
        if (none == self) endBySignal(signal);
        else
            for (;;) ::pause();
        return;
    }
    const CrashContext context = readCrashContext(ucontext);
    gModules.read();
    const CrashReason reason = describeCrash(signal, info->si_code, std::uintptr_t(info->si_addr),
                                             context.stackPointer);
    writeDump(signal, info, ucontext, context, reason);
    writeDescription(signal, info, context, reason);
    startRestarter();
    endBySignal(signal);
}

bool giveThreadAltStack()
{
    struct AltStack
    {
        std::vector<char> memory = std::vector<char>(kAltStackBytes);
        bool set = false;
        AltStack()
        {
            stack_t stack{};
            stack.ss_sp = memory.data();
            stack.ss_size = memory.size();
            set = ::sigaltstack(&stack, nullptr) == 0;
        }
        ~AltStack()
        {
            stack_t off{};
            off.ss_flags = SS_DISABLE;
            if (set) ::sigaltstack(&off, nullptr);
        }
    };
    thread_local AltStack altStack;
    return altStack.set;
}

} // namespace

bool CrashHandler::install(const CrashHandlerSetup& setupValues)
{
    setup(setupValues);
    if (gInstalled.load()) return giveThreadAltStack();
    copyText(gPrepared.systemText, kSystemTextMax, systemText());
    {
        // The first call loads the unwinder; the handler must not be the one to do that.
        void* warmUp[2];
        (void)::backtrace(warmUp, 2);
    }
    SigactionFunction real = realSigaction();
    (void)realSignal();
    if (!real || !giveThreadAltStack()) return false;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        if (real(signal, &action, nullptr) != 0) return false;
    gInstalled.store(true);
    return true;
}

void CrashHandler::setup(const CrashHandlerSetup& values)
{
    QString folder = values.reportFolder;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    copyPath(gPrepared.dumpPath, folder + QLatin1String(kDumpFileName));
    copyPath(gPrepared.statePath, folder + QLatin1String(kStateFileName));
    copyPath(gPrepared.logPath, values.logPath);
    copyText(gPrepared.buildIdentifier, sizeof gPrepared.buildIdentifier,
             values.buildIdentifier.toUtf8());
    copyPath(gPrepared.restarter, values.restarter);
    copyPath(gPrepared.program, values.program);
    copyPath(gPrepared.programFolder, values.programFolder);
    copyPath(gPrepared.tempFolder, QDir::tempPath());
}

bool CrashHandler::isInstalled()
{
    return gInstalled.load();
}

bool CrashHandler::prepareThread()
{
    return giveThreadAltStack();
}

} // namespace veldar

// Other code of the process (a plug-in, a library) must not take the crash signals away from
// the report: while the handler is installed, changing their handlers does nothing, and
// asking tells our handler. Every other signal goes to the C library as usual.
extern "C" int sigaction(int number, const struct sigaction* action,
                         struct sigaction* previous) noexcept
{
    const veldar::SigactionFunction real = veldar::realSigaction();
    if (!real) {
        errno = ENOSYS;
        return -1;
    }
    if (action && veldar::guarded(number)) return real(number, nullptr, previous);
    return real(number, action, previous);
}

extern "C" void (*signal(int number, void (*handler)(int)) noexcept)(int)
{
    if (veldar::guarded(number)) return SIG_DFL;
    const veldar::SignalFunction real = veldar::realSignal();
    return real ? real(number, handler) : SIG_ERR;
}
