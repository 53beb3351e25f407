#pragma once

#include <QString>

namespace veldar {

/// Where a new output file or folder goes, split in two: `base`, a folder taken as given (the
/// user picked it; links on its way are theirs and are followed), and `relative`, the path
/// below it ("report.txt", "report_imgs/bgimg/bg00001.jpg"). Every folder named in `relative`
/// must be a real folder: one that turns out to be a link (planted by someone who can write the
/// base folder) is refused, never followed.
///
/// A plain path converts implicitly: its folder is the base, its name the relative part.
struct OutputPath
{
    QString base;
    QString relative;

    OutputPath() = default;
    OutputPath(const QString& filePath); // NOLINT(google-explicit-constructor): a plain path is one
    OutputPath(const char* filePath) : OutputPath(QString::fromUtf8(filePath)) {}
    OutputPath(QString baseFolder, QString relativePath);

    /// `name` inside this path (which names a folder).
    OutputPath child(const QString& name) const;
    /// The whole path, for messages and for reading the file back.
    QString filePath() const;
    QString fileName() const;
};

} // namespace veldar
