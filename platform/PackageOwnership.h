#pragma once

#include <QString>

namespace veldar {

/// Whether the system's package manager owns `path`: its records list the file or folder as
/// installed by some package (`dpkg-query -S`). What a package installed is changed by the
/// package manager alone, whoever else may be able to write there (root can write anywhere).
///
/// False when the path is no package's, or when there is no package manager to ask. Blocks
/// for at most a few seconds; safe from any thread.
bool ownedByPackageManager(const QString& path);

} // namespace veldar
