/*
 * Spreads a batch's files over worker processes that run this program with --batch-worker, inside
 * a local event loop. Each worker gets one request at a time on its stdin. Each outcome line it
 * writes records that file's status and hands it the next file, and closing its stdin tells it to
 * finish. A worker that ends is restarted while files remain. statuses_ starts as ExitStopped for
 * every file, so files never reached count as stopped. The summary is built from statuses_ in file
 * order once the loop ends.
 */
#include "cli/ParallelBatch.h"

#include "cli/WorkerProtocol.h"

#include "cli/Interrupt.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace veldar::cli {

namespace {

// How often the scheduler looks whether Ctrl-C asked the batch to stop.
constexpr int kCancelPollMilliseconds = 100;

void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

ParallelBatch::ParallelBatch(const QString& program, const QStringList& workerArguments)
    : program_(program), arguments_(workerArguments)
{
}

QStringList ParallelBatch::workerArguments(const QStringList& conversionArguments,
                                           const QString& output)
{
    QStringList args = conversionArguments;
    args << QStringLiteral("--quiet") << QStringLiteral("--batch-worker");
    if (!output.isEmpty()) args << QStringLiteral("-o") << output;
    return args;
}

BatchSummary ParallelBatch::run(const std::vector<BatchInput>& files, int jobs)
{
    files_ = &files;
    statuses_.assign(files.size(), ExitStopped);
    for (size_t i = 0; i < files.size(); ++i)
        pending_.push_back(i);
    // The job count is clamped to between 1 and the number of files: -j 8 with 3 files gives 3
    // workers, and an empty batch gets 1. workers_ is never resized after this, which keeps the
    // &worker references in the signal handlers valid.
    workers_.resize(size_t(std::clamp<int>(jobs, 1, std::max<int>(1, int(files.size())))));
    for (Worker& w : workers_)
        start(w);
    QTimer cancelWatch;
    QObject::connect(&cancelWatch, &QTimer::timeout, [this] {
        if (interrupted()) stopHandingOut();
    });
    cancelWatch.start(kCancelPollMilliseconds);
    // Every worker may already have ended, for instance when none could start, and then no signal
    // would ever quit the loop.
    if (std::any_of(workers_.begin(), workers_.end(), [](const Worker& w) { return !w.ended; }))
        loop_.exec();
    BatchSummary summary;
    for (int status : statuses_)
        summary.add(status);
    return summary;
}

void ParallelBatch::start(Worker& worker)
{
    worker.process = std::make_unique<QProcess>();
    QProcess* p = worker.process.get();
    // Worker messages are whole lines; they reach the terminal as they come.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(p, &QProcess::readyReadStandardOutput, [this, &worker] {
        readOutcomes(worker, true);
    });
    QObject::connect(p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
                     [this, &worker](int code, QProcess::ExitStatus status) {
                         finished(worker, code, status);
                     });
    QObject::connect(p, &QProcess::errorOccurred, [this, &worker](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) failedToStart(worker);
    });
    p->start(program_, arguments_);
    // failedToStart can run inside p->start and move the process out, leaving worker.process null.
    if (worker.process) feed(worker); // not when it failed to start at once
}

void ParallelBatch::feed(Worker& worker)
{
    // With no file left, or after Ctrl-C, closing stdin is the worker's signal to finish.
    if (pending_.empty() || interrupted()) {
        worker.process->closeWriteChannel();
        return;
    }
    worker.current = pending_.front();
    pending_.pop_front();
    worker.process->write(WorkerProtocol::request((*files_)[*worker.current]));
}

void ParallelBatch::readOutcomes(Worker& worker, bool handOutNext)
{
    QProcess& p = *worker.process;
    while (p.canReadLine()) {
        const QByteArray line = p.readLine();
        const auto outcome = WorkerProtocol::parseOutcome(line);
        // A line that does not parse, or one that arrives when the worker has no file outstanding,
        // is reported and dropped without changing any status.
        if (!outcome || !worker.current) {
            say(QStringLiteral("veldar-convert: a worker said something unexpected: %1")
                    .arg(QString::fromUtf8(line.trimmed())));
            continue;
        }
        const size_t file = *worker.current;
        worker.current.reset();
        statuses_[file] = outcome->status;
        BatchSummary::announce((*files_)[file].path, *outcome);
        // When called from finished, handOutNext is false, so nothing is written to a process that
        // has ended.
        if (handOutNext) feed(worker);
    }
}

void ParallelBatch::finished(Worker& worker, int exitCode, QProcess::ExitStatus exitStatus)
{
    readOutcomes(worker, false); // what it wrote before it ended
    if (worker.current) {
        // Ctrl-C, or a normal exit with ExitStopped, counts the file as stopped without a message.
        // A crash or any other exit fails it with a message.
        const bool stopped =
            interrupted() || (exitStatus == QProcess::NormalExit && exitCode == ExitStopped);
        if (!stopped) {
            say(QStringLiteral("%1: the conversion ended abnormally (%2)")
                    .arg((*files_)[*worker.current].path,
                         exitStatus == QProcess::CrashExit
                             ? worker.process->errorString()
                             : QStringLiteral("exit status %1").arg(exitCode)));
        }
        statuses_[*worker.current] = stopped ? int(ExitStopped) : int(ExitFailed);
        worker.current.reset();
    }
    retire(worker);
    // The same slot gets a fresh process while files wait, unless Ctrl-C stopped the batch.
    if (!pending_.empty() && !interrupted()) {
        start(worker);
        return;
    }
    worker.ended = true;
    endIfAllEnded();
}

void ParallelBatch::failedToStart(Worker& worker)
{
    // Another attempt would fail the same way: every file left fails with the reason.
    say(QStringLiteral("veldar-convert: cannot start a worker: %1")
            .arg(worker.process->errorString()));
    if (worker.current) statuses_[*worker.current] = ExitFailed;
    worker.current.reset();
    for (size_t file : pending_)
        statuses_[file] = ExitFailed;
    pending_.clear();
    retire(worker);
    worker.ended = true;
    endIfAllEnded();
}

void ParallelBatch::retire(Worker& worker)
{
    // A late signal of the old process must not reach the worker's next one.
    QObject::disconnect(worker.process.get(), nullptr, nullptr, nullptr);
    // Kept in ended_ rather than destroyed here, because retire is reached from within that
    // process's own signals.
    ended_.push_back(std::move(worker.process));
}

void ParallelBatch::stopHandingOut()
{
    // The cleared files keep their initial ExitStopped status.
    pending_.clear(); // they stay counted as stopped
    // Idle workers are closed now. A busy one is closed by feed after its outcome arrives, since
    // interrupted() is then true.
    for (Worker& w : workers_)
        if (w.process && !w.current) w.process->closeWriteChannel();
}

void ParallelBatch::endIfAllEnded()
{
    if (std::all_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.ended; }))
        loop_.quit();
}

} // namespace veldar::cli
