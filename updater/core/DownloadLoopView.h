#pragma once

#include <QString>

namespace veldar {

/// What the download loop asks of the window that drives it (the update dialog). Every call
/// comes on the thread that owns the loop; the texts are translated in the context
/// "MCsUpdateInfo".
class DownloadLoopView
{
public:
    virtual ~DownloadLoopView() = default;

    /// Download progress in percent, called when it changed.
    virtual void showProgress(int percent) = 0;
    /// The status line: "No file needs to be downloaded.", "uncompressing files.",
    /// "Download Completed!".
    virtual void showStatus(const QString& text) = 0;
    /// `done` of `total` zips unpacked.
    virtual void showUnpacking(int done, int total) = 0;
    /// A file of the update was refused (more bytes than declared, a zip that does not hold
    /// exactly the declared files): show `message` as a warning and end the update as failed.
    /// No Retry: the same file would be refused again, and half an update is no update.
    virtual void updateRefused(const QString& message) = 0;
    /// A file could not be fetched after its tries: show `message` as a warning titled
    /// "Download Failed!" and offer Retry, which calls DownloadLoop::start() again.
    virtual void downloadFailed(const QString& message) = 0;
    /// Everything is fetched and unpacked: show `message` titled "Completed!" and accept.
    virtual void downloadCompleted(const QString& message) = 0;
};

} // namespace veldar
