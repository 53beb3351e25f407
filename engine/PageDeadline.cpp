/*
 * Runs one lazily started watch thread that sleeps under lock_ until the armed deadline or a
 * change. On expiry it marks the page expired, raises the abort in the stored cookie and turns the
 * job's cancel flag from 0 to kTimedOut, so a user's cancel (1) stays. arm() and disarm() change
 * the shared state under the same lock, and the destructor sets quit_, wakes the thread and joins
 * it.
 */
#include "engine/PageDeadline.h"

namespace veldar {

PageDeadline::~PageDeadline()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        quit_ = true;
    }
    changed_.notify_all();
    if (watcher_.joinable()) watcher_.join();
}

void PageDeadline::arm(int seconds, fz_cookie* cookie, std::atomic<unsigned char>& cancelFlag)
{
    expired_ = false;
    if (cookie) *cookie = fz_cookie{};
    {
        std::lock_guard<std::mutex> guard(lock_);
        cancelFlag_ = &cancelFlag;
    }
    // With no limit the flag is still recorded for releaseCancelFlag(), but nothing is armed.
    if (seconds <= 0) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        armed_ = true;
        cookie_ = cookie;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    }
    if (!watcher_.joinable()) watcher_ = std::thread([this] { watch(); });
    changed_.notify_all();
}

void PageDeadline::disarm()
{
    std::lock_guard<std::mutex> guard(lock_);
    armed_ = false;
    cookie_ = nullptr;
}

void PageDeadline::releaseCancelFlag()
{
    unsigned char held = kTimedOut;
    std::lock_guard<std::mutex> guard(lock_);
    if (expired_ && cancelFlag_) cancelFlag_->compare_exchange_strong(held, 0);
}

void PageDeadline::watch()
{
    std::unique_lock<std::mutex> guard(lock_);
    while (!quit_) {
        if (!armed_) {
            changed_.wait(guard);
            continue;
        }
        // Waking before the deadline means arm, disarm or quit changed the state, so the loop
        // reads it again.
        if (changed_.wait_until(guard, deadline_) == std::cv_status::no_timeout) continue;
        if (!armed_ || std::chrono::steady_clock::now() < deadline_) continue;
        expired_ = true;
        armed_ = false;
        // MuPDF polls the cookie from the interpreter loop; a plain store is how it is meant
        // to be told.
        if (cookie_) cookie_->abort = 1;
        unsigned char idle = 0;
        if (cancelFlag_) cancelFlag_->compare_exchange_strong(idle, kTimedOut);
    }
}

} // namespace veldar
