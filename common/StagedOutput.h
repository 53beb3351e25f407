#pragma once

#include "common/OutputFolder.h"
#include "common/OutputPath.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdio>
#include <memory>

class QFile;

namespace veldar {

/// An output file written under a random name of its own in its destination folder and moved
/// to its real name only once it is complete.
///
/// The staging file is created new (O_CREAT|O_EXCL|O_NOFOLLOW): nothing that someone else put
/// in the folder beforehand, a link included, is ever written through. commit() renames it over
/// the final name, which replaces whatever has that name (a link is replaced as a link, its
/// target left alone). Until then the final name is not touched, so a failed or interrupted
/// write leaves what was there; the destructor removes an uncommitted staging file.
///
/// Write through exactly one of device(), stream() or handle(). Used on one thread.
class StagedOutput
{
public:
    /// Opens the destination folder (see OutputFolder) and creates the staging file in it;
    /// isOpen() tells whether that worked.
    explicit StagedOutput(const OutputPath& path);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    bool isOpen() const { return handle_ >= 0; }
    /// Why opening, writing or committing failed.
    const QString& errorString() const { return error_; }
    const OutputPath& path() const { return path_; }

    /// The staging file's descriptor, for libraries that write to one (they must not close it).
    int handle() const { return handle_; }
    /// The staging file as a device (made on the first call); null when not open.
    QIODevice* device();
    /// The staging file as a C stream (made on the first call); null when not open.
    std::FILE* stream();
    /// Bytes written so far (what reached the file: after a flush of the device or stream).
    qint64 size() const;

    /// Flushes and closes the file and moves it to its final name. False, with the final name
    /// untouched and the staging file gone, when a write, the close or the move failed.
    bool commit();
    /// Removes the staging file; the final name stays as it was.
    void discard();

private:
    bool flushWriters();
    void closeWriters();
    void fail(const QString& why);

    OutputPath path_;
    OutputFolder folder_;
    QByteArray stagingName_;
    int handle_ = -1;
    std::unique_ptr<QFile> device_;
    std::FILE* stream_ = nullptr;
    QString error_;
};

} // namespace veldar
