#include "engine/assembly/SheetGrid.h"

#include "engine/assembly/RuledBoxCells.h"

#include <algorithm>
#include <climits>

namespace veldar {

namespace {

bool holdsSomething(const GridCell& cell)
{
    return cell.hasText != GridCellNoText || cell.ruledCell >= 0;
}

// One direction of the grid: the position and extent of a cell along it, the cross range
// it covers, and the sizes of the grid's slots along it.
struct Axis
{
    int32_t GridCell::*start;
    int32_t GridCell::*extra;
    int32_t GridCell::*crossStart;
    int32_t GridCell::*crossExtra;
    int32_t GridCell::*low;  ///< pixel edge where the cell begins
    int32_t GridCell::*high; ///< pixel edge where it ends
    int32_t GridResult::*count;
    int32_t GridResult::*crossCount;
    std::vector<int32_t> GridResult::*sizes;
};

constexpr Axis kColumns{
    &GridCell::column,        &GridCell::extraColumns, &GridCell::row,
    &GridCell::extraRows,     &GridCell::left,         &GridCell::right,
    &GridResult::columnCount, &GridResult::rowCount,   &GridResult::columnWidths};
constexpr Axis kRows{&GridCell::row,          &GridCell::extraRows,     &GridCell::column,
                     &GridCell::extraColumns, &GridCell::top,           &GridCell::bottom,
                     &GridResult::rowCount,   &GridResult::columnCount, &GridResult::rowHeights};

// Along `axis`, the slots in which each cross slot begins a cell.
std::vector<std::vector<int>> startsAlong(const Axis& axis, int crossCount,
                                          const std::vector<GridCell>& cells)
{
    std::vector<std::vector<int>> starts(static_cast<size_t>(std::max(crossCount, 0)));
    for (const GridCell& cell : cells) {
        const int cross = cell.*axis.crossStart;
        if (cross >= 0 && cross < crossCount) starts[cross].push_back(cell.*axis.start);
    }
    for (auto& list : starts) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return starts;
}

// The first slot after `slot` in which a cell begins in one of the cross slots
// [first, last]; INT_MAX when none does.
int nextStart(const std::vector<std::vector<int>>& starts, int first, int last, int slot)
{
    int next = INT_MAX;
    for (int c = std::max(first, 0); c <= last && c < static_cast<int>(starts.size()); ++c) {
        const auto after = std::upper_bound(starts[c].begin(), starts[c].end(), slot);
        if (after != starts[c].end()) next = std::min(next, *after);
    }
    return next;
}

// A cell reaching over other cells' slots along `axis` stops before the next cell beginning
// in its cross slots; its rectangle follows its slots.
void stopBeforeNeighbours(const Axis& axis, const GridResult& grid, std::vector<GridCell>& cells)
{
    const std::vector<std::vector<int>> starts = startsAlong(axis, grid.*axis.crossCount, cells);
    for (GridCell& cell : cells) {
        const int first = cell.*axis.crossStart;
        const int next = nextStart(starts, first, first + cell.*axis.crossExtra, cell.*axis.start);
        if (next != INT_MAX)
            cell.*axis.extra = std::min(cell.*axis.extra, next - 1 - cell.*axis.start);
    }
    // The cells' rectangles follow their slots (the page grid starts at 0), so that their
    // text is aligned in the joined slot as it stands on the page.
    std::vector<int32_t> edges{0};
    for (int32_t size : grid.*axis.sizes)
        edges.push_back(edges.back() + size);
    const int last = static_cast<int>(edges.size()) - 1;
    for (GridCell& cell : cells) {
        cell.*axis.low = edges[std::clamp(cell.*axis.start, 0, last)];
        cell.*axis.high = edges[std::clamp(cell.*axis.start + cell.*axis.extra + 1, 0, last)];
    }
}

void joinAlong(const Axis& axis, GridResult& grid, std::vector<GridCell>& cells)
{
    const int count = grid.*axis.count;
    const int crossCount = grid.*axis.crossCount;
    const std::vector<int> group = SheetGrid::groups(count, startsAlong(axis, crossCount, cells));
    if (group.empty()) return;
    const int groups = group.back() + 1;

    const std::vector<int32_t>& sizes = grid.*axis.sizes;
    std::vector<int32_t> joined(static_cast<size_t>(groups), 0);
    for (int i = 0; i < count && i < static_cast<int>(sizes.size()); ++i)
        joined[group[i]] += sizes[i];
    const auto groupOf = [&](int slot) { return group[std::clamp(slot, 0, count - 1)]; };
    for (GridCell& cell : cells) {
        const int last = cell.*axis.start + cell.*axis.extra;
        cell.*axis.start = groupOf(cell.*axis.start);
        cell.*axis.extra = groupOf(last) - cell.*axis.start;
    }
    grid.*axis.count = groups;
    grid.*axis.sizes = std::move(joined);
    stopBeforeNeighbours(axis, grid, cells);
}

} // namespace

std::vector<int> SheetGrid::groups(int count, const std::vector<std::vector<int>>& starts)
{
    std::vector<int> group(static_cast<size_t>(std::max(count, 0)), 0);
    // Whether each cross slot begins a cell in the current group.
    std::vector<bool> usesGroup(starts.size(), false);
    int current = -1;
    for (int slot = 0; slot < count; ++slot) {
        bool clash = current < 0;
        for (size_t c = 0; c < starts.size() && !clash; ++c)
            clash = usesGroup[c] && std::binary_search(starts[c].begin(), starts[c].end(), slot);
        if (clash) {
            ++current;
            std::fill(usesGroup.begin(), usesGroup.end(), false);
        }
        group[slot] = current;
        for (size_t c = 0; c < starts.size(); ++c)
            if (std::binary_search(starts[c].begin(), starts[c].end(), slot)) usesGroup[c] = true;
    }
    return group;
}

void SheetGrid::join(GridResult& grid, std::vector<GridCell>& cells,
                     const std::vector<RuledCell>& ruled)
{
    RuledBoxCells::unite(cells, ruled);
    std::erase_if(cells, [](const GridCell& c) { return !holdsSomething(c); });
    joinAlong(kColumns, grid, cells);
    joinAlong(kRows, grid, cells);
    // Rows joined put cells side by side that were not: a cell reaching over the columns of
    // another one now in its row would hide it under its merge.
    stopBeforeNeighbours(kColumns, grid, cells);
    std::sort(cells.begin(), cells.end(), [](const GridCell& a, const GridCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
}

} // namespace veldar
