#pragma once

#include "common/LayoutRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

/// Divides the rectangle (left, top, right, bottom) by whitespace cuts into a grid whose cells
/// hold one text line each, using the ruled cells' edges as the preferred cuts.
///
/// Only the lines and ruled cells lying in the rectangle take part; GridCell::textIndex and
/// ::ruledCell index the lists as given. `cells` comes out sorted by row, then column, and
/// covers every grid position that holds text or a ruled cell; `grid` gets the column widths
/// and row heights. With no lines and no ruled cells the whole rectangle is one cell.
///
/// Returns false when `cancel` was set (the outputs are then incomplete). Runs on the
/// conversion thread; throws std::bad_alloc when memory runs out.
bool BuildGrid(int left, int top, int right, int bottom, const std::vector<TextLine>& lines,
               const std::vector<RuledCell>& ruledCells, GridResult& grid,
               std::vector<GridCell>& cells, const std::atomic<unsigned char>* cancel = nullptr);

} // namespace veldar
