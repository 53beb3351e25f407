#pragma once

#include <QString>

#include <cstdint>

class QIODevice;

namespace veldar {

/// The MD5 (lower-case hexadecimal) and size of a file's whole content, read in blocks so
/// that a file of any size costs the same memory.
struct FileDigest
{
    QString md5;
    int64_t size = -1; ///< -1 when the file could not be read

    static FileDigest ofFile(const QString& path);
    /// Reads `device` from its current position to its end.
    static FileDigest ofDevice(QIODevice& device);

    bool valid() const { return size >= 0; }
    /// True when the digest matches `expectedMd5` (compared case-insensitively) and, unless
    /// `expectedSize` is 0 or less (unknown), `expectedSize`.
    bool matches(const QString& expectedMd5, int64_t expectedSize) const;
};

} // namespace veldar
