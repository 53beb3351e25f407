#pragma once

#include "common/PageRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

// Adjustments of a page's text lines before tables, bands and grids are formed. Each works
// on the list in place, on the conversion thread, and returns false when `cancel` was set
// (the list is then left part-way and the page is abandoned).

/// A span standing more than a few pixels higher or lower than the span that opened its
/// group (a superscript line, a form field beside a label) starts a new line; the new lines
/// are appended.
bool SplitLinesAtJumps(std::vector<TextLine>& lines,
                       const std::atomic<unsigned char>* cancel = nullptr);

/// Lines that cross the edge of a ruled cell are pushed out of the cell or pulled into it
/// when only a little of them crosses, and otherwise split between their spans at the edge.
bool CutLinesAtCells(std::vector<TextLine>& lines, const std::vector<RuledCell>& cells,
                     const std::atomic<unsigned char>* cancel = nullptr);

/// The same for single spans: pushed or pulled at the edge, or cut between their characters,
/// splitting the line there.
bool SplitLinesAtCells(std::vector<TextLine>& lines, const std::vector<RuledCell>& cells,
                       const std::atomic<unsigned char>* cancel = nullptr);

/// Lines whose rectangles overlap are separated: a small vertical overlap is shared between
/// them, a large one splits both at span boundaries into pieces side by side (appended).
bool SeparateOverlappingLines(std::vector<TextLine>& lines,
                              const std::atomic<unsigned char>* cancel = nullptr);

} // namespace veldar
