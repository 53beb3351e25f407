#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// The Python update server (data/update_server.py) on 127.0.0.1, serving `root`. It stops
/// when this object goes, or on its own after a few minutes.
class TestServer
{
public:
    struct Request
    {
        QString path;
        QString range;         ///< "-" when none
        QString authorization; ///< "-" when none
    };

    /// With `certificate` and `key` the server speaks TLS.
    explicit TestServer(const QString& root, const QString& certificate = QString(),
                        const QString& key = QString());
    ~TestServer();

    bool running() const { return port_ > 0; }
    /// "http://127.0.0.1:PORT" + path (or https).
    QString url(const QString& path) const;
    QList<Request> requests() const;
    QStringList requestedPaths() const;

private:
    QProcess process_;
    QTemporaryDir logDir_;
    QString scheme_;
    int port_ = 0;
};
