#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace veldar {

class HTTPDownloader;

/// Fetches "updateInfo.xml" into the staging folder, at most UpdateManifest::kMaxBytes and
/// kTimeLimitSeconds. A manifest that differs from the one
/// already there empties the staging folder (its zips belong to another version); an equal
/// one keeps everything, so an interrupted update goes on where it stopped.
///
/// With a public key set, the manifest must come with "updateInfo.xml.sig" beside it on the
/// server, an Ed25519 signature of its bytes; a manifest that does not verify is not kept.
class ManifestFetcher
{
public:
    using DownloaderSetup = std::function<void(HTTPDownloader&)>;

    /// The longest a request for the manifest or its signature may take.
    static constexpr int kTimeLimitSeconds = 60;
    /// An Ed25519 signature is 64 bytes; anything much longer is not one.
    static constexpr int64_t kMaxSignatureBytes = 1024;

    /// Raw 32-byte key or PEM; empty = no signature required.
    void setPublicKey(const QByteArray& key) { publicKey_ = key; }
    /// Applied to every downloader after its defaults (certificates, time-outs, proxy).
    void setDownloaderSetup(DownloaderSetup setup) { setup_ = std::move(setup); }

    /// 0 when `staging` holds the current manifest, 1 on failure (see errorString()).
    int fetch(const QString& staging, const QString& url);
    const QString& errorString() const { return error_; }

private:
    bool download(const QString& url, const QString& target, int64_t maxBytes);
    bool verified(const QString& manifest, const QString& signature);
    static void emptyFolderExcept(const QString& folder, const QStringList& keep);

    QByteArray publicKey_;
    DownloaderSetup setup_;
    QString error_;
};

} // namespace veldar
