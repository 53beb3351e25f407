#pragma once

#include "engine/ConvEngine.h"
#include "engine/ConvTypes.h"

#include <QThread>

#include <atomic>
#include <memory>

namespace veldar {

/// Converts one job at a time on its own thread. The window hands it a copy of the job and
/// options records, polls result() (0 while the job runs) and progress(), and may request a
/// stop; run() touches no widget. Each job has a control of its own.
///
/// Owns the engine for its whole life; the loader borrows the same engine for page counting,
/// never while a job runs. start/stop/result are for the window thread; the engine is the
/// runner thread's while a job runs.
class ConvManager : public QThread
{
    Q_OBJECT

public:
    /// How long starting a job waits for the previous job's thread to end.
    static constexpr unsigned long kStartWaitMs = 100;

    /// `programFolder` holds the engine's cmap/ and tessdata/ folders.
    explicit ConvManager(const QString& programFolder, QObject* parent = nullptr);
    /// Stops a running job and waits for it.
    ~ConvManager() override;

    /// Copies the records and starts the job. False when the previous job's thread has not
    /// ended within kStartWaitMs (nothing starts then).
    bool startJob(const veldar::ConvFileInfo& job, const veldar::ConvOptions& options);
    /// Cancels the running job; it then ends with ResultStopped.
    void requestStop();
    /// The running job's progress, 0–100.
    float progress() const { return control_->progress(); }
    /// The running job's ResultCode: 0 while it runs.
    int result() const { return result_.load(); }
    /// Why the finished job's document could not be opened (with ResultCannotOpen).
    veldar::OpenError openError() const { return openError_.load(); }

    veldar::ConvEngine& engine() { return engine_; }

protected:
    void run() override;

private:
    veldar::ConvFileInfo job_;
    veldar::ConvOptions options_;
    veldar::ConvEngine engine_;
    /// The current job's; replaced only while no job runs.
    std::unique_ptr<veldar::JobControl> control_ = std::make_unique<veldar::JobControl>();
    std::atomic<veldar::OpenError> openError_{veldar::OpenError::None};
    std::atomic<int> result_{veldar::ResultRunning};
};

} // namespace veldar
