#pragma once

#include "updater/core/DownloadPlan.h"
#include "updater/core/UpdateFolders.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace veldar {

class DownloadLoopView;
class DownloadThread;
class HTTPDownloader;

/// Fetches the planned zips one after another on a DownloadThread, each at most at its
/// declared size and within a time that grows with it, checks each against the manifest's
/// size and MD5, restarts a file that failed on the way (at most kTriesPerFile tries), and
/// unpacks everything into the staging folder at the end, each zip to exactly its declared
/// file. A zip larger than declared, or one that does not unpack to its declared file, ends
/// the whole update as refused. The update dialog drives it and shows what it reports
/// through DownloadLoopView.
///
/// Lives on the thread of its view (the GUI thread), whose event loop must run.
class DownloadLoop : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTriesPerFile = 3;
    /// Bytes per millisecond (about 200 MB/s): keeps the updater from saturating fast links.
    static constexpr double kSpeedLimit = 204800;
    /// A zip's request may take this long, plus a second for every kSlowestBytesPerSecond.
    static constexpr int kTimeLimitBaseSeconds = 60;
    static constexpr int64_t kSlowestBytesPerSecond = 16 * 1024;

    using DownloaderSetup = std::function<void(HTTPDownloader&)>;

    /// `manifest` (its selected flags are updated), `folders` and `view` must outlive the
    /// loop.
    DownloadLoop(UpdateManifest& manifest, const UpdateFolders& folders, DownloadLoopView& view,
                 QObject* parent = nullptr);
    ~DownloadLoop() override;

    /// Download-specific mode: only these installed file names are fetched.
    void setRequestedFiles(const QStringList& names);
    /// Applied to every downloader after its defaults (certificates, time-outs, limits).
    void setDownloaderSetup(DownloaderSetup setup) { setup_ = std::move(setup); }

    /// Plans and starts the downloads. False when nothing needs fetching (the status says
    /// so and nothing else happens). A staging folder that cannot be made private to the
    /// user is reported as a failure.
    bool start();
    /// Stops the running download, waits for its thread and deletes the current partial
    /// zip; zips already complete stay for the next attempt. Nothing more is reported.
    void cancel();
    bool isRunning() const { return thread_ != nullptr; }

private slots:
    void onCompleteDownload(bool res, quint32 stateCode);
    void onTimer();

private:
    void startCurrent();
    void nextFile();
    void retryOrGiveUp(quint32 stateCode);
    void unpackAll();
    void refuse(const QString& message);
    void stopThread();
    QString currentZip() const;

    UpdateManifest& manifest_;
    const UpdateFolders& folders_;
    DownloadLoopView& view_;
    DownloaderSetup setup_;
    QStringList requestedFiles_;
    bool downloadSpecific_ = false;

    DownloadPlan plan_;
    UpdateFileEntry current_;
    std::unique_ptr<HTTPDownloader> downloader_;
    std::unique_ptr<DownloadThread> thread_;
    QMap<QString, UpdateFileEntry> finishedZips_; ///< zip path → its file
    int64_t finishedBytes_ = 0;
    int tries_ = 0;
    QTimer timer_;
    std::atomic<int> percent_{0};
    std::atomic<bool> percentChanged_{false};
    int shownPercent_ = -1;
};

} // namespace veldar
