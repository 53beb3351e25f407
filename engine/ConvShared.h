#pragma once

#include <atomic>
#include <vector>

namespace veldar {

/// Values that the running job shares with the window and the command line. They are polled,
/// not locked: each is a single atomic store, so a reader sees at worst a stale value.
/// Only one job runs at a time in a process.
struct ConvShared
{
    std::atomic<float> progressValue{0}; ///< 0–100 over the whole job
    std::atomic<float> pageSpanStart{0}; ///< progress values bracketing the current page
    std::atomic<float> pageSpanEnd{100};
    std::atomic<unsigned char> cancelFlag{0}; ///< set by the user; cleared at every job start
    std::vector<int> pageList;               ///< 1-based pages of the running job, ascending
    int ocrFileCounter = 0;

    bool cancelled() const { return cancelFlag.load(std::memory_order_relaxed) != 0; }
    /// Moves the progress value to the fraction `f` (0–1) of the current page's span.
    void progressInPage(float f)
    {
        const float s = pageSpanStart.load(std::memory_order_relaxed);
        const float e = pageSpanEnd.load(std::memory_order_relaxed);
        progressValue.store(s + (e - s) * f, std::memory_order_relaxed);
    }
};

/// The process's one set of shared values.
ConvShared& convShared();

} // namespace veldar
