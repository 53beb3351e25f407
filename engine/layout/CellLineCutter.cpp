#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/LineAdjustments.h"

#include <algorithm>
#include <optional>

namespace veldar {

namespace {

// Text crossing a cell edge by at most this much (pixels) is pushed out of the cell or
// pulled into it instead of being cut: sideways, and up or down (where descenders and
// accents make boxes overlap the rules).
constexpr int kNudgeWidth = 5;
constexpr int kNudgeHeight = 10;

// Where text that crosses a cell's left or right edge is to be cut.
struct CutEdge
{
    int x;
    bool atCellLeft;
};

// One axis of a rectangle: its low and high edges, and how far text may cross a cell's edge
// along it and still be nudged rather than cut.
struct Axis
{
    int PixelRect::*low;
    int PixelRect::*high;
    int nudge;
};
constexpr Axis kAcross{&PixelRect::left, &PixelRect::right, kNudgeWidth};
constexpr Axis kDown{&PixelRect::top, &PixelRect::bottom, kNudgeHeight};

int extent(const PixelRect& r, const Axis& a)
{
    return r.*a.high - r.*a.low;
}

// Still something to adjust: the text overlaps the cell without lying in it.
bool straddles(const PixelRect& r, const PixelRect& cell)
{
    return intersectsRect(r, cell) && !insideRect(r, cell);
}

// Little of `r` lies inside the cell along `a`: it stays outside, at the edge it crosses.
void pushOut(PixelRect& r, const PixelRect& cell, const Axis& a)
{
    if (extent(intersection(r, cell), a) > a.nudge) return;
    if (r.*a.low < cell.*a.low)
        r.*a.high = cell.*a.low;
    else if (r.*a.high > cell.*a.high)
        r.*a.low = cell.*a.high;
}

// Little of `r` lies outside the cell along `a`: it is the cell's.
void pullIn(PixelRect& r, const PixelRect& cell, const Axis& a)
{
    if (extent(r, a) - extent(intersection(r, cell), a) > a.nudge) return;
    if (r.*a.low < cell.*a.low)
        r.*a.low = cell.*a.low;
    else if (r.*a.high > cell.*a.high)
        r.*a.high = cell.*a.high;
}

// Pushes `r` out of `cell` when little of it lies inside, pulls it in when little lies
// outside, sideways before up and down, each step on the rectangle the previous left.
// Returns the edge to cut at when a good part lies on both sides of the cell's left or right
// edge.
std::optional<CutEdge> nudgeIntoOrOutOf(PixelRect& r, const PixelRect& cell)
{
    using Step = void (*)(PixelRect&, const PixelRect&, const Axis&);
    const std::pair<Step, const Axis*> steps[] = {
        {pushOut, &kAcross}, {pushOut, &kDown}, {pullIn, &kAcross}, {pullIn, &kDown}};
    for (const auto& [step, axis] : steps) {
        if (!straddles(r, cell)) return std::nullopt;
        step(r, cell, *axis);
    }
    if (!straddles(r, cell)) return std::nullopt;
    const int inside = intersection(r, cell).width();
    if (inside <= kNudgeWidth || r.width() - inside <= kNudgeWidth) return std::nullopt;
    if (r.left < cell.left) return CutEdge{cell.left, true};
    if (r.right > cell.right) return CutEdge{cell.right, false};
    return std::nullopt;
}

// Splits line `i` before span `j`; the second part goes right after it.
void splitLineBefore(std::vector<TextLine>& lines, size_t i, size_t j, const CutEdge& cut)
{
    TextLine second;
    second.kind = lines[i].kind;
    second.rect = lines[i].rect;
    auto& spans = lines[i].spans;
    second.spans.assign(std::make_move_iterator(spans.begin() + j),
                        std::make_move_iterator(spans.end()));
    spans.resize(j);
    lines[i].rect.right = spans.back().rect.right;
    second.rect.left = second.spans.front().rect.left;
    if (cut.atCellLeft) second.rect.left = std::max(second.rect.left, cut.x);
    lines.insert(lines.begin() + i + 1, std::move(second));
}

// Cuts `span` at the first character reaching `edge`; false when that leaves a part empty.
bool cutSpan(TextSpan& span, int edge, TextSpan& tail)
{
    const auto& boxes = span.charBoxes;
    const auto at = std::find_if(boxes.begin(), boxes.end(),
                                 [edge](const PixelRect& b) { return b.right > edge; });
    const size_t c = static_cast<size_t>(at - boxes.begin());
    if (c == 0 || c >= boxes.size() || boxes.size() != span.text.size()) return false;
    tail = span;
    tail.text.erase(0, c);
    tail.charBoxes.erase(tail.charBoxes.begin(), tail.charBoxes.begin() + c);
    tail.rect.left = std::max(tail.charBoxes.front().left, edge);
    span.text.resize(c);
    span.charBoxes.resize(c);
    span.rect.right = std::min(span.charBoxes.back().right, edge);
    return true;
}

// Splits line `i` inside span `k` at `edge`; false when the span cannot be cut there.
bool splitLineInSpan(std::vector<TextLine>& lines, size_t i, size_t k, int edge)
{
    TextSpan tail;
    if (!cutSpan(lines[i].spans[k], edge, tail)) return false;
    TextLine second;
    second.kind = lines[i].kind;
    second.spans.push_back(std::move(tail));
    auto& spans = lines[i].spans;
    second.spans.insert(second.spans.end(), std::make_move_iterator(spans.begin() + k + 1),
                        std::make_move_iterator(spans.end()));
    spans.resize(k + 1);
    lines[i].rebound();
    second.rebound();
    lines.insert(lines.begin() + i + 1, std::move(second));
    return true;
}

void cutLinesAtCell(std::vector<TextLine>& lines, const PixelRect& cell)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto cut = nudgeIntoOrOutOf(lines[i].rect, cell);
        if (!cut) continue;
        const auto& spans = lines[i].spans;
        const size_t before = std::count_if(
            spans.begin(), spans.end(), [&](const TextSpan& s) { return s.rect.right <= cut->x; });
        if (before > 0 && before < spans.size()) splitLineBefore(lines, i, before, *cut);
    }
}

