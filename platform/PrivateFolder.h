#pragma once

#include <QString>

namespace veldar {

/// Makes `path` (with its parents) a folder that only the current user can use, for files that
/// other users must neither read nor replace (logs and crash reports in the shared temporary
/// folder). Returns false when the folder cannot be created, is a symbolic link, or belongs
/// to someone else; the caller then writes nothing there.
bool ensurePrivateFolder(const QString& path);

/// This user's private folder in the system temporary folder ("<temp>/veldar-<user id>/"),
/// made with ensurePrivateFolder() on every call. Empty when it cannot be made private (another
/// user took the name, or planted a link there): the caller then writes nothing there.
QString userTempFolder();

/// The crash-report folder: "OstraCrash/" in userTempFolder(); empty when that is.
QString crashFolderPath();

} // namespace veldar
