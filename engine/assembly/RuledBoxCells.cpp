/*
 * Merges the grid cells of each closed ruled box into one cell when its text reads as one wrapped
 * cell. partsByBox groups cells by their ruledCell index. firstTextRows and rowStarts record where
 * each box's text and each row-starting line begin. unite then tests each box in turn:
 * oneCellOfText, linesAreRows, and a check that no other cell meets the box's slot range. A box
 * that passes becomes a single wholeBox cell. The merged cells come first, followed by the
 * untouched ones in their old order.
 */
#include "engine/assembly/RuledBoxCells.h"

#include <algorithm>
#include <map>

namespace veldar {

namespace {

// The slots a cell covers.
struct SlotRange
{
    // Inclusive bounds: a cell at row 2 with extraRows 1 covers rows 2 and 3.
    int row0, column0, row1, column1;

    static SlotRange of(const GridCell& c)
    {
        return {c.row, c.column, c.row + c.extraRows, c.column + c.extraColumns};
    }
    bool meets(const SlotRange& o) const
    {
        // Ranges that share even one row and one column meet.
        return row0 <= o.row1 && o.row0 <= row1 && column0 <= o.column1 && o.column0 <= column1;
    }
    void take(const SlotRange& o)
    {
        // Grows this range to the smallest one covering both.
        row0 = std::min(row0, o.row0);
        column0 = std::min(column0, o.column0);
        row1 = std::max(row1, o.row1);
        column1 = std::max(column1, o.column1);
    }
};

// `parts` (all of one ruled box) as one cell over their slots.
GridCell wholeBox(const std::vector<const GridCell*>& parts, const SlotRange& range)
{
    // Fields not set below come from the first part; `parts` must hold at least one cell.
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
        // textIndex is kept from the last one-line part. It names the cell's single line only when
        // exactly one part holds text.
        if (p->hasText == GridCellOneLine) whole.textIndex = p->textIndex;
        withText += p->hasText != GridCellNoText;
        several = several || p->hasText == GridCellSeveralLines;
    }
    // No part with text gives no text, and exactly one one-line part gives one line. Two one-line
    // parts, or any several-lines part, give several lines.
    whole.hasText = withText == 0                ? int32_t(GridCellNoText)
                    : withText == 1 && !several ? int32_t(GridCellOneLine)
                                                 : int32_t(GridCellSeveralLines);
    // Sides run 0 left, 1 top, 2 right, 3 bottom. A side takes the OR of the borders of the parts
    // lying on that outer edge, so rules between parts are dropped.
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

bool hasText(const GridCell* c)
{
    return c->hasText != GridCellNoText;
}

// Whether the text of `parts` makes one cell: lines under each other, as a cell's text wraps,
// or over each other. Lines side by side are columns of a table or of a layout that only
// happens to be framed.
bool oneCellOfText(const std::vector<const GridCell*>& parts)
{
    // Each pair of parts with text is compared; a single pair on shared rows that is horizontally
    // apart rejects the box.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!hasText(parts[i])) continue;
        const GridCell& a = *parts[i];
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (!hasText(parts[j])) continue;
            const GridCell& b = *parts[j];
            // Rows overlap inclusively with spans counted: rows 2–3 and row 3 share a row.
            const bool sameRows = a.row <= b.row + b.extraRows && b.row <= a.row + a.extraRows;
            // Edges that only touch count as apart, e.g. a right of 100 and a left of 100.
            const bool apart = a.right <= b.left || b.right <= a.left;
            if (sameRows && apart) return false;
        }
    }
    return true;
}

// The boxes' parts, by box; only closed boxes.
std::vector<std::vector<const GridCell*>> partsByBox(const std::vector<GridCell>& cells,
                                                     const std::vector<RuledCell>& ruled)
{
    std::vector<std::vector<const GridCell*>> boxes(ruled.size());
    // Cells without a box, with a box index outside `ruled`, or in an open box are skipped; an
    // open box's list stays empty.
    for (const GridCell& c : cells)
        if (c.ruledCell >= 0 && static_cast<size_t>(c.ruledCell) < ruled.size() &&
            RuledBoxCells::closed(ruled[c.ruledCell]))
            boxes[c.ruledCell].push_back(&c);
    return boxes;
}

