#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/LineAdjustments.h"

#include <algorithm>
#include <cstdlib>

namespace veldar {

namespace {

// Ruled edges this close (pixels) are one edge; rows whose tops and bottoms lie this close are
// one row. The rule analysis unifies edges within the same distance.
constexpr int kSameEdge = 4;
// A word reaching this far (pixels) or less over an edge is nudged back into its cell by the
// line fitting, not cut.
constexpr int kNudge = 5;

bool isGap(char16_t c)
{
    return c == u' ' || c == u'\t' || c == 0xA0;
}

// Whether cutting `span` at `edge` would part two letters of one word: the first character
// reaching past the edge and the one before it are letters, and a good part of the span
// stands on each side.
bool cutsAWord(const TextSpan& span, int edge)
{
    const auto& boxes = span.charBoxes;
    if (boxes.size() != span.text.size() || span.rect.left > edge - kNudge ||
        span.rect.right < edge + kNudge)
        return false;
    const auto at = std::find_if(boxes.begin(), boxes.end(),
                                 [edge](const PixelRect& b) { return b.right > edge; });
    const size_t c = static_cast<size_t>(at - boxes.begin());
    return c > 0 && c < boxes.size() && !isGap(span.text[c - 1]) && !isGap(span.text[c]);
}

// The middle of `span` lies within the height of `cell`.
bool inRowOf(const TextSpan& span, const PixelRect& cell)
{
    const int middle = (span.rect.top + span.rect.bottom) / 2;
    return middle >= cell.top && middle < cell.bottom;
}

// The cell right of `cell`, in the same row and sharing its right edge; -1 when none.
int rightNeighbour(const std::vector<RuledCell>& cells, size_t cell)
{
    const PixelRect a = normalized(cellRect(cells[cell]));
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i == cell) continue;
        const PixelRect b = normalized(cellRect(cells[i]));
        if (std::abs(b.left - a.right) < kSameEdge && std::abs(b.top - a.top) < kSameEdge &&
            std::abs(b.bottom - a.bottom) < kSameEdge)
            return static_cast<int>(i);
    }
    return -1;
}

// `cells[into]` takes in its right neighbour `cells[from]`, which is removed.
void takeRightNeighbour(std::vector<RuledCell>& cells, size_t into, size_t from)
{
    constexpr int kRight = 1;
    RuledCell& a = cells[into];
    const RuledCell& b = cells[from];
    if (a.left <= a.right)
        a.right = std::max(b.left, b.right);
    else
        a.left = std::max(b.left, b.right);
    a.borderWidth[kRight] = b.borderWidth[kRight];
    a.borderColor[kRight] = b.borderColor[kRight];
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(from));
}

// Finds one span that the right edge of a cell would cut inside a word and merges that cell
// with its neighbour; false when there is none.
bool mergeOnce(const std::vector<TextLine>& lines, std::vector<RuledCell>& cells)
{
    for (size_t c = 0; c < cells.size(); ++c) {
        const PixelRect cell = normalized(cellRect(cells[c]));
        for (const TextLine& line : lines) {
            if (line.vertical || line.rect.right <= cell.right || line.rect.left >= cell.right)
                continue;
            for (const TextSpan& span : line.spans) {
                if (!inRowOf(span, cell) || span.rect.left < cell.left - kNudge ||
                    !cutsAWord(span, cell.right))
                    continue;
                const int next = rightNeighbour(cells, c);
                if (next < 0) continue;
                takeRightNeighbour(cells, c, static_cast<size_t>(next));
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool MergeCellsAcrossWords(const std::vector<TextLine>& lines, std::vector<RuledCell>& cells,
                           const std::atomic<unsigned char>* cancel)
{
    // Each merge removes a cell, so this ends.
    while (mergeOnce(lines, cells))
        if (cancelled(cancel)) return false;
    return !cancelled(cancel);
}

} // namespace veldar
