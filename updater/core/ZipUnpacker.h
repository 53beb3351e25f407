#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QuaZip;

namespace veldar {

/// Unpacks an update zip into a folder: exactly the files the update declared, each at its
/// declared size. The whole zip is refused, before anything is written, when one of its
/// entries is not declared (a folder entry may stand for a declared file's folder), says it
/// has another size, would land outside the folder (an absolute name, a ".." step) or is a
/// symbolic link. An entry whose data run past its declared size is refused while it is
/// written, and every file this call wrote is removed again: a zip that lies in its headers
/// cannot fill the disk. Unpacked files are private to the user (0600, or 0700 when the zip
/// marks them executable); folders are 0700.
class ZipUnpacker
{
public:
    /// The files a zip must hold: inner name with "/" separators → size in bytes.
    using Contents = QMap<QString, qint64>;

    enum class Result
    {
        Unpacked, ///< at least one file came out
        Empty,    ///< the zip holds no file
        Refused,  ///< an entry is not as declared or would leave the folder; nothing written
        Failed    ///< unreadable zip, or a file that could not be written; nothing kept
    };

    Result unpack(const QString& zipPath, const QString& folder, const Contents& declared);
    /// The entry or file behind the last Refused or Failed result.
    const QString& problem() const { return problem_; }
    /// Why the last result was Refused or Failed, for logs and messages.
    const QString& reason() const { return reason_; }
    int filesWritten() const { return filesWritten_; }

private:
    Result check(QuaZip& zip, const Contents& declared);
    Result refuse(const QString& entry, const QString& why);
    Result undo(Result result);
    bool extractCurrent(QuaZip& zip, const QString& target, bool executable, qint64 maxBytes);

    QString problem_;
    QString reason_;
    int filesWritten_ = 0;
    QStringList written_; ///< files of this call, removed again when it fails
    bool overran_ = false;
};

} // namespace veldar
