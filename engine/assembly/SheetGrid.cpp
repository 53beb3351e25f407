#include "engine/assembly/SheetGrid.h"

#include <algorithm>
#include <climits>

namespace veldar {

namespace {

// The slots a cell covers.
struct SlotRange
{
    int row0, column0, row1, column1;

    static SlotRange of(const GridCell& c)
    {
        return {c.row, c.column, c.row + c.extraRows, c.column + c.extraColumns};
    }
    bool meets(const SlotRange& o) const
    {
        return row0 <= o.row1 && o.row0 <= row1 && column0 <= o.column1 && o.column0 <= column1;
    }
    void take(const SlotRange& o)
    {
        row0 = std::min(row0, o.row0);
        column0 = std::min(column0, o.column0);
        row1 = std::max(row1, o.row1);
        column1 = std::max(column1, o.column1);
    }
};

// `parts` (all of one ruled box) as one cell over their slots.
GridCell unite(const std::vector<const GridCell*>& parts, const SlotRange& range)
{
    GridCell whole = *parts.front();
    whole.row = range.row0;
    whole.column = range.column0;
    whole.extraRows = range.row1 - range.row0;
    whole.extraColumns = range.column1 - range.column0;
    int withText = 0;
    bool several = false;
    for (const GridCell* p : parts) {
        whole.left = std::min(whole.left, p->left);
        whole.top = std::min(whole.top, p->top);
        whole.right = std::max(whole.right, p->right);
        whole.bottom = std::max(whole.bottom, p->bottom);
        if (p->hasText == GridCellOneLine) whole.textIndex = p->textIndex;
        withText += p->hasText != GridCellNoText;
        several = several || p->hasText == GridCellSeveralLines;
    }
    whole.hasText = withText == 0                ? int32_t(GridCellNoText)
                    : withText == 1 && !several ? int32_t(GridCellOneLine)
                                                 : int32_t(GridCellSeveralLines);
    for (int side = 0; side < 4; ++side) {
        whole.border[side] = 0;
        for (const GridCell* p : parts) {
            const bool outer = (side == 0 && p->left == whole.left) ||
                               (side == 1 && p->top == whole.top) ||
                               (side == 2 && p->right == whole.right) ||
                               (side == 3 && p->bottom == whole.bottom);
            whole.border[side] |= outer ? p->border[side] : 0;
        }
    }
    return whole;
}

// A handful of text lines side by side still make one cell (a line broken at a gap, a note
// mark); more are a table or a layout of their own that only happens to be framed.
constexpr int kMaxLinesSideBySide = 4;

// Whether the text of `parts` makes one cell: lines under each other, as a cell's text wraps,
// or no more than a handful of them.
bool oneCellOfText(const std::vector<const GridCell*>& parts)
{
    const auto withText = std::count_if(parts.begin(), parts.end(), [](const GridCell* p) {
        return p->hasText != GridCellNoText;
    });
    if (withText <= kMaxLinesSideBySide) return true;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]->hasText == GridCellNoText) continue;
        const SlotRange a = SlotRange::of(*parts[i]);
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (parts[j]->hasText == GridCellNoText) continue;
            const SlotRange b = SlotRange::of(*parts[j]);
            if (a.row0 <= b.row1 && b.row0 <= a.row1) return false;
        }
    }
    return true;
}

// A closed ruled box is one cell of its table, however many lines of text
// it holds: the grid cut between those lines gives it a row each, which a spreadsheet user
// would see as rows of the table. Boxes holding other boxes, or text side by side, stay cut.
void uniteRuledBoxes(std::vector<GridCell>& cells, const std::vector<RuledCell>& ruled)
{
    std::vector<std::vector<const GridCell*>> boxes;
    for (const GridCell& c : cells) {
        if (c.ruledCell < 0 || static_cast<size_t>(c.ruledCell) >= ruled.size() ||
            !SheetGrid::closed(ruled[c.ruledCell]))
            continue;
        if (static_cast<size_t>(c.ruledCell) >= boxes.size()) boxes.resize(c.ruledCell + 1);
        boxes[c.ruledCell].push_back(&c);
    }
    std::vector<GridCell> result;
    std::vector<bool> united(cells.size(), false);
    for (const auto& parts : boxes) {
        if (parts.size() < 2 || !oneCellOfText(parts)) continue;
        SlotRange range = SlotRange::of(*parts.front());
        for (const GridCell* p : parts)
            range.take(SlotRange::of(*p));
        const bool alone = std::none_of(cells.begin(), cells.end(), [&](const GridCell& c) {
            return c.ruledCell != parts.front()->ruledCell && range.meets(SlotRange::of(c));
        });
        if (!alone) continue;
        result.push_back(unite(parts, range));
        for (const GridCell* p : parts)
            united[p - cells.data()] = true;
    }
    for (size_t i = 0; i < cells.size(); ++i)
        if (!united[i]) result.push_back(cells[i]);
    cells = std::move(result);
}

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
    const std::vector<std::vector<int>> starts = startsAlong(axis, crossCount, cells);
    for (GridCell& cell : cells) {
        const int first = cell.*axis.crossStart;
        const int next = nextStart(starts, first, first + cell.*axis.crossExtra, cell.*axis.start);
        if (next != INT_MAX)
            cell.*axis.extra = std::min(cell.*axis.extra, next - 1 - cell.*axis.start);
    }
    // The cells' rectangles follow their slots (the page grid starts at 0), so that their
    // text is aligned in the joined slot as it stands on the page.
    std::vector<int32_t> edges{0};
    for (int32_t size : joined)
        edges.push_back(edges.back() + size);
    for (GridCell& cell : cells) {
        cell.*axis.low = edges[cell.*axis.start];
        cell.*axis.high = edges[cell.*axis.start + cell.*axis.extra + 1];
    }
    grid.*axis.count = groups;
    grid.*axis.sizes = std::move(joined);
}

} // namespace

bool SheetGrid::closed(const RuledCell& box)
{
    constexpr uint32_t kNone = 0xFFFFFFFF; // no line, no fill
    constexpr int kRight = 1, kLeft = 3;
    return box.borderColor[kLeft] != kNone || box.borderColor[kRight] != kNone ||
           box.fillColor != kNone;
}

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
    uniteRuledBoxes(cells, ruled);
    std::erase_if(cells, [](const GridCell& c) { return !holdsSomething(c); });
    joinAlong(kColumns, grid, cells);
    joinAlong(kRows, grid, cells);
    std::sort(cells.begin(), cells.end(), [](const GridCell& a, const GridCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
}

} // namespace veldar
