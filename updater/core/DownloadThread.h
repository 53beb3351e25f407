#pragma once

#include <QThread>

namespace veldar {

class HTTPDownloader;

/// Runs one HTTPDownloader on a thread of its own and reports how it ended.
class DownloadThread : public QThread
{
    Q_OBJECT
public:
    /// `downloader` is not owned and must outlive the thread's run.
    explicit DownloadThread(HTTPDownloader* downloader, QObject* parent = nullptr);

signals:
    /// Emitted from the thread when the download ends, unless it was cancelled.
    /// `stateCode` is the last HTTP status (0 when no response arrived).
    void completeDownload(bool res, quint32 stateCode);

protected:
    void run() override;

private:
    HTTPDownloader* downloader_;
};

} // namespace veldar