void splitLinesAtCell(std::vector<TextLine>& lines, const PixelRect& cell)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        bool changed = false;
        for (size_t k = 0; k < lines[i].spans.size(); ++k) {
            const PixelRect before = lines[i].spans[k].rect;
            const auto cut = nudgeIntoOrOutOf(lines[i].spans[k].rect, cell);
            changed = changed || lines[i].spans[k].rect != before;
            if (cut && splitLineInSpan(lines, i, k, cut->x))
                break; // the rest of the line is now line i + 1, looked at next
        }
        // A line keeps the rectangle the line cut gave it unless one of its spans moved.
        if (changed) lines[i].rebound();
    }
}

// Runs `step` for every ruled cell in list order.
template <class Step>
bool forEachCell(std::vector<TextLine>& lines, const std::vector<RuledCell>& cells,
                 const std::atomic<unsigned char>* cancel, Step step)
{
    for (const RuledCell& c : cells) {
        if (cancelled(cancel)) return false;
        step(lines, normalized(cellRect(c)));
    }
    return true;
}

} // namespace

bool CutLinesAtCells(std::vector<TextLine>& lines, const std::vector<RuledCell>& cells,
                     const std::atomic<unsigned char>* cancel)
{
    return forEachCell(lines, cells, cancel, cutLinesAtCell);
}

bool SplitLinesAtCells(std::vector<TextLine>& lines, const std::vector<RuledCell>& cells,
                       const std::atomic<unsigned char>* cancel)
{
    return forEachCell(lines, cells, cancel, splitLinesAtCell);
}

} // namespace veldar
