/*
 * Downloads a manifest's update zips one at a time and unpacks them into the staging folder.
 * start() builds a DownloadPlan and calls nextFile(), which takes the queue's head and hands it to
 * startCurrent(). Each attempt runs an HTTPDownloader on a DownloadThread, whose completion comes
 * back through a queued signal to onCompleteDownload(). That slot moves on, retries through
 * retryOrGiveUp(), or refuses; once the queue is empty, unpackAll() unpacks every finished zip. A
 * timer passes progress to the view: the download callback writes it into atomics, and onTimer()
 * reads it from there.
 */
#include "updater/core/DownloadLoop.h"

#include "updater/core/DownloadLoopView.h"
#include "updater/core/DownloadThread.h"
#include "updater/core/FileDigest.h"
#include "updater/core/HTTPDownloader.h"
#include "updater/core/ZipUnpacker.h"

#include "platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace veldar {

namespace {

constexpr int kProgressTickMs = 100;
constexpr uint32_t kRangeNotSatisfiable = 416;

} // namespace

DownloadLoop::DownloadLoop(UpdateManifest& manifest, const UpdateFolders& folders,
                           DownloadLoopView& view, QObject* parent)
    : QObject(parent), manifest_(manifest), folders_(folders), view_(view)
{
    // Progress is forwarded at most every 100 ms, so the view is not flooded by the download
    // callback.
    timer_.setInterval(kProgressTickMs);
    connect(&timer_, &QTimer::timeout, this, &DownloadLoop::onTimer);
}

DownloadLoop::~DownloadLoop()
{
    // Stops and waits for any running thread while the downloader it works on still exists.
    cancel();
}

void DownloadLoop::setRequestedFiles(const QStringList& names)
{
    requestedFiles_ = names;
    downloadSpecific_ = true;
}

// Any running attempt is dropped first. The plan is then rebuilt, so a Retry skips zips completed
// earlier and resumes partial ones.
bool DownloadLoop::start()
{
    cancel();
    plan_ = DownloadPlan::make(manifest_, folders_, downloadSpecific_ ? &requestedFiles_ : nullptr);
    finishedZips_.clear();
    finishedBytes_ = 0;
    shownPercent_ = -1;
    // Zips must not be swapped by other users between their check and their installation.
    if (!ensurePrivateFolder(folders_.staging())) {
        view_.downloadFailed(
            QCoreApplication::translate("MCsUpdateInfo", "Can not use the folder %1!")
                .arg(folders_.staging()));
        // True because the failure has already been reported; false is kept for the case where
        // there is nothing to fetch.
        return true;
    }
    if (plan_.queue.isEmpty()) {
        view_.showStatus(
            QCoreApplication::translate("MCsUpdateInfo", "No file needs to be downloaded."));
        return false;
    }
    nextFile();
    return true;
}

void DownloadLoop::nextFile()
{
    if (plan_.queue.isEmpty()) {
        unpackAll();
        return;
    }
    // Each file starts with a fresh try count; tries_ counts attempts, including the first.
    current_ = plan_.queue.takeFirst();
    tries_ = 0;
    startCurrent();
}

QString DownloadLoop::currentZip() const
{
    return folders_.stagedZip(current_);
}

void DownloadLoop::startCurrent()
{
    ++tries_;
    // Without a size there is nothing to hold the download to.
    if (current_.zipSize <= 0) {
        refuse(QCoreApplication::translate("MCsUpdateInfo",
                                           "The update file %1 has no size in the update "
                                           "information!")
                   .arg(QFileInfo(currentZip()).fileName()));
        return;
    }
    // A failure here goes through retryOrGiveUp(0). Code 0 is not worth retrying, so the file
    // fails at once.
    if (!ensurePrivateFolder(QFileInfo(currentZip()).absolutePath())) {
        retryOrGiveUp(0);
        return;
    }
    downloader_ = std::make_unique<HTTPDownloader>();
    downloader_->setUrl(current_.serverPath);
    downloader_->setOutputFile(currentZip());
    downloader_->setResumeOffset(current_.resumeOffset);
    downloader_->setConnectionType(HTTPDownloader::ConnectionType::NoProxy);
    downloader_->setSpeedLimit(kSpeedLimit);
    downloader_->setServerPreAuthentication(true, 0);
    downloader_->setProxyPreAuthentication(true, 0);
    downloader_->setAcceptTypes(QStringLiteral("*/*"));
    // The limit grows with the zip. For example, a 1 MiB zip gets 60 + 1048576 / 16384 = 124
    // seconds.
    downloader_->setTimeLimit(
        int(kTimeLimitBaseSeconds + current_.zipSize / kSlowestBytesPerSecond));
    if (setup_) setup_(*downloader_);
    // Set after setup_, so a custom setup cannot lift the cap at the declared size.
    downloader_->setMaxBytes(current_.zipSize);

    // Captured by value: the callback sees the bytes finished before this attempt. For example,
    // with 300 finished, 200 received and 1000 planned, the callback reports 50%.
    const int64_t finished = finishedBytes_;
    const int64_t planned = plan_.plannedBytes;
    downloader_->setProgressCallback([this, finished, planned](int64_t received, int64_t, bool) {
        // Without planned bytes there is nothing to divide by, so no progress is reported.
        if (planned <= 0) return;
        const int percent = int(std::min<int64_t>(100, (received + finished) * 100 / planned));
        percent_ = percent;
        percentChanged_ = true;
    });

    thread_ = std::make_unique<DownloadThread>(downloader_.get());
    // Queued, so the slot runs on this object's thread, not the download thread.
    connect(thread_.get(), &DownloadThread::completeDownload, this,
            &DownloadLoop::onCompleteDownload, Qt::QueuedConnection);
    timer_.start();
    thread_->start();
}

