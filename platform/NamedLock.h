#pragma once

#include <QLockFile>
#include <QString>

namespace veldar {

/// A lock that one process at a time holds under a name, across processes of the same user:
/// a lock file named after it in a folder, by default the user's private folder in the
/// temporary folder (userTempFolder()). In the shared temporary folder itself any other user
/// could create the file first and hold everyone's lock for good. A holder that died leaves a
/// stale file that the next acquire() takes over.
///
/// One object per holder; not thread-safe.
class NamedLock
{
public:
    static constexpr int kTries = 12;
    static constexpr int kTryIntervalMs = 100;

    explicit NamedLock(const QString& name, const QString& folder = QString());
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    /// Tries `tries` times, waiting `intervalMs` after each failed try. False when another
    /// process kept the lock all that time, or the folder cannot hold the file (fileName() is
    /// then empty when the private folder could not be made).
    bool acquire(int tries = kTries, int intervalMs = kTryIntervalMs);
    /// Gives the lock up; nothing happens when it is not held.
    void release();
    bool held() const { return file_.isLocked(); }
    QString fileName() const { return fileName_; }

private:
    QString fileName_;
    QLockFile file_; ///< on fileName_; unusable (never locks) when that is empty
};

} // namespace veldar
