#include "cli/ParallelBatch.h"

#include "engine/ConvShared.h"

#include <QDir>
#include <QProcess>

#include <cstdio>
#include <deque>
#include <memory>

namespace veldar::cli {

namespace {

// How long the scheduler waits on one worker before looking at the others.
constexpr int kPollMilliseconds = 20;

struct Worker
{
    std::unique_ptr<QProcess> process;
    QString input;
};

} // namespace

ParallelBatch::ParallelBatch(const CommandLine& commandLine, const QString& program)
    : cl_(commandLine), program_(program)
{
}

QStringList ParallelBatch::argumentsFor(const BatchInput& file, QString& error) const
{
    QStringList args = cl_.conversionArguments;
    args << QStringLiteral("--quiet");
    if (!cl_.output.isEmpty()) {
        const QString folder = QDir(cl_.output).filePath(file.subfolder);
        if (!QDir().mkpath(folder)) {
            error = QStringLiteral("%1: cannot create the folder %2").arg(file.path, folder);
            return {};
        }
        args << QStringLiteral("-o") << folder;
    }
    args << QStringLiteral("--") << file.path;
    return args;
}

BatchSummary ParallelBatch::run(const std::vector<BatchInput>& files, int jobs)
{
    BatchSummary summary;
    std::deque<const BatchInput*> pending;
    for (const BatchInput& f : files)
        pending.push_back(&f);
    std::vector<Worker> running;
    while (!pending.empty() || !running.empty()) {
        while (!pending.empty() && int(running.size()) < jobs && !convShared().cancelled()) {
            const BatchInput& file = *pending.front();
            pending.pop_front();
            QString error;
            const QStringList args = argumentsFor(file, error);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                summary.add(ExitFailed);
                continue;
            }
            auto process = std::make_unique<QProcess>();
            // Each worker writes whole lines; they reach the terminal as they come.
            process->setProcessChannelMode(QProcess::ForwardedChannels);
            process->start(program_, args);
            running.push_back({std::move(process), file.path});
        }
        if (convShared().cancelled()) {
            for (size_t i = 0; i < pending.size(); ++i)
                summary.add(ExitStopped);
            pending.clear();
        }
        for (auto it = running.begin(); it != running.end();) {
            QProcess& p = *it->process;
            if (p.state() != QProcess::NotRunning && !p.waitForFinished(kPollMilliseconds)) {
                ++it;
                continue;
            }
            if (p.error() == QProcess::FailedToStart || p.exitStatus() == QProcess::CrashExit) {
                std::fprintf(stderr, "%s: the conversion ended abnormally (%s)\n",
                             qPrintable(it->input), qPrintable(p.errorString()));
                summary.add(ExitFailed);
            } else {
                summary.add(p.exitCode());
            }
            it = running.erase(it);
        }
    }
    return summary;
}

} // namespace veldar::cli
