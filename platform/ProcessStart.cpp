#include "platform/ProcessStart.h"

#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace veldar {

namespace {

// Polling interval while waiting: short enough that a quick program costs no visible delay.
constexpr int kPollMs = 5;

ProcessOutcome outcomeOf(int status)
{
    ProcessOutcome outcome;
    if (WIFSIGNALED(status)) {
        outcome.state = ProcessOutcome::State::Crashed;
    } else {
        outcome.state = ProcessOutcome::State::Exited;
        outcome.exitCode = WEXITSTATUS(status);
    }
    return outcome;
}

} // namespace

ProcessOutcome startAndWait(const QString& program, const QStringList& args, bool /*elevate*/,
                            int timeoutMs)
{
    // QProcess kills its child when the object goes away; a program that outlives the wait
    // must keep running, so the child is spawned directly.
    std::vector<QByteArray> storage;
    storage.reserve(args.size() + 1);
    storage.push_back(program.toLocal8Bit());
    for (const QString& arg : args)
        storage.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return outcomeOf(status);
        if (done < 0 && errno != EINTR) return {ProcessOutcome::State::Running, 0};
        if (clock.elapsed() >= timeoutMs) return {ProcessOutcome::State::Running, 0};
        QThread::msleep(kPollMs);
    }
}

} // namespace veldar
