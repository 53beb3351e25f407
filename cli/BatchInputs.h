#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace veldar::cli {

/// One file of a batch and where its output goes below the -o folder.
struct BatchInput
{
    QString path;
    /// The file's folder relative to the folder named on the command line ("" for files
    /// named themselves), so that -o DIR mirrors the tree that was given.
    QString subfolder;
};

/// Expands the command line's inputs into files: a file stays as given (a missing one too,
/// so that its conversion reports it); a folder, with `recursive`, gives the files of the
/// kind the format reads (PDF, or pictures for `images`) inside it and its subfolders,
/// sorted by path. Without `recursive` a folder is an error, added to `errors`.
std::vector<BatchInput> collectBatchInputs(const QStringList& inputs, bool recursive, bool images,
                                           QStringList& errors);

} // namespace veldar::cli
