#pragma once

#include "app/crash/CrashReportFolder.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <memory>

class QProgressDialog;

namespace Ui {
class MCsBugReportDialog;
}

namespace veldar {

class MCsFileUploader;

/// Offers the report of an earlier crash: shows every file that would leave the machine, lets
/// the user describe what happened, save the report as a zip or upload it to the report
/// server. Without a server address (or with one that is not https) the upload button stays
/// disabled. Closing it leaves deleting the report to the caller. Window thread only.
class MCsBugReportDialog : public QDialog
{
    Q_OBJECT

public:
    /// The file the report upload goes to on the server.
    static constexpr char kUploadPath[] = "/pdf_report.php";

    /// `programState` is the crash description; `serverAddress` the report server's base
    /// address, empty when none is configured.
    MCsBugReportDialog(const CrashReportFolder& folder, const QString& programState,
                       const QString& serverAddress, QWidget* parent = nullptr);
    ~MCsBugReportDialog() override;

    /// Where an upload goes; empty when uploading is off.
    QUrl uploadUrl() const { return uploadUrl_; }

public slots:
    void OnSaveLocalFile();
    void OnUploadSaveFile();
    void notifyUploadState(bool ok, bool aborted, const QString& error);

private:
    bool pack();
    void showFileTab(const char* name, const QString& text);
    void showDestination(const QString& serverAddress);

    std::unique_ptr<Ui::MCsBugReportDialog> ui_;
    CrashReportFolder folder_;
    QUrl uploadUrl_;
    QPointer<QProgressDialog> progress_;
    MCsFileUploader* uploader_ = nullptr;
};

} // namespace veldar
