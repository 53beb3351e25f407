#include "epub/BookIdentifier.h"

#include <QCryptographicHash>
#include <QFile>

namespace veldar {

namespace {

// The name space of our books' identifiers (a random UUID, fixed once).
const QUuid kBookNamespace(QStringLiteral("{6f1d0c3e-8b52-4d7a-9a43-2e5b7c9d1f08}"));

// RFC 4122, 4.3: the first 16 bytes of the SHA-1 with the version and variant bits set.
QUuid fromDigest(QByteArray digest)
{
    digest.truncate(16);
    digest[6] = static_cast<char>((digest[6] & 0x0F) | 0x50);
    digest[8] = static_cast<char>((digest[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(digest);
}

} // namespace

QUuid bookUuidFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // What QUuid::createUuidV5 does, without holding the whole file in memory.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(kBookNamespace.toRfc4122());
    if (!hash.addData(&file)) return {};
    return fromDigest(hash.result());
}

QUuid bookUuidFromName(const QByteArray& name)
{
    return QUuid::createUuidV5(kBookNamespace, name);
}

} // namespace veldar
