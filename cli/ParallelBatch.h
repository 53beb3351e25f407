#pragma once

#include "cli/BatchInputs.h"
#include "cli/BatchSummary.h"

#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace veldar::cli {

/// Converts many files at once in worker processes (this program started with
/// --batch-worker): the engine's state and scratch files belong to a process, so each of the
/// `jobs` workers converts one file at a time, asked for over its standard input, and
/// answers with the outcome (WorkerProtocol). A worker lives for many files, since starting
/// one costs more than converting a small file to text. A worker that ends while on a file
/// fails that file only: a new worker takes the files that remain.
///
/// Workers cannot ask for passwords: protected files need --password-file or
/// VELDAR_PASSWORD, else they are skipped. Ctrl-C reaches the workers too (they share the
/// terminal's signal) and stops their files; no further file is handed out, and a worker
/// that did not get the signal ends after its current file.
class ParallelBatch
{
public:
    /// `program` is started with `workerArguments` for each worker.
    ParallelBatch(const QString& program, const QStringList& workerArguments);

    BatchSummary run(const std::vector<BatchInput>& files, int jobs);

    /// The arguments that make this program a worker for `commandLine`'s conversion.
    static QStringList workerArguments(const QStringList& conversionArguments,
                                       const QString& output);

private:
    struct Worker
    {
        std::unique_ptr<QProcess> process;
        std::optional<size_t> current; ///< the file it is on
        bool ended = false;                  ///< no process and none to come
    };

    void start(Worker& worker);
    /// Hands the worker the next file, or tells it there is none.
    void feed(Worker& worker);
    void readOutcomes(Worker& worker, bool handOutNext);
    void finished(Worker& worker, int exitCode, QProcess::ExitStatus exitStatus);
    void failedToStart(Worker& worker);
    void retire(Worker& worker);
    void stopHandingOut();
    void endIfAllEnded();

    QString program_;
    QStringList arguments_;
    const std::vector<BatchInput>* files_ = nullptr;
    std::deque<size_t> pending_;
    /// Each file's exit status, so that the batch's status is that of the first file in the
    /// given order that did not convert, whichever worker finished first.
    std::vector<int> statuses_;
    std::vector<Worker> workers_;
    /// Processes that ended, kept until the batch is over: they may still be in a signal.
    std::vector<std::unique_ptr<QProcess>> ended_;
    QEventLoop loop_;
};

} // namespace veldar::cli
