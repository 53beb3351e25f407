/*
 * Fetches one URL into one file with libcurl. download() applies the URL policy, then opens the
 * output file, either truncated or kept up to the resume offset. It builds an easy handle in
 * configure() and runs the transfer to its end on the calling thread. Body bytes reach the file
 * only through onBody(), which drops non-200/206 bodies, restarts the file when a server ignores
 * the range, enforces the byte limit and reports progress. Per-request state lives in a heap
 * Transfer that fail() or success deletes. Both libcurl callbacks poll the cancel flag.
 */
#include "updater/core/HTTPDownloader.h"

#include "updater/core/UrlPolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace veldar {

namespace {

// The program's name as servers see it.
constexpr char kUserAgent[] = "OstraUpdater";
// Redirects followed per request; one more makes curl fail with a too-many-redirects error.
constexpr long kMaxRedirects = 5;

void initCurlOnce()
{
    // curl_global_init must run once per process and is not thread-safe; call_once lets
    // constructors on any thread share one initialisation.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The schemes a challenge may be answered with, best first as curl picks them.
unsigned long curlSchemes(uint32_t scheme)
{
    // A known scheme allows only that scheme. 0 or any other value, AuthPassport included, offers
    // all four, and curl picks from the server's challenge.
    switch (scheme) {
    case HTTPDownloader::AuthBasic:
        return CURLAUTH_BASIC;
    case HTTPDownloader::AuthNTLM:
        return CURLAUTH_NTLM;
    case HTTPDownloader::AuthDigest:
        return CURLAUTH_DIGEST;
    case HTTPDownloader::AuthNegotiate:
        return CURLAUTH_NEGOTIATE;
    default:
        return CURLAUTH_NEGOTIATE | CURLAUTH_NTLM | CURLAUTH_DIGEST | CURLAUTH_BASIC;
    }
}

bool writeAll(int fd, const char* data, size_t size)
{
    // write() may store fewer bytes than asked, so this loops; EINTR retries, and any other error
    // fails the whole write.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Lets a cancel stop a transfer that is still connecting or waiting for data.
int onCurlProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes curl abort with CURLE_ABORTED_BY_CALLBACK. curl calls this even while
    // no data flows, so cancel() takes effect during connecting and stalls too.
    return static_cast<HTTPDownloader*>(self)->cancelled() ? 1 : 0;
}

} // namespace

// All state of one running request. Its destructor frees the header list and the easy handle and
// closes the descriptor, so one delete in fail() or at success releases everything.
struct HTTPDownloader::Transfer
{
    CURL* curl = nullptr;
    int fd = -1;
    // Set by the first body block of a 200/206 response, so the one-time setup in onBody() runs
    // once per request.
    bool bodyStarted = false;
    // Lets download() report a disk error instead of curl's generic write error.
    bool writeFailed = false;
    int64_t received = 0;
    int64_t alreadyThere = 0; ///< bytes of the file before this body (a resumed 206)
    // Content-Length of this response (for a 206, only the remaining part), or 0 when unknown.
    int64_t length = 0;
    curl_slist* headers = nullptr;
    // curl writes its detailed message here; the buffer lives as long as the handle that points to
    // it.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        if (headers) curl_slist_free_all(headers);
        if (curl) curl_easy_cleanup(curl);
        if (fd >= 0) ::close(fd);
    }
};

HTTPDownloader::HTTPDownloader()
{
    initCurlOnce();
}

HTTPDownloader::~HTTPDownloader() = default;

void HTTPDownloader::setServerCredentials(const QString& user, const QString& password)
{
    serverUser_ = user;
    serverPassword_ = password;
}

void HTTPDownloader::setProxyCredentials(const QString& user, const QString& password)
{
    proxyUser_ = user;
    proxyPassword_ = password;
}

void HTTPDownloader::setServerPreAuthentication(bool on, uint32_t scheme)
{
    serverPreAuth_ = on;
    serverScheme_ = scheme;
}

void HTTPDownloader::setProxyPreAuthentication(bool on, uint32_t scheme)
{
    proxyPreAuth_ = on;
    proxyScheme_ = scheme;
}

void HTTPDownloader::setTimeouts(int connectMs, int stallSeconds)
{
    connectTimeoutMs_ = connectMs;
    stallSeconds_ = stallSeconds;
}

int HTTPDownloader::fail(const QString& reason)
{
    error_ = reason;
    // The Transfer is deleted first so its descriptor is closed before the file is removed. The
    // removal also drops bytes kept from earlier attempts at a resumed file.
    delete transfer_;
    transfer_ = nullptr;
    QFile::remove(outputFile_);
    // 0 is download()'s failure value, so callers can write return fail(...).
    return 0;
}

