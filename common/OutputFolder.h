#pragma once

#include "common/OutputPath.h"

#include <QString>

namespace veldar {

/// A folder that outputs are written into, held open: files are made in it through the handle,
/// so a folder renamed and replaced by a link after it was opened cannot redirect them.
///
/// The base of an OutputPath is opened as given; each folder of its relative part is opened
/// without following a link, and one that is a link (even a dangling one) or no folder is
/// refused. POSIX only. Move-only; used on one thread.
class OutputFolder
{
public:
    /// Opens the folder that holds `path`'s last component. With `makeMissing`, folders of the
    /// relative part that do not exist are made on the way.
    static OutputFolder holding(const OutputPath& path, bool makeMissing = false);
    /// Makes the folder `path` itself (and the folders on its way). An existing folder is
    /// refused when `mustBeNew`, and so is a link or a file of that name in any case.
    static OutputFolder make(const OutputPath& path, bool mustBeNew);

    /// Whether anything has the name `path`: a file, a folder or a link, even one that leads
    /// nowhere. Names are chosen by this, so that a planted link is never taken for free.
    static bool isTaken(const QString& path);

    OutputFolder() = default;
    ~OutputFolder();
    OutputFolder(OutputFolder&& other) noexcept;
    OutputFolder& operator=(OutputFolder&& other) noexcept;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    bool isOpen() const { return handle_ >= 0; }
    /// The folder's descriptor, for the *at() calls; -1 when it could not be opened.
    int handle() const { return handle_; }
    /// Why it could not be opened or made ("<path>: <reason>"); empty when it is open.
    const QString& errorString() const { return error_; }

private:
    OutputFolder(int handle, QString error) : handle_(handle), error_(std::move(error)) {}

    int handle_ = -1;
    QString error_;
};

} // namespace veldar