// The first row holding text in each box; -1 for boxes without text.
std::vector<int> firstTextRows(const std::vector<std::vector<const GridCell*>>& boxes)
{
    std::vector<int> first(boxes.size(), -1);
    for (size_t b = 0; b < boxes.size(); ++b)
        for (const GridCell* p : boxes[b])
            if (hasText(p) && (first[b] < 0 || p->row < first[b])) first[b] = p->row;
    return first;
}

// For each row, the boxes (-1: none) of the lines that begin a row of the table there: text
// outside any box, or the first line of a box.
std::map<int, std::vector<int>> rowStarts(const std::vector<GridCell>& cells,
                                          const std::vector<int>& firstRow)
{
    std::map<int, std::vector<int>> starts;
    for (const GridCell& c : cells) {
        if (!hasText(&c)) continue;
        // A ruledCell index outside firstRow counts as text outside any box.
        const bool inBox = c.ruledCell >= 0 && static_cast<size_t>(c.ruledCell) < firstRow.size();
        // Every line outside the boxes starts a row; inside a box, only lines on its first text
        // row do.
        if (!inBox)
            starts[c.row].push_back(-1);
        else if (firstRow[c.ruledCell] == c.row)
            starts[c.row].push_back(c.ruledCell);
    }
    return starts;
}

} // namespace

bool RuledBoxCells::closed(const RuledCell& box)
{
    // All bits set marks an unset colour. Only the sides named kLeft and kRight and the fill are
    // checked, so a box ruled by the other two sides alone is open.
    constexpr uint32_t kNone = 0xFFFFFFFF; // no line, no fill
    constexpr int kRight = 1, kLeft = 3;
    return box.borderColor[kLeft] != kNone || box.borderColor[kRight] != kNone ||
           box.fillColor != kNone;
}

void RuledBoxCells::unite(std::vector<GridCell>& cells, const std::vector<RuledCell>& ruled)
{
    // `boxes` holds pointers into `cells`; they stay valid because `cells` is only read until the
    // final move.
    const auto boxes = partsByBox(cells, ruled);
    const std::vector<int> firstRow = firstTextRows(boxes);
    const auto starts = rowStarts(cells, firstRow);
    // True when some line of the box below its first text row stands on a row that another box or
    // outside text begins.
    const auto linesAreRows = [&](int box) {
        for (const GridCell* p : boxes[box]) {
            if (!hasText(p) || p->row == firstRow[box]) continue;
            const auto it = starts.find(p->row);
            if (it != starts.end() && std::any_of(it->second.begin(), it->second.end(),
                                                  [&](int other) { return other != box; }))
                return true;
        }
        return false;
    };

    std::vector<GridCell> result;
    std::vector<bool> united(cells.size(), false);
    for (size_t b = 0; b < boxes.size(); ++b) {
        const auto& parts = boxes[b];
        // A box with fewer than two parts has nothing to merge.
        if (parts.size() < 2 || !oneCellOfText(parts) || linesAreRows(static_cast<int>(b)))
            continue;
        // The union of every part's slots.
        SlotRange range = SlotRange::of(*parts.front());
        for (const GridCell* p : parts)
            range.take(SlotRange::of(*p));
        // Any other cell meeting that range, even one without text or from a nested box, keeps the
        // box cut.
        const bool alone = std::none_of(cells.begin(), cells.end(), [&](const GridCell& c) {
            return c.ruledCell != static_cast<int>(b) && range.meets(SlotRange::of(c));
        });
        if (!alone) continue;
        result.push_back(wholeBox(parts, range));
        for (const GridCell* p : parts)
            united[p - cells.data()] = true;
    }
    // Untouched cells follow the merged ones in their original order.
    for (size_t i = 0; i < cells.size(); ++i)
        if (!united[i]) result.push_back(cells[i]);
    cells = std::move(result);
}

} // namespace veldar