bool HTTPDownloader::openOutput()
{
    const QFileInfo info(outputFile_);
    if (!QDir().mkpath(info.absolutePath())) return false;
    // The staged file must not be replaceable by other users between its check and its use.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    // A resume needs at least resumeOffset_ bytes on disk. For example, offset 1000 with a
    // 600-byte file starts over at 0, and the reset offset makes configure() ask for no range.
    const bool resume = resumeOffset_ > 0 && info.exists() && info.size() >= resumeOffset_;
    if (!resume) {
        flags |= O_TRUNC;
        resumeOffset_ = 0;
    }
    // 0600 only applies when the file is created; the fchmod below also narrows an existing file.
    transfer_->fd = ::open(QFile::encodeName(outputFile_).constData(), flags, 0600);
    if (transfer_->fd < 0) return false;
    if (::fchmod(transfer_->fd, 0600) != 0) return false;
    // A longer file is cut back to the offset so the response follows byte resumeOffset_-1
    // directly. For example, offset 1000 with a 1500-byte file keeps bytes 0 to 999.
    if (resume && (::ftruncate(transfer_->fd, resumeOffset_) != 0 ||
                   ::lseek(transfer_->fd, resumeOffset_, SEEK_SET) < 0))
        return false;
    return true;
}

bool HTTPDownloader::configure(void* handle)
{
    CURL* curl = static_cast<CURL*>(handle);
    const auto text = [](const QString& value) { return value.toUtf8(); };
    const QByteArray url = text(url_), referrer = text(referrer_), proxy = text(proxyServer_),
                     caFile = QFile::encodeName(caFile_);
    // curl copies every string option, so the temporaries above may go.
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // The first request may use http or https, but redirects may only lead to https.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl check that the certificate names the host; 1 in the line above
    // verifies the chain.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    // Keeps curl from using signals for timeouts, which matters when it runs outside the main
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
    if (!referrer_.isEmpty()) curl_easy_setopt(curl, CURLOPT_REFERER, referrer.constData());

    const QStringList types =
        acceptTypes_.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    const QByteArray accept = "Accept: " + types.join(QStringLiteral(", ")).toUtf8();
    transfer_->headers = curl_slist_append(transfer_->headers, accept.constData());
    // Always the server's current bytes, never a cache's.
    transfer_->headers = curl_slist_append(transfer_->headers, "Cache-Control: no-cache");
    transfer_->headers = curl_slist_append(transfer_->headers, "Pragma: no-cache");
    // curl keeps the list pointer rather than copying it, so the list stays owned by Transfer
    // until the transfer is destroyed.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transfer_->headers);

    // SystemProxy leaves curl's default, which reads the proxy environment variables. NoProxy sets
    // an empty proxy and "*" as the no-proxy list so those variables are overridden.
    switch (connectionType_) {
    case ConnectionType::SystemProxy:
        break;
    case ConnectionType::NoProxy:
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        break;
    case ConnectionType::NamedProxy:
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
        break;
    }
    if (!serverUser_.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, text(serverUser_).constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, text(serverPassword_).constData());
        // With pre-authentication off, 0 turns into all schemes, and curl waits for the 401 before
        // choosing one.
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, curlSchemes(serverPreAuth_ ? serverScheme_ : 0));
    }
    if (!proxyUser_.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, text(proxyUser_).constData());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, text(proxyPassword_).constData());
        curl_easy_setopt(curl, CURLOPT_PROXYAUTH, curlSchemes(proxyPreAuth_ ? proxyScheme_ : 0));
    }

    // Sends a Range from the offset; openOutput() has already zeroed the offset when the file
    // cannot be resumed.
    if (resumeOffset_ > 0)
        curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(resumeOffset_));
    // Bytes per millisecond times 1000 gives curl's bytes per second; for example, 2.5 becomes
    // 2500.
    if (speedLimit_ > 0)
        curl_easy_setopt(curl, CURLOPT_MAX_RECV_SPEED_LARGE, curl_off_t(speedLimit_ * 1000.0));
    // Kept between kMinReadSize and CURL_MAX_READ_SIZE, the largest buffer curl accepts.
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE,
                     long(std::clamp(readSize_, kMinReadSize, CURL_MAX_READ_SIZE)));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs_));
    // Together with the next line: a rate below 1 byte/s for stallSeconds_ seconds, that is no
    // byte at all for that long, aborts the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(stallSeconds_));
    // Seconds are converted to milliseconds; 0 leaves curl without a total timeout.
    if (timeLimitSeconds_ > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeLimitSeconds_) * 1000L);

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HTTPDownloader::onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onCurlProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // curl calls the progress function only when NOPROGRESS is cleared; without it a cancel would
    // be noticed only when body data arrives.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    return true;
}

