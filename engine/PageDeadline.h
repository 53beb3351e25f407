#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// Ends a page that runs past its time. A watch thread, started on the first arm(), waits for
/// the deadline; when it passes before disarm(), it raises MuPDF's abort in the page's cookie
/// (the content interpreter stops at its next operator) and sets the job's cancel flag to
/// kTimedOut (every loop of the engine and the writers stops at its next check). The engine then
/// reports the time limit instead of a cancel.
///
/// One per engine; the cancel flag is the running job's, handed to arm(). arm() and disarm()
/// are called from the conversion thread.
class PageDeadline
{
public:
    /// The cancel flag's value while the deadline holds it (the user's cancel sets 1).
    static constexpr unsigned char kTimedOut = 2;

    PageDeadline() = default;
    ~PageDeadline();
    PageDeadline(const PageDeadline&) = delete;
    PageDeadline& operator=(const PageDeadline&) = delete;

    /// Starts the clock of a page of `seconds` (0: none); `cookie` is the page's, reset here;
    /// `cancelFlag` the job's, which must outlive releaseCancelFlag().
    void arm(int seconds, fz_cookie* cookie, std::atomic<unsigned char>& cancelFlag);
    /// Stops the clock. The flag stays as it is: expired() still tells.
    void disarm();
    /// Whether the last armed page ran out of time.
    bool expired() const { return expired_.load(); }
    /// Gives the cancel flag back after an expired page, unless the user cancelled meanwhile.
    void releaseCancelFlag();

private:
    void watch();

    std::atomic<unsigned char>* cancelFlag_ = nullptr; ///< guarded by lock_
    std::mutex lock_;
    std::condition_variable changed_;
    std::thread watcher_;
    bool armed_ = false;
    bool quit_ = false;
    std::chrono::steady_clock::time_point deadline_;
    fz_cookie* cookie_ = nullptr;
    std::atomic<bool> expired_{false};
};

} // namespace veldar
