/*
 * Tests HTTPDownloader against a local TestServer whose answers the tests steer by writing control
 * files beside the served file, such as file.bin.status, .drop, .stall, .length, .nolength, .drip
 * and proxy.auth. Every test goes through fetch(), which sets the URL, the output path out_ and
 * the timeouts, then calls download(). download() returns 1 for success and 0 for failure. After
 * each download the tests check four things: the status code, the headers the server recorded, the
 * bytes written, and that a failed download leaves no output file at all.
 */
#include "updater/core/HTTPDownloader.h"

#include "OpensslTool.h"
#include "TestServer.h"
#include "UpdateFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

// Each byte depends on its position, so bytes written at the wrong offset of a resumed download do
// not match. For example, i=1 gives 7 and i=251 gives (1757+1)&0xff = 222. The i/251 term keeps
// the data from repeating every 256 bytes.
QByteArray pattern(int size)
{
    // Uninitialized is enough here because the loop writes every byte.
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) & 0xff);
    return data;
}

} // namespace

class HTTPDownloaderTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        // Runs before each test. It serves the pattern as file.bin and gives missing.bin a status
        // control file, which the "not found" case expects to come back as 404.
        writeFile(serverRoot() + "/file.bin", content_);
        writeFile(serverRoot() + "/missing.bin.status", "404");
    }

    // The result is whatever download() returns, so 1 or 0 in the expectations below.
    int fetch(HTTPDownloader& downloader, const QString& url)
    {
        downloader.setUrl(url);
        downloader.setOutputFile(out_);
        // GivesUpOnAStalledServer repeats these steps by hand to pass 1 instead of 5 as the second
        // timeout argument.
        downloader.setTimeouts(5000, 5);
        return downloader.download();
    }

    // 300 * 1024 = 307200 bytes, so the file spans many read blocks and a resumed download still
    // has data left after offset 1000.
    const QByteArray content_ = pattern(300 * 1024);
    // The output sits in an "out" subfolder of the scratch area, and every case removes it or
    // rewrites it first.
    const QString out_ = scratch("out/file.bin");
};

TEST_F(HTTPDownloaderTest, AnswersOfTheServer)
{
    TestServer server(serverRoot());
    ASSERT_TRUE(server.running());
    // In ranges and authorizations, "-" marks a request that carried no such header. Each list has
    // one entry per request the case caused.
    struct Case
    {
        const char* name;
        QString path;
        int resumeFrom; ///< bytes of the file already present
        QString user;
        bool preAuthenticate;
        int result;
        uint32_t status;
        QStringList ranges;         ///< Range headers the server saw
        QStringList authorizations; ///< Authorization headers the server saw
    };
    // The header value the server must see once Basic credentials are used.
    const QString basic = "Basic dXNlcjpzZWNyZXQ=";
    const Case cases[] = {
        {"whole file", "/file.bin", 0, "", false, 1, 200, {"-"}, {"-"}},
        {"resumed", "/file.bin", 1000, "", false, 1, 206, {"bytes=1000-"}, {"-"}},
        {"range past the end",
         "/file.bin",
         int(content_.size()),
         "",
         false,
         0,
         416,
         {QStringLiteral("bytes=%1-").arg(content_.size())},
         {"-"}},
        {"not found", "/missing.bin", 0, "", false, 0, 404, {"-"}, {"-"}},
        {"login refused", "/auth/file.bin", 0, "", false, 0, 401, {"-"}, {"-"}},
        {"login after challenge",
         "/auth/file.bin",
         0,
         "user",
         false,
         1,
         200,
         {"-", "-"},
         {"-", basic}},
        {"login sent at once", "/auth/file.bin", 0, "user", true, 1, 200, {"-"}, {basic}},
    };
    // The same server serves every case, so results are told apart by request count rather than by
    // restarting it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(out_);
        // A resumed case first writes the first resumeFrom bytes, so the downloader appends the
        // remainder to a real partial file.
        if (c.resumeFrom > 0) writeFile(out_, content_.left(c.resumeFrom));
        // Remembers how many requests came before this case, so that mid(before) below keeps only
        // this case's own requests.
        const int before = int(server.requests().size());
        HTTPDownloader downloader;
        downloader.setResumeOffset(c.resumeFrom);
        if (!c.user.isEmpty()) {
            downloader.setServerCredentials(c.user, "secret");
            // With pre-authentication the Basic header goes on the first request. Without it, the
            // "login after challenge" case expects one request with no header, answered 401, then
            // a second request carrying it.
            downloader.setServerPreAuthentication(
                c.preAuthenticate, c.preAuthenticate ? uint32_t(HTTPDownloader::AuthBasic) : 0u);
        }
        EXPECT_EQ(fetch(downloader, server.url(c.path)), c.result);
        EXPECT_EQ(downloader.statusCode(), c.status);
        const QList<TestServer::Request> seen = server.requests().mid(before);
        QStringList ranges, authorizations;
        for (const auto& request : seen) {
            ranges << request.range;
            authorizations << request.authorization;
        }
        EXPECT_EQ(ranges, c.ranges);
        EXPECT_EQ(authorizations, c.authorizations);
        // On failure even the partial file written for a resumed case must be gone. The "range
        // past the end" case shows this: the whole file was already present, the server answered
        // 416, and the result is 0.
        if (c.result == 1) {
            EXPECT_EQ(readFile(out_), content_);
            EXPECT_TRUE(privateToOwner(out_));
        } else {
            EXPECT_FALSE(QFileInfo::exists(out_)) << "a failed download leaves no file";
        }
    }
}

