#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

namespace veldar {

/// Fetches one URL into one local file, optionally resuming at a byte offset.
///
/// Only "https:" (certificates and host names checked) and "http:" to a loopback address are
/// fetched (UrlPolicy). The port is the URL's own. The output file is private to the user.
/// A failed or cancelled download deletes the output file.
///
/// Configure on one thread, then download() on any one thread; cancel() may be called from
/// another thread while download() runs.
class HTTPDownloader
{
public:
    /// (bytes received by this request, total bytes of this response or 0, started). Called
    /// on the downloading thread: with started false once before the body, then after every
    /// block when the length is known.
    using ProgressCallback = std::function<void(int64_t received, int64_t total, bool started)>;

    enum class ConnectionType
    {
        SystemProxy = 0, ///< the proxy the environment names (http_proxy, https_proxy, no_proxy)
        NoProxy = 1,
        NamedProxy = 2
    };

    /// Authentication schemes, with the values the manifest's tools use for them.
    enum AuthScheme : uint32_t
    {
        AuthBasic = 1,
        AuthNTLM = 2,
        AuthPassport = 4, ///< not offered by this platform; never chosen
        AuthDigest = 8,
        AuthNegotiate = 16
    };

    /// Bytes per read and write; smaller values only cost speed.
    static constexpr int kMinReadSize = 64 * 1024;

    HTTPDownloader();
    ~HTTPDownloader();
    HTTPDownloader(const HTTPDownloader&) = delete;
    HTTPDownloader& operator=(const HTTPDownloader&) = delete;

    void setUrl(const QString& url) { url_ = url; }
    const QString& url() const { return url_; }
    void setOutputFile(const QString& path) { outputFile_ = path; }
    const QString& outputFile() const { return outputFile_; }
    /// Bytes already in the output file; the request asks for the rest.
    void setResumeOffset(int64_t offset) { resumeOffset_ = offset; }
    void setConnectionType(ConnectionType type) { connectionType_ = type; }
    void setProxyServer(const QString& server) { proxyServer_ = server; }
    /// Credentials for a 401 (server) or 407 (proxy) challenge. With pre-authentication on
    /// and a scheme set, they go with the first request.
    void setServerCredentials(const QString& user, const QString& password);
    void setProxyCredentials(const QString& user, const QString& password);
    void setServerPreAuthentication(bool on, uint32_t scheme);
    void setProxyPreAuthentication(bool on, uint32_t scheme);
    void setReferrer(const QString& referrer) { referrer_ = referrer; }
    /// Media types separated by "," or ";" (default "*/*").
    void setAcceptTypes(const QString& types) { acceptTypes_ = types; }
    /// Bytes per millisecond; 0 = unlimited.
    void setSpeedLimit(double bytesPerMs) { speedLimit_ = bytesPerMs; }
    /// Raised to kMinReadSize when smaller.
    void setReadSize(int bytes) { readSize_ = bytes; }
    void setProgressCallback(ProgressCallback callback) { progress_ = std::move(callback); }
    /// Certificates to trust instead of the system's (a private update server, tests).
    void setCaFile(const QString& path) { caFile_ = path; }
    /// Give up when no connection is made within `connectMs`, or when no byte arrives for
    /// `stallSeconds`.
    void setTimeouts(int connectMs, int stallSeconds);
    /// Give up when the whole request takes longer than `seconds` (0 = no limit): a server
    /// that sends a byte now and then never stalls, yet must not keep the updater for ever.
    void setTimeLimit(int seconds) { timeLimitSeconds_ = seconds; }
    /// The most bytes the complete file may have (the resumed part included); -1 = no limit.
    /// A response that announces more is refused before its body, and one that sends more
    /// is cut off at the limit; either fails with overLimit().
    void setMaxBytes(int64_t bytes) { maxBytes_ = bytes; }

    /// 1 on success (status 200 or 206 and the whole body stored), 0 on failure or cancel.
    int download();
    /// Safe from any thread.
    void cancel() { cancelled_ = 1; }
    bool cancelled() const { return cancelled_ != 0; }
    /// The HTTP status of the last response; 0 when none arrived.
    uint32_t statusCode() const { return statusCode_; }
    /// Why the last download failed, for logs and messages; never holds credentials.
    const QString& errorString() const { return error_; }
    /// True when the last download failed because the file would pass setMaxBytes().
    bool overLimit() const { return overLimit_; }

private:
    struct Transfer;
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    int fail(const QString& reason);
    bool openOutput();
    bool configure(void* curl);
    /// Marks the download as over its limit when a file of `fileBytes` would be.
    bool exceedsLimit(int64_t fileBytes);

    QString url_;
    QString outputFile_;
    int64_t resumeOffset_ = 0;
    ConnectionType connectionType_ = ConnectionType::SystemProxy;
    QString proxyServer_;
    QString serverUser_, serverPassword_;
    QString proxyUser_, proxyPassword_;
    bool serverPreAuth_ = true, proxyPreAuth_ = true;
    uint32_t serverScheme_ = 0, proxyScheme_ = 0;
    QString referrer_;
    QString acceptTypes_ = QStringLiteral("*/*");
    double speedLimit_ = 0;
    int readSize_ = kMinReadSize;
    ProgressCallback progress_;
    QString caFile_;
    int connectTimeoutMs_ = 30000;
    int stallSeconds_ = 60;
    int timeLimitSeconds_ = 0;
    int64_t maxBytes_ = -1;
    bool overLimit_ = false;

    std::atomic<int> cancelled_{0};
    uint32_t statusCode_ = 0;
    QString error_;
    Transfer* transfer_ = nullptr; ///< state of the running download, owned by download()
};

} // namespace veldar
