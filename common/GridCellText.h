#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"

#include <vector>

namespace veldar {

/// The text lines a grid cell holds: its one line, or every line lying wholly inside it.
/// The pointers point into `lines`.
std::vector<const TextLine*> linesOfCell(const GridCell& cell, const std::vector<TextLine>& lines);

/// `lines` in reading order, a row at a time: lines that share most of their height stand side
/// by side (a number and its footnote mark, pieces of a line split at a jump), left to right.
std::vector<std::vector<const TextLine*>> readingRows(std::vector<const TextLine*> lines);

} // namespace veldar
