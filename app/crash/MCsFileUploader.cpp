/*
 * Posts one file as a multipart form over https. upload() checks the address, then wraps the file
 * between formHead() and formTail() in an MCsFileUploadHelper. It posts that body with its exact
 * length and forwards upload progress. onReplyFinished() turns the reply into finish(), and
 * abort() marks the run and aborts the reply so that it ends there. finish() drops the body and
 * emits finished() on a zero timer. The destructor aborts a running reply after disconnecting it,
 * so nothing is reported from a destroyed uploader.
 */
#include "app/crash/MCsFileUploader.h"

#include "app/crash/MCsFileUploadHelper.h"
#include "common/BuildInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace veldar {

namespace {

// One text field: the boundary line, its disposition header, a blank line, the value, then CRLF.
QByteArray textPart(const char* name, const QByteArray& value)
{
    return QByteArray("--") + MCsFileUploader::kBoundary +
           "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

// A browser-style identification carrying the CPU architecture and the program's version.
QByteArray browserIdentification()
{
    return QByteArray("Mozilla/5.0 (X11; Linux ") + QSysInfo::currentCpuArchitecture().toLatin1() +
           ") Veldar/" + QByteArray(BuildInfo::kVersion);
}

} // namespace

MCsFileUploader::MCsFileUploader(QObject* parent) : QObject(parent)
{
    // Never plain http after a redirect, never a file the network layer finds on its own.
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

MCsFileUploader::~MCsFileUploader()
{
    if (reply_) {
        // Disconnecting first stops the abort's finished from reaching onReplyFinished() during
        // destruction.
        reply_->disconnect(this);
        reply_->abort();
    }
}

QByteArray MCsFileUploader::formHead(const QString& fileName)
{
    QByteArray quotedName = QFileInfo(fileName).fileName().toUtf8();
    // Only the file's name goes out, without its folder. Quotes become %22 and line breaks are
    // dropped, so the name stays inside its header line.
    quotedName.replace('"', "%22").replace('\r', "").replace('\n', "");
    return textPart("action", "file_upload") + "--" + kBoundary +
           "\r\nContent-Disposition: form-data; name=\"sfile\"; filename=\"" + quotedName +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
}

QByteArray MCsFileUploader::formTail()
{
    // The leading CRLF ends the file's content. Three empty fields follow, then the closing
    // boundary, marked by a trailing "--".
    return QByteArray("\r\n") + textPart("password", {}) + textPart("description", {}) +
           textPart("email", {}) + "--" + kBoundary + "--\r\n";
}

void MCsFileUploader::upload(const QUrl& url, const QString& filePath)
{
    // Reset for each upload, so an earlier abort does not carry over.
    aborted_ = false;
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        finish(false, false,
               QCoreApplication::translate("MCsFileUploader", "Network error: %1")
                   .arg(QCoreApplication::translate("MCsFileUploader",
                                                    "only https addresses are used")));
        return;
    }
    // The body is a child of this object and is read from disk while sending.
    body_ = new MCsFileUploadHelper(filePath, formHead(filePath), formTail(), this);
    if (!body_->open(QIODevice::ReadOnly)) {
        finish(false, false,
               QCoreApplication::translate("MCsFileUploader", "Error: can't open file %1")
                   .arg(QDir::toNativeSeparators(filePath)));
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=") + kBoundary);
    // The length is head, file and tail together, as the helper's size() adds them.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body_->size());
    request.setRawHeader("User-Agent", browserIdentification());
    request.setRawHeader("Accept",
                         "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("Accept-Language", "en-us,en;q=0.5");
    // Asks for an unencoded reply.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setRawHeader("Accept-Charset", "utf-8;q=0.7,*;q=0.7");
    request.setRawHeader("Keep-Alive", "300");
    request.setRawHeader("Connection", "keep-alive");
    QUrl referer = url;
    referer.setPath(QStringLiteral("/"));
    // The referer is the server's root with the same scheme and host.
    request.setRawHeader("Referer", referer.toEncoded());
    reply_ = network_.post(request, body_);
    connect(reply_, &QNetworkReply::uploadProgress, this, &MCsFileUploader::progress);
    connect(reply_, &QNetworkReply::finished, this, &MCsFileUploader::onReplyFinished);
}

void MCsFileUploader::abort()
{
    aborted_ = true;
    if (reply_) reply_->abort();
}

void MCsFileUploader::onReplyFinished()
{
    // reply_ is cleared first, and the reply is freed later because this runs inside its signal.
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    // An abort is reported as such, ahead of the network error it causes.
    if (aborted_)
        finish(false, true, QString());
    else if (reply->error() != QNetworkReply::NoError)
        finish(false, false,
               QCoreApplication::translate("MCsFileUploader", "Network error: %1")
                   .arg(reply->errorString()));
    else
        finish(true, false, QString());
}

void MCsFileUploader::finish(bool ok, bool aborted, const QString& error)
{
    // The body is freed later because the finished reply may still refer to it.
    if (body_) {
        body_->deleteLater();
        body_ = nullptr;
    }
    // Always after upload() has returned, so callers connect before they can miss it.
    QTimer::singleShot(0, this, [this, ok, aborted, error] { emit finished(ok, aborted, error); });
}

} // namespace veldar
