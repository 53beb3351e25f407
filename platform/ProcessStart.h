#pragma once

#include <QString>
#include <QStringList>

namespace veldar {

/// How a program started by startAndWait() ended.
struct ProcessOutcome
{
    enum class State
    {
        NotStarted, ///< the program could not be started at all
        Running,    ///< still running when the wait ended; it is left running
        Crashed,    ///< ended by a signal
        Exited      ///< ended normally; exitCode holds its status
    };
    State state = State::NotStarted;
    int exitCode = 0;
};

/// Starts `program` with `args` (passed as they are, no shell) and waits up to `timeoutMs`
/// for it to end. A program still running then is left running, never killed.
///
/// `elevate` asks for administrator rights where the system has such a request; on Linux the
/// program runs as the same user, since the updater only updates folders the user can write.
/// Blocks the calling thread; safe from any thread.
ProcessOutcome startAndWait(const QString& program, const QStringList& args, bool elevate,
                            int timeoutMs);

} // namespace veldar
