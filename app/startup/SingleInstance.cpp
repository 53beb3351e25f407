#include "app/startup/SingleInstance.h"

#include "platform/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace veldar {

namespace {

// A message is a QDataStream string; the receiver answers this byte once it has it all.
constexpr char kReceipt = '\x06';
// How long the running instance gives a sender to deliver its message.
constexpr int kReceiveTimeoutMs = 10000;

QString instanceFolder()
{
    const QByteArray user = QDir::homePath().toUtf8();
    return QDir::tempPath() + QStringLiteral("/OstraInstance-") +
           QString::fromLatin1(
               QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(12));
}

} // namespace

QString SingleInstance::serverNameFor(const QString& applicationId)
{
    const QByteArray hash =
        QCryptographicHash::hash(applicationId.toUtf8(), QCryptographicHash::Sha1).toHex();
    return instanceFolder() + QStringLiteral("/app-") + QString::fromLatin1(hash.left(16));
}

SingleInstance::SingleInstance(const QString& applicationId, QObject* parent)
    : QObject(parent), serverName_(serverNameFor(applicationId))
{
    // Other users must not be able to plant the lock or the socket for us.
    if (!veldar::ensurePrivateFolder(instanceFolder())) return;
    lock_ = std::make_unique<QLockFile>(serverName_ + QStringLiteral(".lock"));
    // The running instance keeps its lock however long it runs; only a dead owner's lock is
    // taken over (QLockFile checks the process).
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) return;
    primary_ = true;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName_); // a socket file left by a crash
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (!server_->listen(serverName_))
        qWarning("single instance: cannot listen: %s", qPrintable(server_->errorString()));
}

SingleInstance::~SingleInstance()
{
    if (server_) server_->close();
}

bool SingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    if (primary_) return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(deadline.remainingTime())) return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << message;
    socket.write(bytes);
    if (!socket.waitForBytesWritten(deadline.remainingTime())) return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(deadline.remainingTime())) return false;
    return socket.read(1) == QByteArray(1, kReceipt);
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A sender that never completes its message is dropped after a while.
        QTimer::singleShot(kReceiveTimeoutMs, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QString message;
            in >> message;
            if (!in.commitTransaction()) return; // not all there yet
            socket->write(QByteArray(1, kReceipt));
            socket->flush();
            emit messageReceived(message);
        });
    }
}

} // namespace veldar
