#pragma once

#include "common/OutputPath.h"
#include "common/StagedOutput.h"

#include <QString>

#include <cstdio>

namespace veldar {

/// A picture file staged by StagedOutput (a new file under a random name, moved to its real
/// name once complete), with the encoders' errors: they throw MuError.
///
/// Encoders write through stream() or hand handle() to their library (which must not close
/// it). Used on one thread.
class StagedFile
{
public:
    /// Creates the empty staging file beside `path`. Throws MuError "File Open Error : <path>"
    /// when the folder does not take it (missing, not a folder, a link, no permission).
    explicit StagedFile(const OutputPath& path);

    const QString& path() const { return path_; }
    /// The staging file's descriptor.
    int handle() const { return output_.handle(); }
    /// The staging file as a binary C stream. Throws MuError "File Open Error : <path>" when
    /// it cannot be had.
    std::FILE* stream();

    /// Flushes what was written and moves the finished file to its real name, replacing what
    /// was there. Throws MuError "cannot save image: <path>" when a write or the move failed.
    void commit();
    /// Throws MuError "cannot save image: <path>" (with `detail` appended when given):
    /// for encoders whose library reported a failure while writing.
    [[noreturn]] void fail(const char* detail = nullptr) const;

private:
    QString path_;
    StagedOutput output_;
};

} // namespace veldar
