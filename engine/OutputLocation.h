#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace veldar {

/// Where a job's output goes, and the naming rule the window's queue and the command line
/// share: the source's base name with the format's suffix, and " (n)" added until the name is
/// free in the folder (report.docx, report (1).docx; report_imgs, report_imgs (1)).
struct OutputLocation
{
    QString path; ///< the output file, or the output folder for images and HTML
    QString name; ///< its last component

    /// ".docx", ".xlsx", "_imgs", ".pptx", "" (HTML), ".epub" or ".txt".
    static QString suffixForMode(uint8_t mode);
    /// Images and HTML produce a folder of pictures or pages; the other modes one file.
    static bool producesFolder(uint8_t mode);

    /// The first free name for `sourcePath` in `folder` (which must exist). A name counts as
    /// taken by anything there, a link that leads nowhere included.
    static QString freeName(const QString& folder, const QString& sourcePath, uint8_t mode);

    /// Names the output in `folder` (which must exist) and, for the folder modes, creates the
    /// output folder, new. Empty when that folder cannot be created.
    static std::optional<OutputLocation> prepare(const QString& folder, const QString& sourcePath,
                                                 uint8_t mode);
};

} // namespace veldar