// The progress callback receives (received, total, started). The first call reports 0 of the total
// before anything has started, and the last call reports the whole size with started set.
TEST_F(HTTPDownloaderTest, ReportsProgressAndStopsOnCancel)
{
    TestServer server(serverRoot());
    HTTPDownloader downloader;
    QList<std::tuple<int64_t, int64_t, bool>> calls;
    downloader.setReadSize(1024); // raised to the minimum block
    downloader.setProgressCallback([&](int64_t received, int64_t total, bool started) {
        calls.append({received, total, started});
    });
    ASSERT_EQ(fetch(downloader, server.url("/file.bin")), 1);
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls.first(), std::make_tuple(int64_t(0), int64_t(content_.size()), false));
    EXPECT_EQ(calls.last(),
              std::make_tuple(int64_t(content_.size()), int64_t(content_.size()), true));

    // Cancelling from inside the callback, on the first call that reports started, must stop
    // download() with result 0 and remove the output.
    HTTPDownloader cancelled;
    cancelled.setProgressCallback([&](int64_t, int64_t, bool started) {
        if (started) cancelled.cancel();
    });
    EXPECT_EQ(fetch(cancelled, server.url("/file.bin")), 0);
    EXPECT_TRUE(cancelled.cancelled());
    EXPECT_FALSE(QFileInfo::exists(out_));
}

TEST_F(HTTPDownloaderTest, DroppedConnectionFailsWithTheStatusReceived)
{
    // The .drop control file makes the server cut the connection during the body. The 200 status
    // already received is still reported, yet the result is 0 and no file is kept.
    writeFile(serverRoot() + "/file.bin.drop", "1");
    TestServer server(serverRoot());
    HTTPDownloader downloader;
    EXPECT_EQ(fetch(downloader, server.url("/file.bin")), 0);
    EXPECT_EQ(downloader.statusCode(), 200u);
    EXPECT_FALSE(QFileInfo::exists(out_));
}

