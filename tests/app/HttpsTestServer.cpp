/*
 * Serves HTTPS on a system-chosen loopback port, using a certificate and an EC key read from
 * files. A single-shot timer started by start() closes the listener after sixty seconds. Each
 * connection buffers its bytes until the header end and Content-Length bytes of body have arrived.
 * It then records the request, emits requestReceived and, unless set to Silent, replies and
 * disconnects.
 */
#include "tests/app/HttpsTestServer.h"

#include <QFile>
#include <QSslSocket>

namespace veldar::test {

namespace {

constexpr int kLifetimeMs = 60000;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Matches the header name case-insensitively. Without the header the body length is taken as 0, so
// a request ends at the blank line.
qint64 contentLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            return line.mid(int(qstrlen("content-length:"))).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

HttpsTestServer::HttpsTestServer(const QString& certificateFile, const QString& keyFile)
    : certificate_(readFile(certificateFile)), key_(readFile(keyFile), QSsl::Ec)
{
    stopTimer_.setSingleShot(true);
    connect(&stopTimer_, &QTimer::timeout, this, &QTcpServer::close);
}

bool HttpsTestServer::start()
{
    stopTimer_.start(kLifetimeMs);
    // Port 0 lets the system pick a free port, which url() reads back through serverPort(). An
    // unreadable certificate or key file gives a null value, and then start() fails before
    // listening.
    return !certificate_.isNull() && !key_.isNull() && listen(QHostAddress::LocalHost, 0);
}

QUrl HttpsTestServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void HttpsTestServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket, received] {
        received->append(socket->readAll());
        const int headEnd = received->indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        const QByteArray head = received->left(headEnd);
        const QByteArray body = received->mid(headEnd + 4);
        if (body.size() < contentLength(head)) return;
        requests_ << Request{head, body};
        received->clear();
        emit requestReceived();
        if (answer_ == Answer::Silent) return;
        const QByteArray status = answer_ == Answer::Ok ? "200 OK" : "500 Internal Server Error";
        socket->write("HTTP/1.1 " + status +
                      "\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n"
                      "Connection: close\r\n\r\nok");
        socket->disconnectFromHost();
    });
    socket->startServerEncryption();
}

} // namespace veldar::test
