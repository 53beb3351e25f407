/*
 * Computes the MD5 and byte count of a file or device block by block, and compares the result with
 * an expected hash and size taken from the manifest.
 */
#include "updater/core/FileDigest.h"

#include <QCryptographicHash>
#include <QFile>

namespace veldar {

namespace {
constexpr qint64 kBlockBytes = 256 * 1024;
}

FileDigest FileDigest::ofFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ofDevice(file);
}

FileDigest FileDigest::ofDevice(QIODevice& device)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    int64_t total = 0;
    for (;;) {
        const qint64 got = device.read(block.data(), block.size());
        // A read error gives an invalid digest (size -1) rather than a partial one, so matches()
        // then returns false.
        if (got < 0) return {};
        if (got == 0) break;
        hash.addData(block.constData(), int(got));
        total += got;
    }
    return {QString::fromLatin1(hash.result().toHex()), total};
}

bool FileDigest::matches(const QString& expectedMd5, int64_t expectedSize) const
{
    if (!valid()) return false;
    // Sizes beyond the manifest's 32-bit field read as 0; the MD5 still decides.
    if (expectedSize > 0 && expectedSize != size) return false;
    // Only the expected hash is trimmed; md5 is already lower-case hex without spaces.
    return md5.compare(expectedMd5.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace veldar
