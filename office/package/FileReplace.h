#pragma once

#include <QString>

namespace veldar {

/// Moves `source` over `target` in one step (the same folder, so a rename): readers see
/// either the old or the new file, never none. False, with both left as they were, when the
/// target cannot be replaced.
bool replaceFile(const QString& source, const QString& target);

} // namespace veldar
