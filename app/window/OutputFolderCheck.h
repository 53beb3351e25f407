#pragma once

#include <QString>

namespace veldar {

/// Tells before a queue starts whether its outputs can be written where they go.
class OutputFolderCheck
{
public:
    /// True when a new file can be created in `folder`, closed and removed again. A folder
    /// that does not exist yet is judged by the nearest existing folder above it, where it
    /// would be created. Never touches a file that exists: the probe has a name of its own.
    static bool writable(const QString& folder);
};

} // namespace veldar
