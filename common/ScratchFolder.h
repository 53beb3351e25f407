#pragma once

#include <QString>

namespace veldar {

/// The folder where intermediate files live: the parts of packages being written (pictures
/// stay in memory). Each process makes its own in the system temporary folder, named
/// "pdf_convert-" and a random suffix, readable by its user only: on a machine shared by several
/// users nobody can take the name first or plant a link where our files will be written, and
/// the window and the command line converting at once never overwrite each other's files. It is
/// removed when the process ends; removeAbandoned() removes those of processes that ended
/// abruptly. Thread-safe.
class ScratchFolder
{
public:
    /// The name every scratch folder starts with.
    static constexpr const char* kPrefix = "pdf_convert-";

    /// This process's folder, created on demand; ends with a separator. Empty when the
    /// temporary folder does not take a new folder: then nothing may be written, and
    /// problem() says why.
    static QString path();
    /// Why path() is empty, naming the folder it could not be made in; empty when it is not.
    static QString problem();
    /// Removes the scratch folders of this user's processes that no longer run. Returns how
    /// many it removed.
    static int removeAbandoned();
    /// Points path() at `folder` instead (tests stage into folders of their own); an empty
    /// name goes back to the process's folder.
    static void redirect(const QString& folder);
};

} // namespace veldar
