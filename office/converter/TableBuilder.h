#pragma once

#include "engine/layout/CellAlignment.h"
#include "engine/layout/LayoutRecords.h"
#include "engine/PageRecords.h"

#include <vector>

namespace veldar {

class CCellGrid;
class CCellStyleTables;

/// The analysed table the engine hands over: its grid, its cells in reading order, the text
/// lines of its band (in the band's coordinates) and the ruled cells the grid refers to.
struct COOXTableInput
{
    const GridResult& grid;
    const std::vector<GridCell>& cells;
    const std::vector<TextLine>& lines;
    const std::vector<RuledCell>& ruledCells;
};

/// How a target turns the measured table into cells.
struct TableFillRules
{
    float resolution = 300;     ///< dots per inch of the input's pixels
    int thickEdgeFromWidth = 1; ///< edges at least this wide are thick
    CellAlignmentRule alignment = CellAlignmentRule::WordPowerPoint;
};

/// Fills `grid` (sized from the input, pixels converted to twips) and `styles` from a table:
/// merged ranges, fills and edges from the ruled cells, the cells' rich text and alignment.
void fillCellGrid(CCellGrid& grid, CCellStyleTables& styles, const COOXTableInput& table,
                  const TableFillRules& rules);

/// Pixels at `resolution` to twips, rounded.
int pixelsToTwips(double pixels, float resolution);

} // namespace veldar
