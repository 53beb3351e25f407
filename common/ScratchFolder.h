#pragma once

#include <QString>

namespace veldar {

/// The folder where intermediate files live: extracted pictures, page backgrounds, the parts
/// of packages being written. Each process has its own under "pdf_convert" in the system
/// temporary folder, so the window and the command line converting at once never overwrite
/// each other's files; it is removed when the process ends. Thread-safe.
class ScratchFolder
{
public:
    /// This process's folder, created on demand; ends with a separator.
    static QString path();
    /// The folder that holds every process's own ("<temp>/pdf_convert").
    static QString parentPath();
    /// Points path() at `folder` instead (tests stage into folders of their own); an empty
    /// name goes back to the process's folder.
    static void redirect(const QString& folder);
};

} // namespace veldar
