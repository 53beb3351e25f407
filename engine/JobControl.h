#pragma once

#include <atomic>
#include <vector>

namespace veldar {

/// One job's control, shared by the conversion thread and whoever started the job (the
/// window, the command line, a test): the progress, the cancel flag and the page list. Each
/// job has its own, so that two conversions can run in one process.
///
/// The values are polled, not locked: each is a single atomic store, so a reader sees at worst
/// a stale value. The page list is written before the job starts (by the caller, or by the
/// engine when the caller leaves it empty) and only read while it runs.
struct JobControl
{
    JobControl() = default;
    /// A job of the pages `pages` (1-based, ascending, unique), parsed by the caller.
    explicit JobControl(std::vector<int> pages) : pageList(std::move(pages)) {}
    JobControl(const JobControl&) = delete;
    JobControl& operator=(const JobControl&) = delete;

    std::atomic<float> progressValue{0}; ///< 0–100 over the whole job
    std::atomic<float> pageSpanStart{0}; ///< progress values bracketing the current page
    std::atomic<float> pageSpanEnd{100};
    std::atomic<unsigned char> cancelFlag{0}; ///< set by the user, never cleared by the engine
    std::vector<int> pageList;                ///< 1-based pages of the job, ascending

    bool cancelled() const { return cancelFlag.load(std::memory_order_relaxed) != 0; }
    /// Asks the job to stop; it ends with ResultStopped at its next check.
    void cancel() { cancelFlag.store(1, std::memory_order_relaxed); }
    float progress() const { return progressValue.load(std::memory_order_relaxed); }
    /// Moves the progress value to the fraction `f` (0–1) of the current page's span.
    void progressInPage(float f)
    {
        const float s = pageSpanStart.load(std::memory_order_relaxed);
        const float e = pageSpanEnd.load(std::memory_order_relaxed);
        progressValue.store(s + (e - s) * f, std::memory_order_relaxed);
    }
};

} // namespace veldar
