#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

namespace veldar::test {

/// A one-page HTTPS server on 127.0.0.1 inside the test process: it takes one request per
/// connection and answers as told. It stops when the object goes, or by itself after a
/// minute, so a test that fails never leaves it behind.
class HttpsTestServer : public QTcpServer
{
    Q_OBJECT

public:
    enum class Answer
    {
        Ok,          ///< 200 with a short text
        ServerError, ///< 500
        Silent       ///< reads the request, never answers
    };

    struct Request
    {
        QByteArray head; ///< request line and headers
        QByteArray body;
    };

    HttpsTestServer(const QString& certificateFile, const QString& keyFile);

    bool start();
    /// "https://127.0.0.1:PORT" + path.
    QUrl url(const QString& path = QString()) const;
    void setAnswer(Answer answer) { answer_ = answer; }
    const QList<Request>& requests() const { return requests_; }

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QSslCertificate certificate_;
    QSslKey key_;
    Answer answer_ = Answer::Ok;
    QList<Request> requests_;
    QTimer stopTimer_;
};

} // namespace veldar::test
