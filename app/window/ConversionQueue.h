#pragma once

#include "engine/ConvTypes.h"
#include "engine/OutputLocation.h"
#include "targets/FormatRegistry.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace veldar {

class ConvManager;
class EnvConfig;
class JobListController;

/// What a queue converts to, and where the outputs go.
struct QueueRequest
{
    const OutputFormat* format = &FormatRegistry::formats().front();
    bool ocrEnabled = false;
    bool sameFolder = true; ///< beside each source; otherwise into customFolder
    QString customFolder;
};

/// The conversion queue of the main window: converts the rows of the job list one after the
/// other on the runner, polls it every 100 ms, shows progress in the running row and each
/// job's outcome in its status, and tells the window when the queue ends.
///
/// A row whose output folder cannot be prepared (the user declined to create it, or making it
/// failed) ends the queue as a stop does: that row and the later ones go back to idle and no
/// summary is due, because every later row would run into the same folder question.
///
/// Window thread only. The job list, the runner and the settings must outlive it; `window`
/// parents its questions and the password prompt.
class ConversionQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 100;

    enum class State
    {
        Idle,       ///< controls enabled, the button reads "Convert"
        Converting, ///< controls disabled, the button reads "Stop"
        Stopping,   ///< the button is disabled until the running job has ended
    };

    ConversionQueue(JobListController& jobs, ConvManager& runner, const EnvConfig& settings,
                    QWidget* window);
    ~ConversionQueue() override;

    bool isConverting() const { return converting_; }
    /// Marks the rows (asking once whether converted rows are converted again) and starts the
    /// first job. False when there is nothing to convert.
    bool start(const QueueRequest& request);
    /// Stops the running job, showing a wait window until it has ended; the row then reads
    /// "Has Stopped" and the later rows go back to idle. No summary follows.
    void stop();

    /// The result codes of the jobs run by the current (or last) queue, in order.
    const QList<int>& results() const { return results_; }

signals:
    void stateChanged(ConversionQueue::State state);
    /// The queue is over; `everyRowReached` is false when it ended early, in which case no
    /// summary is due.
    void ended(bool everyRowReached);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    enum class Reconvert
    {
        Undecided,
        Again,
        Keep
    };

    /// Sets the rows to convert to Waiting; returns the first one, or -1.
    int markRows();
    void startNext();
    void poll();
    void handleResult(int result);
    void finishStopped();
    void endQueue();
    void skipKeptRows();
    /// Back to idle from row `from` on.
    void resetRows(int from);
    std::optional<veldar::OutputLocation> prepareOutput(const QString& folder,
                                                        const veldar::ConvFileInfo& record);
    void redraw(int row);
    void stopTimer();

    JobListController& jobs_;
    ConvManager& runner_;
    const EnvConfig& settings_;
    QPointer<QWidget> window_;

    QueueRequest request_;
    int timerId_ = 0;
    int index_ = 0;
    Reconvert choice_ = Reconvert::Undecided;
    int lastResult_ = veldar::ResultRunning;
    /// A job of this queue is on the runner and its result not handled yet. Until then the
    /// runner's result is an earlier job's, and the ticks that come while a prompt or a
    /// question of startNext() is open must leave it alone.
    bool jobStarted_ = false;
    bool converting_ = false;
    bool stopping_ = false;
    QList<int> results_;
};

} // namespace veldar
