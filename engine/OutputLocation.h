#pragma once

#include <QString>

#include <optional>

namespace veldar {

/// How a format names its output: the suffix added to the source's base name, and whether the
/// output is a folder (of pictures or pages) rather than one file. A row of the registry of
/// formats; the engine gets it as data and knows no format.
struct OutputNaming
{
    QString suffix; ///< ".docx", "_imgs", "" (an HTML site's folder) ...
    bool folder = false;
};

/// Where a job's output goes, and the naming rule the window's queue and the command line
/// share: the source's base name with the format's suffix, and " (n)" added until the name is
/// free in the folder (report.docx, report (1).docx; report_imgs, report_imgs (1)).
struct OutputLocation
{
    QString path; ///< the output file, or the output folder for images and HTML
    QString name; ///< its last component

    /// The first free name for `sourcePath` in `folder` (which must exist). A name counts as
    /// taken by anything there, a link that leads nowhere included.
    static QString freeName(const QString& folder, const QString& sourcePath,
                            const OutputNaming& naming);

    /// Names the output in `folder` (which must exist) and, for a format whose output is a
    /// folder, creates that folder, new. Empty when it cannot be created.
    static std::optional<OutputLocation> prepare(const QString& folder, const QString& sourcePath,
                                                 const OutputNaming& naming);
};

} // namespace veldar
