#pragma once

#include "engine/layout/LayoutRecords.h"

#include <vector>

namespace veldar {

/// Gives a sheet the columns of its tables rather than of its page.
///
/// The grid of a page has a column boundary wherever some line starts, so numbers set flush
/// right, a total a little wider than the values above it or a heading between two columns
/// each open columns of their own, and one column of the table is spread over several of the
/// sheet. A spreadsheet user needs one column per column of values. Neighbouring columns are
/// therefore joined whenever no row has a cell beginning in both of them; the joined column is
/// as wide as its parts together, so the cells still lie over the page picture where the page
/// shows them. A cell reaching over other cells' columns stops before the next cell that
/// begins in its rows. Cells that hold neither text nor a ruled box are dropped: they give the
/// sheet nothing.
///
/// Cells with a ruled box begin where the box begins, so the columns of a ruled table stay
/// those of its rules.
class SheetColumns
{
public:
    /// Rewrites `grid` and `cells` (sorted by row, then column, as BuildGrid gives them).
    static void join(GridResult& grid, std::vector<GridCell>& cells);

    /// The joined column of every column of `grid`, given which columns each row begins a
    /// cell in (`starts[row]` sorted). Exposed for tests.
    static std::vector<int> columnGroups(int columnCount,
                                         const std::vector<std::vector<int>>& starts);
};

} // namespace veldar
