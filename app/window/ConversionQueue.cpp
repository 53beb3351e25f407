/*
 * Runs the conversion queue. start() marks the rows and launches the first job. A timer then calls
 * poll(), which passes each finished job's result to handleResult(); that stores the row's status
 * and calls startNext() for the following row. Each way out goes through endQueue() or
 * finishStopped(): both stop the timer, clear converting_ and put later rows back to idle. index_,
 * the running row, is shared by every step, and jobStarted_ and stopping_ keep poll() away from an
 * earlier job's result or a stop in progress.
 */
#include "app/window/ConversionQueue.h"

#include "app/window/MessageBoxes.h"
#include "app/window/WaitDlg.h"

#include "app/joblist/JobListController.h"
#include "app/joblist/JobStatus.h"
#include "app/runner/ConvManager.h"
#include "app/runner/JobOptions.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimerEvent>

#include <algorithm>

namespace veldar {

namespace {

constexpr int kMinPercent = 1;
constexpr int kMaxPercent = 100;

// Maps an engine result to a row status. ResultCannotOpen never reaches here, because
// handleResult() asks the runner for the open error instead.
uint8_t statusFor(int result)
{
    switch (result) {
    case veldar::ResultPasswordMissing:
        return JobStatus::Skipped;
    case veldar::ResultFailed:
        return JobStatus::Failed;
    case veldar::ResultStopped:
        return JobStatus::Stopped;
    default:
        return JobStatus::Converted; // 5, and whatever else an engine may answer
    }
}

} // namespace

ConversionQueue::ConversionQueue(JobListController& jobs, ConvManager& runner,
                                 const EnvConfig& settings, QWidget* window)
    : jobs_(jobs), runner_(runner), settings_(settings), window_(window)
{
}

ConversionQueue::~ConversionQueue() = default;

bool ConversionQueue::start(const QueueRequest& request)
{
    request_ = request;
    choice_ = Reconvert::Undecided;
    results_.clear();
    // Must run after choice_ is reset, so that the reconvert question is asked afresh for each
    // queue.
    const int first = markRows();
    if (first < 0) return false;

    converting_ = true;
    index_ = first;
    lastResult_ = veldar::ResultRunning;
    // Redraws every row, not just the first, so that the statuses markRows() set are all visible
    // before the first job runs.
    for (int row = 0; row < jobs_.lists().working.size(); ++row)
        redraw(row);
    emit stateChanged(State::Converting);
    // The timer starts before startNext(), because startNext() may end the queue at once, and
    // endQueue() kills the timer again.
    timerId_ = startTimer(kPollIntervalMs);
    startNext();
    return true;
}

// Asks the question only once, at the first row already converted to this format. Example with
// Keep and rows [converted, idle, converted]: the statuses become [converted, Queued, converted]
// and the result is 1. With Again, or with no converted rows, every row is Queued and the result
// is 0, or -1 when the list is empty.
int ConversionQueue::markRows()
{
    JobRecords& records = jobs_.lists().working;
    for (veldar::ConvFileInfo& record : records) {
        // An output of another format does not count: the row shows none in this format.
        const bool converted =
            record.status == JobStatus::Converted && record.convertedFormat == request_.format->key;
        if (choice_ == Reconvert::Undecided && converted) {
            choice_ = MessageBoxes::question(
                          window_, MessageBoxes::tr("Some files have already been converted "
                                                    "successfully. Do you want to convert them "
                                                    "again?"))
                          ? Reconvert::Again
                          : Reconvert::Keep;
        }
        if (choice_ == Reconvert::Keep && converted) continue;
        record.status = JobStatus::Queued;
    }
    if (choice_ == Reconvert::Again) return records.isEmpty() ? -1 : 0;
    const auto queued = std::find_if(records.begin(), records.end(), [](const auto& record) {
        return record.status == JobStatus::Queued;
    });
    return queued == records.end() ? -1 : int(queued - records.begin());
}

void ConversionQueue::startNext()
{
    JobRecords& records = jobs_.lists().working;
    // Also the way out after stop(): a job that ended normally during a stop still reaches here,
    // finds converting_ cleared and ends the queue.
    if (index_ >= records.size() || !converting_) {
        endQueue();
        return;
    }
    // The prompt checks the password with the engine, which the last job may still hold.
    runner_.wait();
    jobs_.unlockRow(index_, window_); // a job still locked afterwards ends as "Skipped"

    // Copies the model's selection text for this row into the job list before the job's record is
    // built.
    jobs_.storeSelection(index_, jobs_.model().selectionText(index_));
    veldar::ConvFileInfo& record = records[index_];
    record.format = request_.format->key;
    const veldar::ConvOptions options = jobOptions(settings_, request_.ocrEnabled);
    // With sameFolder, the source's own directory: "C:\docs\a.pdf" gives "C:/docs".
    const QString folder =
        request_.sameFolder
            ? QFileInfo(QDir::fromNativeSeparators(record.sourcePath)).absolutePath()
            : request_.customFolder;
    const std::optional<veldar::OutputLocation> location = prepareOutput(folder, record);
    if (!location) {
        MessageBoxes::warning(window_, MessageBoxes::tr("The folder where the output file is "
                                                        "saved can't be created."));
        endQueue();
        return;
    }
    record.outputPath = location->path;
    record.outputName = location->name;
    // The limits are read from the settings again for each job, so a change between jobs applies
    // to the next one.
    runner_.engine().setLimits(jobLimits(settings_));
    jobStarted_ = runner_.startJob(record, options);
    // A job that fails to start ends the queue with index_ still on its row, so ended() reports
    // false and no summary follows.
    if (!jobStarted_) endQueue();
}

std::optional<veldar::OutputLocation>
ConversionQueue::prepareOutput(const QString& folder, const veldar::ConvFileInfo& record)
{
    const QString path = QDir::fromNativeSeparators(folder);
    if (!QFileInfo(path).isDir()) {
        if (!MessageBoxes::question(window_, MessageBoxes::tr("The specified path does not "
                                                              "exist. Do you want to create "
                                                              "it?")))
            return std::nullopt;
        // mkpath also creates any missing parent folders; if it fails, the caller shows the
        // warning and ends the queue.
        if (!QDir().mkpath(path)) return std::nullopt;
    }
    return veldar::OutputLocation::prepare(path, record.sourcePath, request_.format->naming);
}

void ConversionQueue::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId_) poll();
}

