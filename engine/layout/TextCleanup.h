#pragma once

#include "common/PageRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

/// Drops spans that hold only white space, then lines left without spans; re-bounds the rest.
void CleanWhiteSpace(std::vector<TextLine>& lines);

/// Resolves spans of different lines that cover each other: a copy inside another span goes
/// (and makes the other bold when shifted, as fake bold does), overlapping spans on one
/// baseline are cut or joined, and spans crossing from another line are trimmed. Spans within
/// one line are never compared. Lines of kind 1 are never the second of a pair.
void ResolveOverlaps(std::vector<TextLine>& lines,
                     const std::atomic<unsigned char>* cancel = nullptr);

} // namespace veldar
