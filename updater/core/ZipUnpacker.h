#pragma once

#include <QString>

class QuaZip;

namespace veldar {

/// Unpacks an update zip into a folder. The whole zip is refused, before anything is
/// written, when one of its entries would land outside the folder: an absolute name, a ".."
/// step or a symbolic link. Unpacked files are private to the user (0600, or 0700 when the
/// zip marks them executable); folders are 0700.
class ZipUnpacker
{
public:
    enum class Result
    {
        Unpacked, ///< at least one file came out
        Empty,    ///< the zip holds no file
        Refused,  ///< an entry would leave the folder; nothing written
        Failed    ///< unreadable zip, or a file that could not be written
    };

    Result unpack(const QString& zipPath, const QString& folder);
    /// The entry or file behind the last Refused or Failed result.
    const QString& problem() const { return problem_; }
    int filesWritten() const { return filesWritten_; }

private:
    bool extractCurrent(QuaZip& zip, const QString& target, bool executable);

    QString problem_;
    int filesWritten_ = 0;
};

} // namespace veldar
