#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace veldar {

/// A picture file written under a hidden temporary name in its destination folder and moved to its
/// real name only once it is complete, so that a failed or interrupted write never leaves a
/// truncated file under that name, nor destroys the file it was to replace.
///
/// Encoders either write through stream() or open the staging file by name with their own
/// library (and close it before commit()). Used on one thread.
class StagedFile
{
public:
    /// Creates the empty staging file beside `path`. Throws MuError "File Open Error : <path>"
    /// when the folder does not take it (missing, not a folder, no permission).
    explicit StagedFile(const QString& path);
    /// Removes the staging file unless commit() moved it into place. Never throws.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    /// The staging file's name in the file system's encoding.
    const char* stagingName() const { return staging_.constData(); }
    const QString& path() const { return path_; }
    /// The staging file opened for binary writing (on the first call); commit() closes it.
    /// Throws MuError "File Open Error : <path>" when it cannot be opened.
    std::FILE* stream();

    /// Closes the stream, if any, and moves the finished file to `path`, replacing what was
    /// there. Throws MuError "cannot save image: <path>" when a write or the move failed.
    void commit();
    /// Throws MuError "cannot save image: <path>" (with `detail` appended when given):
    /// for encoders whose library reported a failure while writing.
    [[noreturn]] void fail(const char* detail = nullptr) const;

private:
    QString path_;
    QByteArray staging_;
    std::FILE* stream_ = nullptr;
    bool committed_ = false;
};

} // namespace veldar
