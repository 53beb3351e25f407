#pragma once

#include <QLockFile>
#include <QObject>

#include <memory>

class QLocalServer;

namespace veldar {

/// Keeps a program to one running instance per user and application identifier, and lets a
/// later start hand the running one a message.
///
/// The first instance holds a lock file and listens on a local socket, both in a folder of
/// the temporary folder that only this user may use; a later instance finds the lock taken
/// and may connect to send. A lock left behind by a crashed instance is taken over.
///
/// Window thread only (messages arrive through its event loop).
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    /// `applicationId` names the program (say, its executable's path). Tries to become the
    /// running instance at once.
    explicit SingleInstance(const QString& applicationId, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// True when another instance of the same identifier runs (this one then listens to
    /// nothing). Also true, to stay on the safe side, when the lock cannot be made at all.
    bool isRunning() const { return !primary_; }
    /// Sends `message` to the running instance; true once it confirmed receipt within
    /// `timeoutMs`. False when this is the running instance or nobody answers in time.
    bool sendMessage(const QString& message, int timeoutMs);

    /// The socket's path; the lock file sits beside it.
    QString serverName() const { return serverName_; }
    /// The socket path of the instances of `applicationId`.
    static QString serverNameFor(const QString& applicationId);

signals:
    void messageReceived(const QString& message);

private slots:
    void onNewConnection();

private:
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool primary_ = false;
};

} // namespace veldar
