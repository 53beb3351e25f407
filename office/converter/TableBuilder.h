#pragma once

#include "common/CellAlignment.h"
#include "common/TableInput.h"

#include <vector>

namespace veldar {

class CCellGrid;
class CCellStyleTables;

/// How a target turns the measured table into cells.
struct TableFillRules
{
    float resolution = 300;     ///< dots per inch of the input's pixels
    int thickEdgeFromWidth = 1; ///< edges at least this wide are thick
    CellAlignmentRule alignment = CellAlignmentRule::WordPowerPoint;
    /// Worksheets: a cell whose text is plainly a number holds that number, not a string.
    bool numbersAsValues = false;
};

/// Fills `grid` (sized from the input, pixels converted to twips) and `styles` from a table:
/// merged ranges, fills and edges from the ruled cells, the cells' rich text and alignment.
void fillCellGrid(CCellGrid& grid, CCellStyleTables& styles, const TableInput& table,
                  const TableFillRules& rules);

} // namespace veldar
