#pragma once

#include "common/LayoutRecords.h"
#include "engine/layout/grid/Boundaries.h"
#include "engine/layout/grid/GridCutter.h"
#include "engine/layout/grid/LeafReconciler.h"

#include <vector>

namespace veldar {

/// Turns the leaves of a cut into the grid's cells: positions from the boundaries, the ruled
/// cell each lies in, and empty cells over the positions no leaf covers. Single thread.
class GridAssembler
{
public:
    /// `ruledRects` are the ruled cells' rectangles, indexed like the list given to
    /// BuildGrid; `ruled` names those taking part.
    GridAssembler(const std::vector<PixelRect>& ruledRects, const LeafReconciler& cells)
        : ruledRects_(ruledRects), cells_(cells)
    {
    }

    /// Fills `grid` and `cells` (sorted by row, then column) over `rect`.
    void assemble(const PixelRect& rect, const std::vector<GridLeaf>& leaves, GridBoundaries bounds,
                  GridResult& grid, std::vector<GridCell>& cells) const;

private:
    GridCell cellOf(const GridLeaf& leaf, const GridBoundaries& bounds) const;
    void fillUncovered(const GridBoundaries& bounds, std::vector<GridCell>& cells) const;

    const std::vector<PixelRect>& ruledRects_;
    const LeafReconciler& cells_;
};

} // namespace veldar
