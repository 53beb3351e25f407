/*
 * Runs the Python update server as a child process and reads back its request log. The constructor
 * starts the server and takes its port from the first line it prints. url() builds addresses from
 * that port, and requests() parses the tab-separated log the server writes into a temporary folder
 * this object owns.
 */
#include "TestServer.h"

#include <QFile>

TestServer::TestServer(const QString& root, const QString& certificate, const QString& key)
    : scheme_(certificate.isEmpty() ? QStringLiteral("http") : QStringLiteral("https"))
{
    QStringList args{QStringLiteral(VELDAR_UPDATER_TEST_DATA "/update_server.py"),
                     QStringLiteral("--root"), root, QStringLiteral("--log"),
                     logDir_.filePath(QStringLiteral("requests.log"))};
    if (!certificate.isEmpty())
        args << QStringLiteral("--cert") << certificate << QStringLiteral("--key") << key;
    process_.start(QStringLiteral(VELDAR_PYTHON), args);
    // If the server does not start, or prints nothing within 10 s, port_ stays 0 and running() is
    // false.
    if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(10000)) return;
    port_ = process_.readLine().trimmed().toInt();
}

TestServer::~TestServer()
{
    // Stdin is closed first so the server can exit by itself; after 3 s it is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(1000);
}

QString TestServer::url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme_).arg(port_).arg(path);
}

QList<TestServer::Request> TestServer::requests() const
{
    QList<Request> result;
    QFile log(logDir_.filePath(QStringLiteral("requests.log")));
    if (!log.open(QIODevice::ReadOnly)) return result;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // Only lines with exactly three fields count, which also skips the empty piece after the
        // final newline.
        if (fields.size() == 3)
            result.append({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]),
                           QString::fromUtf8(fields[2])});
    }
    return result;
}

// Keeps the order and the repeats, so a caller can count how often one path was fetched.
QStringList TestServer::requestedPaths() const
{
    QStringList paths;
    for (const Request& request : requests())
        paths << request.path;
    return paths;
}
