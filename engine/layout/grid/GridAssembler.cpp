/*
 * Turns the leaves cut from a table or band area, together with column and row boundaries, into
 * spanning grid cells. assemble adds the area's own edges to the boundaries and derives the column
 * widths and row heights. It places each leaf through cellOf, which snaps the leaf's edges to
 * boundary indexes and attaches its text and the innermost ruled cell with its borders.
 * fillUncovered then closes the free gaps, and the cells are sorted by row, then column. With no
 * leaves, or an axis without columns or rows, a single cell covers the whole area.
 */
#include "engine/layout/grid/GridAssembler.h"

#include "engine/layout/LayoutGeometry.h"

#include <algorithm>

namespace veldar {

namespace {

// Grid index of a leaf edge, and how many boundaries lie strictly between it and the far edge.
void place(const Boundaries& b, int from, int to, int32_t& index, int32_t& extra)
{
    // With n boundaries there are n-1 columns, and a cell can start at index 0..n-2. The max keeps
    // the clamp range valid when there are fewer than two boundaries.
    const int last = static_cast<int>(b.size()) - 2;
    index = std::clamp(b.indexAtOrAfter(from), 0, std::max(last, 0));
    // A leaf edge between boundaries snaps to the next boundary. With boundaries {0,100,250,400},
    // a leaf over 100..400 gets index 1, end 3 and extra 1 (two columns); a leaf over 120..200
    // gets index 2, end 3 and extra 0. The lower clamp gives every leaf at least one column.
    const int end = std::clamp(b.indexAtOrAfter(to), index + 1, last + 1);
    extra = end - index - 1;
}

// n boundaries give n-1 sizes: {0,100,250} gives {100,150}.
std::vector<int32_t> differences(const Boundaries& b)
{
    std::vector<int32_t> out;
    for (size_t i = 1; i < b.size(); ++i)
        out.push_back(b[i] - b[i - 1]);
    return out;
}

} // namespace

GridCell GridAssembler::cellOf(const GridLeaf& leaf, const GridBoundaries& bounds) const
{
    GridCell cell;
    place(bounds.columns, leaf.rect.left, leaf.rect.right, cell.column, cell.extraColumns);
    place(bounds.rows, leaf.rect.top, leaf.rect.bottom, cell.row, cell.extraRows);
    // The cell takes its edges from the boundaries, not from the leaf's own rect.
    cell.left = bounds.columns[cell.column];
    cell.right = bounds.columns[cell.column + cell.extraColumns + 1];
    cell.top = bounds.rows[cell.row];
    cell.bottom = bounds.rows[cell.row + cell.extraRows + 1];
    // A leaf made from a line that could not be parted from others holds that line, whatever
    // lies inside it too; other leaves hold the lines the cut left in them.
    if (leaf.lines.size() == 1) {
        cell.textIndex = leaf.lines.front();
        cell.hasText = 1;
    } else {
        // -1 means the leaf holds no line, and 0 means it holds several. In both cases textIndex
        // is not set.
        cell.hasText = leaf.lines.empty() ? -1 : 0;
    }
    cell.ruledCell = cells_.innermostRuledCell(cell.rect());
    // A negative index means no ruled cell encloses the cell, and the borders keep their defaults.
    // An edge counts as a border only when it equals the ruled cell's edge exactly.
    if (cell.ruledCell >= 0) {
        const PixelRect& r = ruledRects_[cell.ruledCell];
        cell.border[EdgeLeft] = cell.left == r.left;
        cell.border[EdgeTop] = cell.top == r.top;
        cell.border[EdgeRight] = cell.right == r.right;
        cell.border[EdgeBottom] = cell.bottom == r.bottom;
    }
    return cell;
}

void GridAssembler::fillUncovered(const GridBoundaries& bounds, std::vector<GridCell>& cells) const
{
    const int columns = static_cast<int>(bounds.columns.size()) - 1;
    const int rows = static_cast<int>(bounds.rows.size()) - 1;
    // One flag per grid position, row-major, set where a placed cell already covers it.
    std::vector<char> taken(static_cast<size_t>(columns) * rows, 0);
    auto at = [&](int r, int c) -> char& { return taken[static_cast<size_t>(r) * columns + c]; };
    for (const GridCell& g : cells)
        for (int r = g.row; r <= g.row + g.extraRows && r < rows; ++r)
            for (int c = g.column; c <= g.column + g.extraColumns && c < columns; ++c)
                at(r, c) = 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (at(r, c)) continue;
            // Starting at each free position in reading order, the filler widens right while
            // positions are free, then grows down while the whole row stretch is free. On a 3×3
            // grid whose only taken position is the middle one, the top-left position yields a
            // cell of one column and three rows.
            int right = c;
            while (right + 1 < columns && !at(r, right + 1))
                ++right;
            int down = r;
            auto rowFree = [&](int row) {
                for (int k = c; k <= right; ++k)
                    if (at(row, k)) return false;
                return true;
            };
            while (down + 1 < rows && rowFree(down + 1))
                ++down;
            for (int rr = r; rr <= down; ++rr)
                for (int k = c; k <= right; ++k)
                    at(rr, k) = 1;
            // The lone position is still marked taken, so it never joins a later cell and stays
            // without a cell.
            if (right == c && down == r) continue; // a single free position gets no cell
            GridCell g;
            g.column = c;
            g.row = r;
            g.extraColumns = right - c;
            g.extraRows = down - r;
            g.left = bounds.columns[c];
            g.right = bounds.columns[right + 1];
            g.top = bounds.rows[r];
            g.bottom = bounds.rows[down + 1];
            cells.push_back(g);
        }
    }
}

void GridAssembler::assemble(const PixelRect& rect, const std::vector<GridLeaf>& leaves,
                             GridBoundaries bounds, GridResult& grid,
                             std::vector<GridCell>& cells) const
{
    // Boundaries ignores duplicates, so edges already present are not added twice. The bounds are
    // a copy, so the caller's own bounds stay unchanged.
    bounds.columns.add(rect.left);
    bounds.columns.add(rect.right);
    bounds.rows.add(rect.top);
    bounds.rows.add(rect.bottom);
    grid.columnWidths = differences(bounds.columns);
    grid.rowHeights = differences(bounds.rows);
    grid.columnCount = static_cast<int32_t>(grid.columnWidths.size());
    grid.rowCount = static_cast<int32_t>(grid.rowHeights.size());
    // Any cells already in the output are replaced, not added to.
    cells.clear();
    if (leaves.empty() || grid.columnCount == 0 || grid.rowCount == 0) {
        GridCell whole;
        whole.left = rect.left;
        whole.top = rect.top;
        whole.right = rect.right;
        whole.bottom = rect.bottom;
        // The whole area spans every column and row, with max keeping the spans at 0 when an axis
        // is empty.
        whole.extraColumns = std::max(0, grid.columnCount - 1);
        whole.extraRows = std::max(0, grid.rowCount - 1);
        cells.push_back(whole);
        return;
    }
    for (const GridLeaf& leaf : leaves)
        cells.push_back(cellOf(leaf, bounds));
    fillUncovered(bounds, cells);
    // A stable sort keeps the leaves' order among cells that start at the same row and column.
    std::stable_sort(cells.begin(), cells.end(), [](const GridCell& a, const GridCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
}

} // namespace veldar
