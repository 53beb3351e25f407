#include "engine/assembly/SheetColumns.h"

#include <algorithm>
#include <climits>

namespace veldar {

namespace {

bool holdsSomething(const GridCell& cell)
{
    return cell.hasText != GridCellNoText || cell.ruledCell >= 0;
}

// The columns in which each row begins a cell.
std::vector<std::vector<int>> startsByRow(int rowCount, const std::vector<GridCell>& cells)
{
    std::vector<std::vector<int>> starts(static_cast<size_t>(std::max(rowCount, 0)));
    for (const GridCell& cell : cells)
        if (cell.row >= 0 && cell.row < rowCount) starts[cell.row].push_back(cell.column);
    for (auto& row : starts) {
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
    }
    return starts;
}

// The first column after `column` in which a cell begins in one of the rows [first, last];
// INT_MAX when none does.
int nextStart(const std::vector<std::vector<int>>& starts, int first, int last, int column)
{
    int next = INT_MAX;
    for (int r = std::max(first, 0); r <= last && r < static_cast<int>(starts.size()); ++r) {
        const auto after = std::upper_bound(starts[r].begin(), starts[r].end(), column);
        if (after != starts[r].end()) next = std::min(next, *after);
    }
    return next;
}

} // namespace

std::vector<int> SheetColumns::columnGroups(int columnCount,
                                            const std::vector<std::vector<int>>& starts)
{
    std::vector<int> group(static_cast<size_t>(std::max(columnCount, 0)), 0);
    // Whether some row begins a cell in the current group, per row.
    std::vector<bool> rowUsesGroup(starts.size(), false);
    int current = -1;
    for (int col = 0; col < columnCount; ++col) {
        bool clash = current < 0;
        for (size_t r = 0; r < starts.size() && !clash; ++r)
            clash = rowUsesGroup[r] && std::binary_search(starts[r].begin(), starts[r].end(), col);
        if (clash) {
            ++current;
            std::fill(rowUsesGroup.begin(), rowUsesGroup.end(), false);
        }
        group[col] = current;
        for (size_t r = 0; r < starts.size(); ++r)
            if (std::binary_search(starts[r].begin(), starts[r].end(), col)) rowUsesGroup[r] = true;
    }
    return group;
}

void SheetColumns::join(GridResult& grid, std::vector<GridCell>& cells)
{
    std::erase_if(cells, [](const GridCell& c) { return !holdsSomething(c); });
    const std::vector<int> group =
        columnGroups(grid.columnCount, startsByRow(grid.rowCount, cells));
    if (group.empty()) return;
    const int groups = group.back() + 1;

    std::vector<int32_t> widths(static_cast<size_t>(groups), 0);
    for (int col = 0; col < grid.columnCount && col < static_cast<int>(grid.columnWidths.size());
         ++col)
        widths[group[col]] += grid.columnWidths[col];
    const auto groupOf = [&](int col) { return group[std::clamp(col, 0, grid.columnCount - 1)]; };
    for (GridCell& cell : cells) {
        const int last = cell.column + cell.extraColumns;
        cell.column = groupOf(cell.column);
        cell.extraColumns = groupOf(last) - cell.column;
    }
    const std::vector<std::vector<int>> starts = startsByRow(grid.rowCount, cells);
    for (GridCell& cell : cells) {
        const int next = nextStart(starts, cell.row, cell.row + cell.extraRows, cell.column);
        if (next != INT_MAX)
            cell.extraColumns = std::min(cell.extraColumns, next - 1 - cell.column);
    }
    // The cells' rectangles follow their columns (the page grid starts at x = 0), so that
    // their text is aligned in the joined column as it stands on the page.
    std::vector<int32_t> xs{0};
    for (int32_t w : widths)
        xs.push_back(xs.back() + w);
    for (GridCell& cell : cells) {
        cell.left = xs[cell.column];
        cell.right = xs[cell.column + cell.extraColumns + 1];
    }
    grid.columnCount = groups;
    grid.columnWidths = std::move(widths);
}

} // namespace veldar
