#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkReply;

namespace veldar {

class MCsFileUploadHelper;

/// Uploads one file as a multipart form POST: the parts "action" ("file_upload"), "sfile"
/// (the file), then "password", "description" and "email", empty. Only over https, with the
/// system's certificate checks; a redirect is followed only to https.
///
/// finished(ok, aborted, error) comes exactly once per upload(); error is empty after abort(),
/// otherwise "Network error: %1",
/// "Error: can't open file %1", or the refusal of an address that is not https.
/// Window thread only.
class MCsFileUploader : public QObject
{
    Q_OBJECT

public:
    static constexpr char kBoundary[] = "----------VeldarCrashReport7d93a1c0b5e4";

    explicit MCsFileUploader(QObject* parent = nullptr);
    ~MCsFileUploader() override;

    /// Starts sending `filePath` to `url`; the outcome arrives as finished().
    void upload(const QUrl& url, const QString& filePath);

    /// The form parts around the file's content.
    static QByteArray formHead(const QString& fileName);
    static QByteArray formTail();

signals:
    void progress(qint64 sent, qint64 total);
    void finished(bool ok, bool aborted, const QString& error);

public slots:
    void abort();

private slots:
    void onReplyFinished();

private:
    void finish(bool ok, bool aborted, const QString& error);

    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    MCsFileUploadHelper* body_ = nullptr;
    bool aborted_ = false;
};

} // namespace veldar
