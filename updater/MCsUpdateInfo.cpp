/*
 * Announces an update read from the staging folder's manifest and drives a DownloadLoop, acting as
 * that loop's view. load() fills the window in one of two modes: a download of named files, or a
 * full update with version, size and whether it may be skipped. onUpdateNow() starts the loop,
 * which reports back through showProgress, showStatus and showUnpacking and ends the dialog
 * through updateRefused or downloadCompleted; downloadFailed keeps it open for a retry. Stop, the
 * close button and Escape all end in endByClosing(). load() must come before exec(), and
 * setDownloaderSetup() before the first onUpdateNow().
 */
#include "updater/MCsUpdateInfo.h"

#include "ui_MCsUpdateInfo.h"

#include "updater/UpdaterIdentity.h"
#include "updater/UpdaterResources.h"
#include "updater/core/ManifestLoader.h"
#include "updater/core/UpdateVersion.h"

#include <QCloseEvent>
#include <QMessageBox>

namespace veldar {

MCsUpdateInfo::MCsUpdateInfo(const UpdateFolders& folders, const QString& language, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MCsUpdateInfo>()), folders_(folders),
      language_(language)
{
    ensureUpdaterResources();
    ui_->setupUi(this);
    // Drops the help button from the title bar and keeps the window above other windows.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    connect(ui_->m_update, &QPushButton::clicked, this, &MCsUpdateInfo::onUpdateNow);
    connect(ui_->m_stop, &QPushButton::clicked, this, &MCsUpdateInfo::onCancel);
    connect(ui_->m_ignore, &QPushButton::clicked, this, &MCsUpdateInfo::ignoreUpdate);
    ui_->m_updateInfo->clear();
    ui_->m_updaterVer->setText(QCoreApplication::translate("MCsUpdateInfo", "Updater version:") +
                               updaterVersionText());
}

MCsUpdateInfo::~MCsUpdateInfo() = default;

void MCsUpdateInfo::setDownloaderSetup(DownloadLoop::DownloaderSetup setup)
{
    // Only reaches a loop when onUpdateNow() first creates one; a loop that already exists keeps
    // its earlier setup.
    setup_ = std::move(setup);
}

int MCsUpdateInfo::load(bool downloadSpecific, const QStringList& files, bool noCdn)
{
    downloadSpecific_ = downloadSpecific;
    requestedFiles_ = files;
    noCdn_ = noCdn; // the direct addresses are the only ones used
    ManifestLoader loader(folders_);
    // Fills manifest_; on failure the loader supplies the text shown to the user.
    const ManifestLoader::Result result = loader.load(manifest_);
    if (result != ManifestLoader::Result::Loaded) {
        QMessageBox::warning(this, QCoreApplication::translate("MCsUpdateInfo", "Error"),
                             loader.message(result));
        return kCorrupt;
    }

    const QString notes = manifest_.releaseNotesFor(language_);
    if (downloadSpecific_) {
        ui_->label->setText(QCoreApplication::translate(
            "MCsUpdateInfo",
            "In order to complete the operation, a few files are needed to download:"));
        ui_->m_newfeatures->setPlainText(notes);
        // The requested files follow the release notes, one name per line.
        ui_->m_newfeatures->appendPlainText(files.join(QLatin1Char('\n')));
        ui_->m_cannotIgnore->close();
        // A download of named files cannot be ignored, so Ignore is disabled and the note saying
        // so is not needed.
        ui_->m_ignore->setEnabled(false);
        ui_->m_update->setText(QCoreApplication::translate("MCsUpdateInfo", "Download Now"));
    } else {
        // Only a full update checks the updater's own version; a download of named files skips the
        // check.
        if (UpdateVersion::updaterTooOld(manifest_.minUpdaterVersion)) {
            QMessageBox::warning(
                this, QCoreApplication::translate("MCsUpdateInfo", "Error"),
                QCoreApplication::translate("MCsUpdateInfo",
                                            "Current Updater Version is not high enough") +
                    QLatin1Char('!'));
            return kUpdaterTooOld;
        }
        ui_->m_newfeatures->setPlainText(notes);
        ui_->m_versionInfo->setText(
            QCoreApplication::translate("MCsUpdateInfo", "New version: %1")
                .arg(UpdateVersion::displayVersion(manifest_.productVersion)));
        // Ignore and the "cannot ignore" note are opposites: exactly one of them applies,
        // depending on canIgnore.
        ui_->m_ignore->setEnabled(manifest_.canIgnore);
        ui_->m_totalDownloadZipSize->setText(
            QCoreApplication::translate("MCsUpdateInfo", "Total download size is : %1 MB")
                .arg(manifest_.downloadSizeMB()));
        ui_->label->setText(QCoreApplication::translate(
                                "MCsUpdateInfo", "New version for %1 is available.\nUpdate now?")
                                .arg(manifest_.productName));
        ui_->m_cannotIgnore->setVisible(!manifest_.canIgnore);
    }
    ui_->progressBar->setRange(0, 100);
    ui_->progressBar->setValue(0);
    return kLoaded;
}

void MCsUpdateInfo::onUpdateNow()
{
    ui_->m_stop->setEnabled(true);
    ui_->m_update->setEnabled(false);
    ui_->m_ignore->setEnabled(false);
    ui_->m_updateInfo->setText(
        QCoreApplication::translate("MCsUpdateInfo",
                                    "Updater is downloading the newest files needed to update %1.")
            .arg(manifest_.productName));
    // The loop is built once; a Retry after downloadFailed() starts the same loop again. The
    // requested files and the downloader setup are handed over only at this point.
    if (!loop_) {
        DownloadLoopView& view = *this;
        loop_ = std::make_unique<DownloadLoop>(manifest_, folders_, view);
        if (downloadSpecific_) loop_->setRequestedFiles(requestedFiles_);
        if (setup_) loop_->setDownloaderSetup(setup_);
    }
    // Unpacking may have left the bar counting files (0..total); a restart needs percentages
    // again.
    ui_->progressBar->setRange(0, 100);
    ui_->progressBar->setValue(0);
    loop_->start();
}

void MCsUpdateInfo::onCancel()
{
    // close() runs closeEvent(), so Stop ends the dialog through endByClosing() rather than only
    // pausing the download.
    ui_->m_stop->setEnabled(false);
    ui_->m_update->setEnabled(true);
    if (loop_) loop_->cancel();
    close();
}

void MCsUpdateInfo::ignoreUpdate()
{
    // The dialog ends accepted, so callers must check ignored() to tell this apart from a
    // completed download.
    ignored_ = true;
    accept();
}

void MCsUpdateInfo::closeEvent(QCloseEvent* event)
{
    // The close is always allowed; the dialog's result comes from endByClosing().
    event->accept();
    endByClosing();
}

void MCsUpdateInfo::reject()
{
    // Escape closes the window like its close button does.
    endByClosing();
}

void MCsUpdateInfo::endByClosing()
{
    // The download is cancelled before the dialog ends, so the loop reports nothing to a closed
    // window.
    if (loop_) loop_->cancel();
    if (manifest_.canIgnore) {
        ignored_ = true;
        done(Accepted);
    } else {
        done(Rejected);
    }
}

void MCsUpdateInfo::showProgress(int percent)
{
    ui_->progressBar->setValue(percent);
}

void MCsUpdateInfo::showStatus(const QString& text)
{
    ui_->m_updateInfo->setText(text);
}

void MCsUpdateInfo::showUnpacking(int done, int total)
{
    // The bar switches from percent to a count of files: for example, 3 of 10 unpacked shows as 3
    // on a 0..10 range.
    ui_->progressBar->setRange(0, total);
    ui_->progressBar->setValue(done);
}

void MCsUpdateInfo::updateRefused(const QString& message)
{
    qWarning("%s", qPrintable(message));
    ui_->m_updateInfo->setText(message);
    QMessageBox::warning(this, QCoreApplication::translate("MCsUpdateInfo", "Update Failed!"),
                         message);
    // failed_ is set before done(Rejected), so the caller can tell a refused file from a plain
    // close, which is also rejected.
    failed_ = true;
    done(Rejected);
}

// The dialog stays open: Update becomes Retry and runs onUpdateNow() again on the same loop.
void MCsUpdateInfo::downloadFailed(const QString& message)
{
    QMessageBox::warning(this, QCoreApplication::translate("MCsUpdateInfo", "Download Failed!"),
                         message);
    ui_->m_stop->setEnabled(false);
    ui_->m_update->setText(QCoreApplication::translate("MCsUpdateInfo", "Retry"));
    ui_->m_update->setEnabled(true);
}

void MCsUpdateInfo::downloadCompleted(const QString& message)
{
    ui_->m_stop->setEnabled(false);
    QMessageBox::about(this, QCoreApplication::translate("MCsUpdateInfo", "Completed!"), message);
    // Accepted with ignored_ still false, which callers read as "everything downloaded".
    accept();
}

} // namespace veldar
