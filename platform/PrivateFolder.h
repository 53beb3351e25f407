#pragma once

#include <QString>

namespace veldar {

/// Makes `path` (with its parents) a folder that only the current user can use, for files that
/// other users must neither read nor replace (logs and crash reports in the shared temporary
/// folder). Returns false when the folder cannot be created, is a symbolic link, or belongs
/// to someone else; the caller then writes nothing there.
bool ensurePrivateFolder(const QString& path);

} // namespace veldar