void ConversionQueue::poll()
{
    // Qt does not fire this timer again while a tick is being handled, so the questions and
    // prompts a tick may show do not see the same result twice; a stop polls on its own.
    if (stopping_ || !jobStarted_) return;
    const int result = runner_.result();
    // handleResult() ignores ResultRunning, so in practice this acts once the runner reports
    // anything other than running.
    if (result != veldar::ResultRunning || result != lastResult_) handleResult(result);
    lastResult_ = result;
    if (result == veldar::ResultRunning && index_ < jobs_.lists().working.size()) {
        // Clamped so that a running row never shows 0 or more than 100: a progress of 0 shows 1,
        // and 130 shows 100.
        const int percent = static_cast<int>(runner_.progress());
        jobs_.model().showProgress(index_, std::clamp(percent, kMinPercent, kMaxPercent));
    }
}

void ConversionQueue::handleResult(int result)
{
    JobRecords& records = jobs_.lists().working;
    if (result == veldar::ResultRunning || index_ >= records.size()) return;
    // Cleared first, so that later ticks leave this result alone while startNext() shows prompts
    // for the next row.
    jobStarted_ = false;
    veldar::ConvFileInfo& record = records[index_];
    record.status = result == veldar::ResultCannotOpen
                        ? JobStatus::forOpenError(runner_.openError())
                        : statusFor(result);
    if (record.status == JobStatus::Converted) record.convertedFormat = request_.format->key;
    // An image or HTML folder made for a job that wrote nothing into it is no output.
    if (record.status != JobStatus::Converted && request_.format->naming.folder)
        QDir().rmdir(QDir::fromNativeSeparators(record.outputPath));
    redraw(index_);
    // A stopped row keeps "Has Stopped"; finishStopped() resets only the rows after it and emits
    // no ended(), so no summary follows.
    if (result == veldar::ResultStopped) {
        finishStopped();
        return;
    }
    ++index_;
    results_ << result;
    // With Keep, rows already converted to this format keep their status and are passed over, not
    // run again.
    if (choice_ == Reconvert::Keep) skipKeptRows();
    startNext();
}

void ConversionQueue::skipKeptRows()
{
    const JobRecords& records = jobs_.lists().working;
    while (index_ < records.size() && records[index_].status == JobStatus::Converted &&
           records[index_].convertedFormat == request_.format->key)
        ++index_;
}

void ConversionQueue::finishStopped()
{
    // index_ + 1, because the stopped row itself keeps its Stopped status.
    resetRows(index_ + 1);
    stopTimer();
    converting_ = false;
    emit stateChanged(State::Idle);
}

void ConversionQueue::endQueue()
{
    stopTimer();
    converting_ = false;
    emit stateChanged(State::Idle);
    // Computed before resetRows(), which does not move index_ but must not run first; after the
    // last row, index_ equals the size and nothing is reset.
    const bool everyRowReached = index_ >= jobs_.lists().working.size();
    resetRows(index_);
    emit ended(everyRowReached);
}

void ConversionQueue::stop()
{
    converting_ = false;
    emit stateChanged(State::Stopping);
    WaitDlg wait(window_);
    wait.show();
    {
        // While set, poll() returns at once, so ticks delivered by the nested event loop below do
        // not handle the stopped job's result.
        const QScopedValueRollback<bool> stopping(stopping_, true);
        QEventLoop loop;
        // Connected before requestStop(), so a thread that finishes at once still quits the loop;
        // exec() is skipped if it has already ended.
        connect(&runner_, &QThread::finished, &loop, &QEventLoop::quit);
        runner_.requestStop();
        if (runner_.isRunning()) loop.exec();
        runner_.wait();
    }
    wait.close();
    emit stateChanged(State::Idle);
    // The stopped job's result, without waiting for the next tick.
    if (timerId_) poll();
}

void ConversionQueue::resetRows(int from)
{
    JobRecords& records = jobs_.lists().working;
    for (int row = from; row < records.size(); ++row) {
        records[row].status = JobStatus::Idle;
        redraw(row);
    }
}

void ConversionQueue::redraw(int row)
{
    const JobRecords& records = jobs_.lists().working;
    // Out-of-range rows, such as -1 or a row past the end, are ignored.
    if (row >= 0 && row < records.size())
        jobs_.model().showStatus(row, records[row], request_.format->key);
}

void ConversionQueue::stopTimer()
{
    // Zero means no timer is running; killTimer is called only with a real id.
    if (timerId_) killTimer(timerId_);
    timerId_ = 0;
}

} // namespace veldar
