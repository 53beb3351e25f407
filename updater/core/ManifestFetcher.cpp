/*
 * Brings the staging folder's manifest up to date from the server. The new copy, and its signature
 * when a public key is set, are downloaded beside the current files under "_c" names, checked, and
 * only then renamed into place. Comparing bytes with the previous manifest decides whether the
 * staging folder is emptied first. Every failure returns 1 and leaves its reason in error_.
 */
#include "updater/core/ManifestFetcher.h"

#include "platform/PrivateFolder.h"
#include "updater/core/HTTPDownloader.h"
#include "updater/core/SignatureVerifier.h"
#include "updater/core/UpdateManifest.h"

#include <QDir>
#include <QFile>

namespace veldar {

namespace {

QByteArray contentOf(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// QFile::rename does not overwrite an existing file, so the target is removed first.
bool replaceFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::rename(from, to);
}

} // namespace

int ManifestFetcher::fetch(const QString& staging, const QString& url)
{
    error_.clear();
    if (url.isEmpty()) {
        error_ = QStringLiteral("no update address");
        return 1;
    }
    if (!ensurePrivateFolder(staging)) {
        error_ = QStringLiteral("cannot use the folder %1").arg(staging);
        return 1;
    }
    const QString current = staging + QStringLiteral("/updateInfo.xml");
    const QString fresh = staging + QStringLiteral("/updateInfo_c.xml");
    const QString signature = current + QStringLiteral(".sig");
    const QString freshSignature = fresh + QStringLiteral(".sig");
    const bool signedManifest = !publicKey_.isEmpty();

    // The new copy always lands beside the current one first, so that nothing unverified
    // ever sits under the name the other steps read.
    if (!download(url, fresh, UpdateManifest::kMaxBytes)) return 1;
    // The signature is fetched from the manifest's address plus ".sig". If that download or the
    // check fails, both fresh files are removed so no unverified copy stays.
    if (signedManifest &&
        (!download(url + QStringLiteral(".sig"), freshSignature, kMaxSignatureBytes) ||
         !verified(fresh, freshSignature))) {
        QFile::remove(fresh);
        QFile::remove(freshSignature);
        return 1;
    }

    bool haveCurrent = false, haveFresh = false;
    const QByteArray before = contentOf(current, &haveCurrent);
    const QByteArray after = contentOf(fresh, &haveFresh);
    // The bytes are the same, so the staged zips still belong to this version. They stay, and an
    // interrupted update resumes.
    if (haveCurrent && before == after) {
        QFile::remove(fresh);
    } else {
        // A changed manifest empties the folder, old manifest and signature included, sparing only
        // the two fresh files about to be renamed. With no current manifest nothing is emptied.
        if (haveCurrent)
            emptyFolderExcept(staging, {QStringLiteral("updateInfo_c.xml"),
                                        QStringLiteral("updateInfo_c.xml.sig")});
        if (!replaceFile(fresh, current)) {
            error_ = QStringLiteral("cannot write %1").arg(current);
            return 1;
        }
    }
    // The signature is renamed even when the manifest was unchanged, so the kept .sig always
    // matches the bytes just verified.
    if (signedManifest && !replaceFile(freshSignature, signature)) {
        error_ = QStringLiteral("cannot write %1").arg(signature);
        return 1;
    }
    return 0;
}

bool ManifestFetcher::download(const QString& url, const QString& target, int64_t maxBytes)
{
    HTTPDownloader downloader;
    downloader.setUrl(url);
    downloader.setOutputFile(target);
    downloader.setMaxBytes(maxBytes);
    downloader.setTimeLimit(kTimeLimitSeconds);
    if (setup_) setup_(downloader);
    // Only a result of 1 counts as success; anything else records the address and the downloader's
    // reason.
    if (downloader.download() == 1) return true;
    error_ = QStringLiteral("%1: %2").arg(url, downloader.errorString());
    return false;
}

bool ManifestFetcher::verified(const QString& manifest, const QString& signature)
{
    bool readManifest = false, readSignature = false;
    const QByteArray data = contentOf(manifest, &readManifest);
    const QByteArray sig = contentOf(signature, &readSignature);
    // An unreadable manifest or signature fails the same way as a bad signature.
    if (readManifest && readSignature && SignatureVerifier(publicKey_).verify(data, sig))
        return true;
    error_ = QStringLiteral("the signature of updateInfo.xml does not verify");
    return false;
}

void ManifestFetcher::emptyFolderExcept(const QString& folder, const QStringList& keep)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (keep.contains(entry.fileName())) continue;
        // A linked folder is removed as a link rather than recursed into. Hidden and system
        // entries are listed and removed too.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace veldar
