#pragma once

#include <QString>

namespace veldar {

/// What the crash handler needs at the moment of a crash, known while the program runs.
struct CrashHandlerSetup
{
    QString reportFolder;    ///< where "dumpfile.dmp" and "programState.txt" go; must exist
    QString logPath;         ///< the log whose lines open "programState.txt"
    QString buildIdentifier; ///< recorded in the dump
    QString restarter;       ///< started after a crash with `program` and our process id
    QString program;         ///< the crashing program's own file
    QString programFolder;   ///< the restarter's working folder
};

/// The process's handler of fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT). On a
/// crash it writes "dumpfile.dmp" (signal, registers, backtrace, stack bytes, loaded
/// modules) and "programState.txt" (the log, then the crash description and the system
/// information) into the report folder, starts the restarter without waiting for it, and
/// lets the process end by the signal.
///
/// The handler runs on an alternate stack, so a stack overflow reaches it too, and keeps to
/// async-signal-safe calls: everything that needs memory or locks (paths, the fixed part of
/// the system information) is prepared by install() and setup().
///
/// Installed once per process and kept: while installed, attempts of other code to replace
/// these five signals' handlers through sigaction() or signal() are ignored.
class CrashHandler
{
public:
    static constexpr char kDumpFileName[] = "dumpfile.dmp";
    static constexpr char kStateFileName[] = "programState.txt";

    /// Installs the handlers (the first call; later ones only take the new setup) and gives
    /// the calling thread its alternate stack. False when the handlers could not be set.
    /// Call on the main thread before other threads start.
    static bool install(const CrashHandlerSetup& setup);
    /// Replaces the setup; the report folder may change once the build is known.
    static void setup(const CrashHandlerSetup& setup);
    static bool isInstalled();
    /// Gives the calling thread an alternate stack of its own, so that its stack overflow
    /// still reaches the handler. For threads that may run deep (the conversion worker).
    static bool prepareThread();
};

} // namespace veldar
