/*
 * Shows a pending crash report and sends it on. The constructor fills the editable description. It
 * adds a read-only tab for the identification and for the log and dump, when present, then decides
 * from the server address whether upload is possible. Both save and upload first repack the
 * folder's zip from the current texts through CrashReportPacker. Saving copies that zip to a
 * chosen path. Uploading hands it to one MCsFileUploader at a time, with a progress dialog, and
 * the outcome ends in notifyUploadState().
 */
#include "app/crash/MCsBugReportDialog.h"

#include "ui_MCsBugReportDialog.h"

#include "app/crash/CrashReportPacker.h"
#include "app/crash/MCsFileUploader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace veldar {

namespace {

// A dump is a few hundred kilobytes at most; anything larger is shown cut.
constexpr qint64 kMaxShownBytes = 4 * 1024 * 1024;

// Reads at most kMaxShownBytes. An unreadable file shows as empty text. Bytes are decoded as UTF-8
// for display only.
QString readShown(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(kMaxShownBytes));
}

// The whole source is held in memory. QSaveFile replaces the target only with a complete copy. On
// a read error or a short write the temporary file is discarded.
bool copyComplete(const QString& from, const QString& to)
{
    QFile in(from);
    QSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

MCsBugReportDialog::MCsBugReportDialog(const CrashReportFolder& folder, const QString& programState,
                                       const QString& serverAddress, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MCsBugReportDialog>()), folder_(folder)
{
    ui_->setupUi(this);
    // Removes the title bar's help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui_->m_bugTextEdit->setPlainText(programState);
    // The dump's columns and the description's aligned figures want a fixed-width font.
    ui_->m_bugTextEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Everything the zip would hold, each file on a tab of its own.
    showFileTab(CrashReportFolder::kUserInfoFile, CrashReportPacker::programIdentification());
    // The identification tab shows the same text pack() writes, computed now. Only the log and the
    // dump are read from disk.
    for (const char* name : {CrashReportFolder::kLogFile, CrashReportFolder::kDumpFile}) {
        if (QFile::exists(folder_.filePath(name)))
            showFileTab(name, readShown(folder_.filePath(name)));
    }
    showDestination(serverAddress);
    connect(ui_->m_saveas, &QPushButton::clicked, this, &MCsBugReportDialog::OnSaveLocalFile);
    connect(ui_->m_saveupload, &QPushButton::clicked, this, &MCsBugReportDialog::OnUploadSaveFile);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

MCsBugReportDialog::~MCsBugReportDialog() = default;

// Each tab's widget carries the file's name as its object name as well as its label.
void MCsBugReportDialog::showFileTab(const char* name, const QString& text)
{
    auto* view = new QPlainTextEdit(text, ui_->m_reportTabs);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setObjectName(QLatin1String(name));
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui_->m_reportTabs->addTab(view, QLatin1String(name));
}

void MCsBugReportDialog::showDestination(const QString& serverAddress)
{
    // After trimming, the address needs the https scheme and a host. An http address or a bare
    // word leaves uploadUrl_ empty.
    const QUrl server(serverAddress.trimmed());
    if (server.scheme() == QLatin1String("https") && !server.host().isEmpty()) {
        uploadUrl_ = server;
        // setPath replaces any path of the base address, so the post always goes to kUploadPath at
        // the server's root.
        uploadUrl_.setPath(QLatin1String(kUploadPath));
        ui_->m_destinationLabel->setText(
            QCoreApplication::translate(
                "MCsBugReportDialog",
                "Uploading sends the files shown above, with your description, to %1.")
                .arg(uploadUrl_.toDisplayString()));
    } else {
        ui_->m_destinationLabel->setText(
            serverAddress.trimmed().isEmpty()
                ? QCoreApplication::translate(
                      "MCsBugReportDialog",
                      "No report server is set up: the report can be saved, not uploaded.")
                : QCoreApplication::translate(
                      "MCsBugReportDialog",
                      "The report server address is not an https address: the report can be "
                      "saved, not uploaded."));
    }
    // The upload button follows uploadUrl_, which is set only in the https branch above.
    ui_->m_saveupload->setEnabled(!uploadUrl_.isEmpty());
}

bool MCsBugReportDialog::pack()
{
    CrashReportPacker packer(folder_);
    // The texts are given in CrashReportTexts order: the edited description, the user's text, then
    // the identification.
    return packer.pack({ui_->m_bugTextEdit->toPlainText(), ui_->m_userdesTextEdit->toPlainText(),
                        CrashReportPacker::programIdentification()});
}

void MCsBugReportDialog::OnSaveLocalFile()
{
    // The zip is packed before the file dialog opens. Whether packing succeeded is checked only
    // after a target is chosen.
    const bool packed = pack();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when there is no documents folder.
    if (!QDir(folder).exists()) folder = QDir::homePath();
    const QString proposal = folder + QStringLiteral("/crashinfo.zip");
    const QString target = QFileDialog::getSaveFileName(
        this, QCoreApplication::translate("MCsBugReportDialog", "Save Report File"), proposal,
        QCoreApplication::translate("MCsBugReportDialog", "Zip (*.zip)"));
    // An empty name means the user cancelled, and nothing is shown.
    if (target.isEmpty()) return;
    // A failed pack and a failed copy end in the same error box.
    if (packed && copyComplete(folder_.zipPath(), target))
        QMessageBox::information(
            this, QCoreApplication::translate("MCsBugReportDialog", "Note"),
            QCoreApplication::translate("MCsBugReportDialog", "Create report file successfully!"));
    else
        QMessageBox::warning(
            this, QCoreApplication::translate("MCsBugReportDialog", "Error"),
            QCoreApplication::translate("MCsBugReportDialog", "Create report file failed!"));
}

void MCsBugReportDialog::OnUploadSaveFile()
{
    // Ignores clicks while an upload runs or when uploading is off.
    if (uploadUrl_.isEmpty() || uploader_) return;
    pack();
    uploader_ = new MCsFileUploader(this);
    progress_ = new QProgressDialog(
        QCoreApplication::translate("MCsBugReportDialog", "Uploading..."),
        QCoreApplication::translate("MCsBugReportDialog", "Abort"), 0, 100, this);
    // Shown at once. Auto-close and auto-reset are off so that reaching 100% neither hides nor
    // resets the dialog before finished arrives. WA_DeleteOnClose frees the dialog when it closes,
    // and the QPointer then reads null.
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    // The Abort button aborts the upload, which still ends in finished with aborted set.
    connect(progress_, &QProgressDialog::canceled, uploader_, &MCsFileUploader::abort);
    connect(uploader_, &MCsFileUploader::progress, progress_, [this](qint64 sent, qint64 total) {
        // For example, 512 of 2048 bytes sent gives 25. An unknown or zero total leaves the bar
        // unchanged.
        if (progress_ && total > 0) progress_->setValue(int(sent * 100 / total));
    });
    connect(uploader_, &MCsFileUploader::finished, this,
            [this](bool ok, bool aborted, const QString& error) {
                // deleteLater() is used because this runs inside the uploader's own signal.
                // Clearing the pointer allows another upload.
                uploader_->deleteLater();
                uploader_ = nullptr;
                if (progress_) {
                    // Disconnecting first keeps the close from emitting canceled into the
                    // uploader's abort.
                    progress_->disconnect();
                    progress_->close();
                }
                notifyUploadState(ok, aborted, error);
            });
    progress_->show();
    // Called after all connections are made. finished is always delivered later through the event
    // loop.
    uploader_->upload(uploadUrl_, folder_.zipPath());
}

void MCsBugReportDialog::notifyUploadState(bool ok, bool aborted, const QString& error)
{
    // After an abort the user sees "User Break!"; otherwise they see the uploader's error text.
    if (ok)
        QMessageBox::information(
            this, QCoreApplication::translate("MCsBugReportDialog", "Note"),
            QCoreApplication::translate("MCsBugReportDialog", "Report state successfully!"));
    else
        QMessageBox::warning(
            this, QCoreApplication::translate("MCsBugReportDialog", "Error"),
            aborted ? QCoreApplication::translate("MCsBugReportDialog", "User Break!") : error);
}

} // namespace veldar
