#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"

#include <vector>

namespace veldar {

/// Gives a sheet the columns and rows of its tables rather than of its page.
///
/// The grid of a page has a column boundary wherever some line starts, so numbers set flush
/// right, a total a little wider than the values above it or a heading between two columns
/// each open columns of their own, and one column of the table is spread over several of the
/// sheet; likewise a label set a little higher than its values opens a row of its own. A
/// spreadsheet user needs one column per column of values and one row per row. Neighbouring
/// columns (rows) are therefore joined whenever no row (column) has a cell beginning in both
/// of them; a joined column (row) is as wide (high) as its parts together, so the cells still
/// lie over the page picture where the page shows them. A cell reaching over other cells'
/// columns (rows) stops before the next cell beginning in its rows (columns). Cells that hold
/// neither text nor a ruled box are dropped: they give the sheet nothing.
///
/// Cells with a ruled box begin where the box begins, so a ruled table keeps its columns and
/// rows.
class SheetGrid
{
public:
    /// Rewrites `grid` and `cells`: the parts of each ruled box first (RuledBoxCells), then
    /// columns, then rows. `ruled` are the boxes the cells' `ruledCell` indices name.
    static void join(GridResult& grid, std::vector<GridCell>& cells,
                     const std::vector<RuledCell>& ruled = {});

    /// The joined column (row) of each of `count` columns (rows), given the columns (rows)
    /// in which each row (column) begins a cell (`starts[i]` sorted). Exposed for tests.
    static std::vector<int> groups(int count, const std::vector<std::vector<int>>& starts);
};

} // namespace veldar
