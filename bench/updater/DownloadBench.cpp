// Download speed of the updater's HTTPDownloader over loopback, with and without a speed
// limit, and the memory it takes (run by hand: bin/updater_download_bench [MB]).
//
// The server is a few lines of sockets and sendfile() on a thread of this process, so the
// figures measure the downloader, not a server written in a slower language.

#include "updater/core/FileDigest.h"
#include "updater/core/HTTPDownloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <random>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace veldar;

namespace {

// Answers `requests` GETs with the whole of `path`, then ends.
class LoopbackServer
{
public:
    LoopbackServer(const QString& path, int requests) : path_(QFile::encodeName(path))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, requests] {
            for (int i = 0; i < requests; ++i)
                serveOne();
        });
    }
    // Joins the serving thread, so it returns only after all `requests` connections have been
    // answered.
    ~LoopbackServer()
    {
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }

private:
    // Reads up to the blank line that ends the request headers without looking at what was asked.
    // Every request gets the whole file with Connection: close.
    void serveOne()
    {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        QByteArray request;
        while (!request.contains("\r\n\r\n")) {
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, int(got));
        }
        const int file = ::open(path_.constData(), O_RDONLY);
        // Seeking to the end gives the file's length for Content-Length. sendfile works from its
        // own offset, so the file position left by the seek does not matter.
        const off_t size = ::lseek(file, 0, SEEK_END);
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(qint64(size)) +
            "\r\nConnection: close\r\n\r\n";
        ::write(client, head.constData(), size_t(head.size()));
        off_t offset = 0;
        // sendfile may send fewer bytes than asked and advances offset itself. It is called again
        // until the whole file has gone, or until it returns zero or an error.
        while (offset < size)
            if (::sendfile(client, file, &offset, size_t(size - offset)) <= 0) break;
        ::close(file);
        ::close(client);
    }

    QByteArray path_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The process's high-water mark in KiB as Linux reports it. It never goes down, so each printed
// figure is the peak so far, not the memory of that run alone.
long peakRssKiB()
{
    rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Fills 1 MiB blocks with 64-bit words from a generator seeded with 42, so every run serves the
// same bytes. The last write is cut to what is left: 200 MB is 190 full blocks plus 770,560 bytes.
void writeRandomFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::mt19937_64 random(42);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 done = 0; done < bytes; done += block.size()) {
        auto* words = reinterpret_cast<quint64*>(block.data());
        for (int i = 0; i < block.size() / 8; ++i)
            words[i] = random();
        file.write(block.constData(), std::min<qint64>(block.size(), bytes - done));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    // These are decimal megabytes, matching the MB/s column: 200 gives 200,000,000 bytes.
    const qint64 bytes = megabytes * 1000 * 1000;
    QTemporaryDir dir;
    const QString source = dir.filePath("update.zip"), target = dir.filePath("staged/update.zip");
    writeRandomFile(source, bytes);

    struct Run
    {
        const char* name;
        double limit; // bytes per millisecond
    };
    // 50000 bytes per millisecond is the 50 MB/s of its name.
    const Run runs[] = {
        {"no limit", 0}, {"limit 50 MB/s", 50000}, {"limit 204800 B/ms (the loop's)", 204800}};
    // One connection per run, since the server's destructor at the end of main waits until that
    // many have been served.
    LoopbackServer server(source, int(std::size(runs)));
    std::printf("%lld MB over loopback, HTTPDownloader (libcurl)\n",
                static_cast<long long>(megabytes));
    std::printf("%-32s %10s %10s %16s\n", "run", "seconds", "MB/s", "peak RSS (MiB)");
    // Read before any download, so the last line shows how much of each row's peak was already
    // there.
    const long rssBefore = peakRssKiB();
    for (const Run& run : runs) {
        HTTPDownloader downloader;
        downloader.setUrl(QStringLiteral("http://127.0.0.1:%1/update.zip").arg(server.port()));
        downloader.setOutputFile(target);
        downloader.setConnectionType(HTTPDownloader::ConnectionType::NoProxy);
        downloader.setSpeedLimit(run.limit);
        QElapsedTimer clock;
        clock.start();
        // Only a result of 1 counts as success; anything else marks the row FAILED.
        const int result = downloader.download();
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf("%-32s %10.2f %10.1f %16.1f%s\n", run.name, seconds, bytes / 1e6 / seconds,
                    peakRssKiB() / 1024.0, result == 1 ? "" : "  FAILED");
    }
    QElapsedTimer clock;
    clock.start();
    // Digests the file left by the last run. Its speed is computed from the size the digest
    // reports rather than from the requested size.
    const FileDigest digest = FileDigest::ofFile(target);
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("%-32s %10.2f %10.1f %16.1f\n", "MD5 check of the zip", seconds,
                digest.size / 1e6 / seconds, peakRssKiB() / 1024.0);
    std::printf("peak RSS before the downloads: %.1f MiB\n", rssBefore / 1024.0);
    return 0;
}
