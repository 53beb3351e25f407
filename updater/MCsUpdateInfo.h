#pragma once

#include "updater/core/DownloadLoop.h"
#include "updater/core/DownloadLoopView.h"
#include "updater/core/UpdateFolders.h"
#include "updater/core/UpdateManifest.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class MCsUpdateInfo;
}

namespace veldar {

/// The update notification: announces the new version with its release notes and size, and
/// runs the download when the user accepts. Ends accepted after everything is downloaded and
/// unpacked, accepted with ignored() after Ignore (or closing an update that may be
/// skipped), rejected with failed() when a file of the update was refused, and rejected when
/// closed otherwise.
///
/// GUI thread only.
class MCsUpdateInfo : public QDialog, private DownloadLoopView
{
    Q_OBJECT

public:
    /// Results of load().
    static constexpr int kLoaded = 0;
    static constexpr int kCorrupt = 2;
    static constexpr int kUpdaterTooOld = 3;

    /// `folders` must outlive the dialog; `language` picks the release notes.
    MCsUpdateInfo(const UpdateFolders& folders, const QString& language, QWidget* parent = nullptr);
    ~MCsUpdateInfo() override;

    /// Reads the staging folder's manifest and fills the window. In download-specific mode
    /// only `files` are fetched and the update cannot be ignored. Returns kLoaded, or, after
    /// telling the user why, kCorrupt or kUpdaterTooOld.
    int load(bool downloadSpecific, const QStringList& files, bool noCdn);

    /// Applied to every downloader (certificates, time-outs).
    void setDownloaderSetup(DownloadLoop::DownloaderSetup setup);
    bool ignored() const { return ignored_; }
    /// True when the dialog ended because a file of the update was refused.
    bool failed() const { return failed_; }
    /// The manifest as loaded; the download plan has marked the files it fetched.
    const UpdateManifest& manifest() const { return manifest_; }

public slots:
    void onUpdateNow();
    void onCancel();
    void ignoreUpdate();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showProgress(int percent) override;
    void showStatus(const QString& text) override;
    void showUnpacking(int done, int total) override;
    void updateRefused(const QString& message) override;
    void downloadFailed(const QString& message) override;
    void downloadCompleted(const QString& message) override;

    /// Closing without the download: counts as Ignore when the update may be skipped.
    void endByClosing();

    std::unique_ptr<Ui::MCsUpdateInfo> ui_;
    const UpdateFolders& folders_;
    QString language_;
    UpdateManifest manifest_;
    QStringList requestedFiles_;
    bool downloadSpecific_ = false;
    bool noCdn_ = false;
    bool ignored_ = false;
    bool failed_ = false;
    std::unique_ptr<DownloadLoop> loop_;
    DownloadLoop::DownloaderSetup setup_;
};

} // namespace veldar