// Each of these URLs must be refused before any connection is made. That is why statusCode() stays
// 0 and the server, whose port every URL reuses, records no request at all.
TEST_F(HTTPDownloaderTest, PlainHttpOnlyToLoopback)
{
    TestServer server(serverRoot());
    const QString port = QString::number(QUrl(server.url("/")).port());
    const QString refused[] = {
        "http://192.0.2.1:" + port + "/file.bin", // never contacted: refused up front
        "http://localhost:" + port + "/file.bin", // a name, not a loopback address
        "ftp://127.0.0.1:" + port + "/file.bin",
        "file://" + serverRoot() + "/file.bin",
        "not a url",
    };
    for (const QString& url : refused) {
        HTTPDownloader downloader;
        EXPECT_EQ(fetch(downloader, url), 0) << url.toStdString();
        EXPECT_EQ(downloader.statusCode(), 0u);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(HTTPDownloaderTest, HttpsChecksCertificateAndHostName)
{
    const QString good = scratch("tls-good"), wrongName = scratch("tls-other");
    QDir().mkpath(good);
    QDir().mkpath(wrongName);
    ASSERT_TRUE(makeSelfSignedCertificate(good, "IP:127.0.0.1"));
    ASSERT_TRUE(makeSelfSignedCertificate(wrongName, "DNS:updates.example"));
    {
        // This scope ends the first server before the second server starts.
        TestServer server(serverRoot(), certificateIn(good), keyIn(good));
        ASSERT_TRUE(server.running());
        HTTPDownloader trusted;
        trusted.setCaFile(certificateIn(good));
        EXPECT_EQ(fetch(trusted, server.url("/file.bin")), 1)
            << trusted.errorString().toStdString();
        EXPECT_EQ(readFile(out_), content_);
        // Without setCaFile the self-signed certificate has no trusted issuer, so the download
        // fails.
        HTTPDownloader unknownIssuer;
        EXPECT_EQ(fetch(unknownIssuer, server.url("/file.bin")), 0);
    }
    TestServer server(serverRoot(), certificateIn(wrongName), keyIn(wrongName));
    HTTPDownloader otherHost;
    otherHost.setCaFile(certificateIn(wrongName));
    EXPECT_EQ(fetch(otherHost, server.url("/file.bin")), 0);
    EXPECT_FALSE(QFileInfo::exists(out_));
}

// A single TestServer acts as the proxy. requestedPaths() shows the absolute URL for requests sent
// through it and "/file.bin" for direct ones, which tells the test which route each request took.
TEST_F(HTTPDownloaderTest, ProxyModes)
{
    TestServer proxy(serverRoot());
    const QString direct = proxy.url("/file.bin");
    const QString unreachable = "http://127.0.0.1:9/file.bin"; // reached only through the proxy
    struct Case
    {
        const char* name;
        HTTPDownloader::ConnectionType type;
        QString url;
        bool proxyLogin; ///< the proxy asks for a login
        QString user;
        int result;
        uint32_t status;
    };
    using Type = HTTPDownloader::ConnectionType;
    const Case cases[] = {
        {"named proxy", Type::NamedProxy, unreachable, false, "", 1, 200},
        {"proxy login refused", Type::NamedProxy, unreachable, true, "", 0, 407},
        {"proxy login", Type::NamedProxy, unreachable, true, "user", 1, 200},
        {"system proxy from the environment", Type::SystemProxy, unreachable, false, "", 1, 200},
        {"no proxy ignores the environment", Type::NoProxy, direct, true, "", 1, 200},
    };
    // The SystemProxy case must pick the proxy up from this variable. The NoProxy case proves the
    // variable is ignored: it goes direct while proxy.auth is present and still gets 200.
    qputenv("http_proxy", proxy.url("").toUtf8());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // proxy.auth makes the proxy demand a login. Without credentials that gives 407 and result
        // 0.
        if (c.proxyLogin)
            writeFile(serverRoot() + "/proxy.auth", "");
        else
            QFile::remove(serverRoot() + "/proxy.auth");
        const int before = int(proxy.requests().size());
        HTTPDownloader downloader;
        downloader.setConnectionType(c.type);
        // Every case sets the named proxy, so NoProxy must ignore this setting as well as the
        // environment.
        downloader.setProxyServer(proxy.url(""));
        if (!c.user.isEmpty()) downloader.setProxyCredentials(c.user, "secret");
        EXPECT_EQ(fetch(downloader, c.url), c.result);
        EXPECT_EQ(downloader.statusCode(), c.status);
        const QStringList paths = proxy.requestedPaths().mid(before);
        ASSERT_FALSE(paths.isEmpty());
        EXPECT_EQ(paths.last(), c.type == Type::NoProxy ? "/file.bin" : unreachable);
    }
    qunsetenv("http_proxy");
}

// The .stall control file makes the server stop sending. With the second timeout argument at 1,
// download() must give up with 0 and leave no file.
TEST_F(HTTPDownloaderTest, GivesUpOnAStalledServer)
{
    writeFile(serverRoot() + "/file.bin.stall", "");
    TestServer server(serverRoot());
    HTTPDownloader downloader;
    downloader.setUrl(server.url("/file.bin"));
    downloader.setOutputFile(out_);
    downloader.setTimeouts(5000, 1);
    EXPECT_EQ(downloader.download(), 0);
    EXPECT_FALSE(QFileInfo::exists(out_));
}

// A hostile server: more bytes than the file may have (announced, or streamed without a
// length), or a byte now and then for ever. Each ends within its bound with nothing kept.
TEST_F(HTTPDownloaderTest, HoldsEveryResponseToItsSizeAndTimeLimits)
{
    // The size bound covers the whole file, including a part already present. "Resumed part
    // counts" sets the limit one byte below 307200, so 1000 present bytes plus the remainder goes
    // one byte over. "Resumed up to the limit" uses exactly 307200 and succeeds.
    const int size = int(content_.size());
    struct Case
    {
        const char* name;
        const char* control; ///< control file beside file.bin, "" none
        QByteArray value;    ///< its content
        int64_t maxBytes;    ///< -1 none
        int resumeFrom;      ///< bytes already present
        int result;
        bool overLimit;
        int64_t mostMs; ///< the download ends within this
    };
    const Case cases[] = {
        {"exactly the limit", "", "", size, 0, 1, false, 5000},
        {"resumed up to the limit", "", "", size, 1000, 1, false, 5000},
        {"announces more than the limit", "", "", 142, 0, 0, true, 5000},
        {"announces 10 GB", "length", "10737418240", size, 0, 0, true, 5000},
        {"no length, streams past the limit", "nolength", "1", 142, 0, 0, true, 5000},
        {"resumed part counts", "", "", size - 1, 1000, 0, true, 5000},
        {"drips two bytes a second", "drip", "2", -1, 0, 0, false, 6000},
    };
    TestServer server(serverRoot());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears every control file from the previous case so that only this case's file steers
        // the server.
        for (const char* control : {"length", "nolength", "drip"})
            QFile::remove(serverRoot() + "/file.bin." + control);
        if (*c.control) writeFile(serverRoot() + "/file.bin." + c.control, c.value);
        QFile::remove(out_);
        if (c.resumeFrom > 0) writeFile(out_, content_.left(c.resumeFrom));
        HTTPDownloader downloader;
        downloader.setResumeOffset(c.resumeFrom);
        downloader.setMaxBytes(c.maxBytes);
        // The drip case never goes over a size limit, so only this time limit ends it. mostMs for
        // that case is 6000 rather than 5000.
        downloader.setTimeLimit(2);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(fetch(downloader, server.url("/file.bin")), c.result)
            << downloader.errorString().toStdString();
        EXPECT_LT(clock.elapsed(), c.mostMs);
        // Hitting the time limit does not count as over the limit: overLimit() is true only for
        // the size cases.
        EXPECT_EQ(downloader.overLimit(), c.overLimit);
        EXPECT_EQ(QFileInfo::exists(out_), c.result == 1);
        if (c.result == 1) {
            EXPECT_EQ(readFile(out_), content_);
        }
    }
}