void DownloadLoop::onCompleteDownload(bool res, quint32 stateCode)
{
    // A report from a thread that cancel() already stopped is stale.
    if (!thread_ || sender() != thread_.get()) return;
    stopThread();
    // Flushes the last progress value before the result is acted on.
    onTimer();

    if (!res && downloader_->overLimit()) {
        qWarning("%s: %s", qPrintable(current_.serverPath), qPrintable(downloader_->errorString()));
        downloader_.reset();
        refuse(QCoreApplication::translate("MCsUpdateInfo",
                                           "The update file %1 is larger than announced!")
                   .arg(QFileInfo(currentZip()).fileName()));
        return;
    }
    // A fresh zip is only as good as its digest: the server or the way to it may be wrong.
    if (res && !FileDigest::ofFile(currentZip()).matches(current_.zipMd5, current_.zipSize)) {
        QFile::remove(currentZip());
        // The bad zip is removed, so a retry with code 200 or 206 starts again at offset 0.
        res = false;
    }
    if (res) {
        finishedZips_.insert(currentZip(), current_);
        // Adds the same amount the plan counted for this entry, zip size minus resume offset, so
        // the next file's percentages continue from here.
        finishedBytes_ += std::max<int64_t>(0, current_.zipSize - current_.resumeOffset);
        downloader_.reset();
        nextFile();
        return;
    }
    retryOrGiveUp(stateCode);
}

void DownloadLoop::retryOrGiveUp(quint32 stateCode)
{
    // A dropped connection, a damaged zip, or a range past the end of a stale partial zip
    // (the failed attempt removed it, so the next one starts at 0) may well succeed again.
    const bool worthRetrying = stateCode == 200 || stateCode == 206 ||
                               (stateCode == kRangeNotSatisfiable && current_.resumeOffset > 0);
    // A retry resumes from whatever part of the zip is still on disk.
    if (worthRetrying && tries_ < kTriesPerFile) {
        const QFileInfo zip(currentZip());
        current_.resumeOffset = zip.exists() ? zip.size() : 0;
        startCurrent();
        return;
    }
    const QString url = current_.serverPath;
    // The part after the last '/' of the URL names the file. The first arg fills %1 with the code,
    // the second fills %2 with this name.
    const QString name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    downloader_.reset();
    view_.downloadFailed(QCoreApplication::translate(
                             "MCsUpdateInfo", "Can not download update file %2! state code=%1")
                             .arg(stateCode)
                             .arg(name));
}

void DownloadLoop::unpackAll()
{
    percent_ = 100;
    percentChanged_ = true;
    onTimer();
    view_.showStatus(QCoreApplication::translate("MCsUpdateInfo", "uncompressing files."));
    const int total = int(finishedZips_.size());
    int done = 0;
    view_.showUnpacking(0, total);
    // QMap keeps the zips in ascending order of their paths.
    for (auto it = finishedZips_.cbegin(); it != finishedZips_.cend(); ++it) {
        const QString& zipPath = it.key();
        // Finished files that are not zips are only counted in the progress, not unpacked.
        if (zipPath.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
            // The zip holds the entry's new file, named as the staging folder expects it.
            const QString folder = QFileInfo(zipPath).absolutePath();
            // The staged file's path relative to the zip's folder is the single entry the zip must
            // hold, at its declared size.
            const QString inner = QDir(folder).relativeFilePath(folders_.stagedFile(it.value()));
            ZipUnpacker unpacker;
            const ZipUnpacker::Result result = unpacker.unpack(
                zipPath, folder, {{inner, std::max<qint64>(0, it.value().fileSize)}});
            if (result != ZipUnpacker::Result::Unpacked) {
                qWarning("%s: %s: %s", qPrintable(zipPath), qPrintable(unpacker.problem()),
                         qPrintable(unpacker.reason()));
                // The failed zip is deleted; the zips after it are left in place when the update
                // stops here.
                QFile::remove(zipPath);
                refuse(
                    QCoreApplication::translate("MCsUpdateInfo", "Can not unpack update file %1!")
                        .arg(QFileInfo(zipPath).fileName()));
                return;
            }
            QFile::remove(zipPath);
        }
        view_.showUnpacking(++done, total);
    }
    view_.showStatus(QCoreApplication::translate("MCsUpdateInfo", "Download Completed!"));
    view_.downloadCompleted(QCoreApplication::translate(
        "MCsUpdateInfo", "Download is Completed! Please click OK to apply all the changes."));
}

void DownloadLoop::refuse(const QString& message)
{
    view_.updateRefused(message + QLatin1Char(' ') +
                        QCoreApplication::translate(
                            "MCsUpdateInfo", "The update was stopped; nothing was changed."));
}

// Stops the timer even when no thread is running; otherwise blocks until the thread ends.
void DownloadLoop::stopThread()
{
    timer_.stop();
    if (!thread_) return;
    thread_->wait();
    thread_.reset();
}

void DownloadLoop::cancel()
{
    // With no thread there is no partial zip in progress, so completed zips stay untouched.
    if (!thread_) return;
    // Asks the downloader to stop so wait() does not sit out the whole download.
    downloader_->cancel();
    stopThread();
    QFile::remove(currentZip());
    downloader_.reset();
}

void DownloadLoop::onTimer()
{
    // exchange consumes the flag, so each change is shown at most once, and an unchanged percent
    // is skipped as well. start() resets shownPercent_ to -1, so the first value is always shown.
    if (!percentChanged_.exchange(false)) return;
    const int percent = percent_;
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    view_.showProgress(percent);
}

} // namespace veldar
