/*
 * Runs the downloader's blocking download() on this thread and, unless cancelled, reports success
 * together with the last HTTP status.
 */
#include "updater/core/DownloadThread.h"

#include "updater/core/HTTPDownloader.h"

namespace veldar {

DownloadThread::DownloadThread(HTTPDownloader* downloader, QObject* parent)
    : QThread(parent), downloader_(downloader)
{
}

void DownloadThread::run()
{
    const int result = downloader_->download();
    if (!downloader_->cancelled()) emit completeDownload(result == 1, downloader_->statusCode());
}

} // namespace veldar