int HTTPDownloader::download()
{
    // Results are reset so a reused downloader reports only this attempt.
    statusCode_ = 0;
    error_.clear();
    overLimit_ = false;
    delete transfer_;
    transfer_ = new Transfer;
    // A refusal also goes through fail(), so any file already at outputFile_ is removed.
    if (!UrlPolicy::allows(url_))
        return fail(QStringLiteral("refused: only https, or http to this machine"));
    if (!openOutput()) return fail(QStringLiteral("cannot write %1").arg(outputFile_));
    transfer_->curl = curl_easy_init();
    if (!transfer_->curl || !configure(transfer_->curl))
        return fail(QStringLiteral("cannot start a transfer"));

    const CURLcode code = curl_easy_perform(transfer_->curl);
    long status = 0;
    // Read even after a failure, so statusCode() can still show, for example, a 404 or 407; it
    // stays 0 when no response came.
    curl_easy_getinfo(transfer_->curl, CURLINFO_RESPONSE_CODE, &status);
    statusCode_ = uint32_t(status);
    // A cancel, an over-limit cut and a disk error all make curl return its own callback or write
    // error, so their specific causes are tested before curl's code.
    if (cancelled()) return fail(QStringLiteral("cancelled"));
    if (overLimit_)
        return fail(QStringLiteral("the file is larger than the %1 bytes expected").arg(maxBytes_));
    if (transfer_->writeFailed) return fail(QStringLiteral("cannot write %1").arg(outputFile_));
    if (code != CURLE_OK) {
        const QString detail = QString::fromUtf8(transfer_->errorBuffer);
        return fail(detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail);
    }
    // Without FAILONERROR, a 3xx, 4xx or 5xx response ends with CURLE_OK. onBody() dropped its
    // body, and this line turns it into a failure.
    if (status != 200 && status != 206) return fail(QStringLiteral("HTTP status %1").arg(status));
    // The data is forced to disk before success is reported, so a file reported complete survives
    // a crash.
    if (::fsync(transfer_->fd) != 0)
        return fail(QStringLiteral("cannot write %1").arg(outputFile_));
    delete transfer_;
    transfer_ = nullptr;
    return 1;
}

bool HTTPDownloader::exceedsLimit(int64_t fileBytes)
{
    // A negative limit means none. Equal is allowed: with limit 1000, a 1000-byte file passes and
    // a 1001-byte file is over.
    if (maxBytes_ < 0 || fileBytes <= maxBytes_) return false;
    // Remembered because curl only sees a 0 return from onBody(); download() then reports the
    // limit instead of curl's write error.
    overLimit_ = true;
    return true;
}

size_t HTTPDownloader::onBody(char* data, size_t size, size_t count, void* self)
{
    auto* downloader = static_cast<HTTPDownloader*>(self);
    Transfer& transfer = *downloader->transfer_;
    // curl passes size 1, so this is the block length.
    const size_t bytes = size * count;
    // Any return other than bytes makes curl stop with a write error; every abort here returns 0.
    if (downloader->cancelled()) return 0;
    long status = 0;
    // The status of the response now arriving: curl also delivers the bodies of redirects and
    // challenges through this callback.
    curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
    // Bodies of challenges, redirects and errors never reach the file.
    if (status != 200 && status != 206) return bytes;

    if (!transfer.bodyStarted) {
        transfer.bodyStarted = true;
        // A server that ignores the range sends the whole file: start the file over instead
        // of appending a second copy.
        if (status == 200 && downloader->resumeOffset_ > 0 &&
            (::ftruncate(transfer.fd, 0) != 0 || ::lseek(transfer.fd, 0, SEEK_SET) < 0)) {
            transfer.writeFailed = true;
            return 0;
        }
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // An unknown length (-1) becomes 0. That turns off per-block progress and leaves only the
        // per-write limit check.
        transfer.length = length > 0 ? int64_t(length) : 0;
        // After a 206 the file already holds the resumed bytes. For example, offset 4000 plus
        // Content-Length 6000 is checked as a 10000-byte file. A 200 replaces them, so it counts
        // from 0.
        transfer.alreadyThere = status == 206 ? downloader->resumeOffset_ : 0;
        if (downloader->exceedsLimit(transfer.alreadyThere + transfer.length)) return 0;
        if (downloader->progress_) downloader->progress_(0, transfer.length, false);
    }
    // Checked before every write: a body without a length, or longer than its length says,
    // never puts more than the limit on the disk.
    if (downloader->exceedsLimit(transfer.alreadyThere + transfer.received + int64_t(bytes)))
        return 0;
    if (!writeAll(transfer.fd, data, bytes)) {
        transfer.writeFailed = true;
        return 0;
    }
    transfer.received += int64_t(bytes);
    if (transfer.length > 0 && downloader->progress_)
        downloader->progress_(transfer.received, transfer.length, true);
    return bytes;
}

} // namespace veldar
