#pragma once

#include "engine/layout/grid/GridCutter.h"
#include "engine/layout/grid/RectIndex.h"

#include <vector>

namespace veldar {

/// Fits the leaves of a whitespace cut to the ruled cells they overlap, so that a table's
/// cells come out as the grid's cells with their borders:
///  1. a leaf reaching across a ruled cell's edge is split along that edge (never through
///     its text line; the empty pieces outside every ruled cell are left to the grid's
///     filling), unless the cells it meets overlap so much that the pieces would far
///     outnumber them (the rules of a chart, not a table);
///  2. the leaves lying in one ruled cell become that cell when they hold at most one line
///     between them and nothing else reaches into it.
/// Single thread.
class LeafReconciler
{
public:
    /// `ruledRects` indexed like the ruled cells given to BuildGrid, `ruled` naming those
    /// taking part; `lineRects` the rectangles the cut used for the lines.
    LeafReconciler(const std::vector<PixelRect>& ruledRects, const std::vector<int>& ruled,
                   const std::vector<PixelRect>& lineRects)
        : ruledRects_(ruledRects), ruled_(ruled), lineRects_(lineRects), index_(ruledRects, &ruled)
    {
    }

    void reconcile(std::vector<GridLeaf>& leaves) const;

    /// The innermost ruled cell whose rectangle holds `r`, or -1: among several holding it,
    /// one lying inside the current choice replaces it, starting from the first.
    int innermostRuledCell(const PixelRect& r) const;

private:
    /// False when the pieces would outnumber `budget`.
    bool splitAlongCells(const GridLeaf& leaf, std::vector<GridLeaf>& out, size_t budget) const;
    void mergeInsideCells(std::vector<GridLeaf>& leaves) const;

    const std::vector<PixelRect>& ruledRects_;
    const std::vector<int>& ruled_;
    const std::vector<PixelRect>& lineRects_;
    RectIndex index_; // of the ruled cells taking part
};

} // namespace veldar
