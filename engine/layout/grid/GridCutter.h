#pragma once

#include "common/PageRecords.h"
#include "engine/layout/grid/Boundaries.h"

#include <atomic>
#include <vector>

namespace veldar {

/// A piece of the grid's rectangle that the cutting left whole.
struct GridLeaf
{
    PixelRect rect;
    std::vector<int> lines; ///< the text lines it holds (indices into the cutter's rectangles)
    bool ofLine = false;    ///< the rectangle of one of several lines no cut could part
};

/// Cuts a rectangle along whitespace into leaves, area by area from a stack: a free row
/// boundary first, then a free column boundary, then every free line top, then every free
/// line left. Leaves add their edges to the boundaries. Single thread.
class GridCutter
{
public:
    enum class Order
    {
        Forward,
        Backward
    };

    /// `lineRects` holds a rectangle per text line; `lines` names those taking part, which
    /// must lie inside the rectangles given to run().
    GridCutter(const std::vector<PixelRect>& lineRects, std::vector<int> lines,
               const std::atomic<unsigned char>* cancel)
        : rects_(lineRects), lines_(std::move(lines)), cancel_(cancel)
    {
    }

    /// Cuts `rect` in `order` (which sub-area is worked on first), adding to `bounds` and
    /// `leaves`; false when cancelled.
    bool run(const PixelRect& rect, Order order, GridBoundaries& bounds,
             std::vector<GridLeaf>& leaves) const;

private:
    struct Area
    {
        PixelRect rect;
        std::vector<int> lines;
    };
    struct Cuts
    {
        std::vector<int> xs, ys; // positions inside the area, ascending
    };
    Cuts cut(const Area& area, const GridBoundaries& bounds) const;
    std::vector<Area> divide(const Area& area, const Cuts& cuts) const;
    void addLeaves(const Area& area, GridBoundaries& bounds, std::vector<GridLeaf>& leaves) const;

    const std::vector<PixelRect>& rects_;
    std::vector<int> lines_;
    const std::atomic<unsigned char>* cancel_;
};

} // namespace veldar
