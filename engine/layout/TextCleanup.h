#pragma once

#include "common/PageRecords.h"
#include "common/Units.h"

#include <atomic>
#include <vector>

namespace veldar {

/// Drops spans that hold only white space, then lines left without spans; re-bounds the rest.
void CleanWhiteSpace(std::vector<TextLine>& lines);

/// Resolves spans of different lines that cover each other: a copy inside another span goes
/// (and makes the other bold when shifted, as fake bold does), overlapping spans on one
/// baseline are cut or joined, and spans crossing from another line are trimmed. Spans within
/// one line are never compared. Lines of kind 1 are never the second of a pair. Columns of
/// vertical writing are compared only with each other, and only for copies. `dpi` is the
/// resolution of the lines' pixels.
void ResolveOverlaps(std::vector<TextLine>& lines,
                     const std::atomic<unsigned char>* cancel = nullptr,
                     float dpi = units::kPageDpi);

} // namespace veldar
