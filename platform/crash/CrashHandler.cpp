#include "platform/crash/CrashHandler.h"

#include "platform/crash/CrashDescription.h"
#include "platform/crash/CrashDump.h"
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
#include <sys/syscall.h>
#include <unistd.h>

extern char** environ;

namespace veldar {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kPathMax = 4096;
constexpr std::size_t kSystemTextMax = 2048;
constexpr std::size_t kAltStackBytes = 64 * 1024;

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

CrashFiles crashFiles()
{
    return {gPrepared.dumpPath,        gPrepared.statePath, gPrepared.logPath,
            gPrepared.buildIdentifier, gPrepared.program,   gPrepared.programFolder,
            gPrepared.tempFolder,      gPrepared.systemText};
}

pid_t forkFromHandler()
{
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    return ::_Fork(); // no fork handlers: those could take locks the crashed code holds
#else
    return ::fork();
#endif
}

// The restarter must not keep our lock files and sockets open.
void closeInheritedFiles()
{
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
#endif
    for (int fd = 3; fd < 4096; ++fd)
        ::close(fd);
}

void startRestarter()
{
    if (gPrepared.restarter[0] == '\0') return;
    char pidText[24];
    SignalSafeText pid(pidText, sizeof pidText);
    pid.addDecimal(std::uint64_t(::getpid()));
    char* const argv[] = {gPrepared.restarter, gPrepared.program, pidText, nullptr};
    if (forkFromHandler() != 0) return;
    closeInheritedFiles();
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
        if (none == self) {
            endBySignal(signal);
            return;
        }
        for (;;)
            ::pause();
    }
    CrashFacts facts{signal, info, ucontext, readCrashContext(ucontext), {}};
    facts.reason = describeCrash(signal, info->si_code, std::uintptr_t(info->si_addr),
                                 facts.context.stackPointer);
    // Read now: a library loaded a moment ago may be the one that crashed.
    gModules.read();
    const CrashFiles files = crashFiles();
    writeCrashDump(files, facts, gModules);
    writeCrashDescription(files, facts, gModules);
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
