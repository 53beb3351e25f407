/*
 * Colours cells from the filled boxes under them and marks those boxes' display items as ruling.
 * fill() gives each cell the colour of the first flagged, in-range box covering more than half of
 * it. takeCoveredBoxes() then reads hasFill, so it must run after that loop.
 */
#include "engine/layout/rules/CellFiller.h"

#include "engine/mupdf/DisplayItem.h"

#include <algorithm>

namespace veldar {

namespace {

// Boxes outside these bounds (points) are clipping tricks or garbage, not cell shading.
constexpr float kMinBoxCoordinate = 1.0f;
constexpr float kMaxBoxCoordinate = 10000.0f;
// A box shades a cell when it covers more than this share of it.
constexpr float kFillShare = 0.5f;

bool inRange(const fz_rect& b)
{
    return b.x1 >= kMinBoxCoordinate && b.y0 >= kMinBoxCoordinate && b.y0 <= kMaxBoxCoordinate &&
           b.x0 <= kMaxBoxCoordinate;
}

fz_rect normalizedRect(const fz_rect& r)
{
    // Corners may come in either order; area() returns 0 for an inverted rectangle, so it must be
    // ordered first.
    return {std::min(r.x0, r.x1), std::min(r.y0, r.y1), std::max(r.x0, r.x1), std::max(r.y0, r.y1)};
}

float area(const fz_rect& r)
{
    return std::max(0.0f, r.x1 - r.x0) * std::max(0.0f, r.y1 - r.y0);
}

float overlap(const fz_rect& a, const fz_rect& b)
{
    return area(fz_intersect_rect(a, b));
}

} // namespace

void CellFiller::fill(std::vector<CellCandidate>& cells) const
{
    for (CellCandidate& cell : cells) {
        const fz_rect r = normalizedRect(cell.rect);
        const float cellArea = area(r);
        for (const RuleBox& box : boxes_) {
            // The first qualifying box in list order wins. A zero-area cell is never filled,
            // because its overlap cannot exceed 0.
            if (!box.flagged || !inRange(box.box) || overlap(box.box, r) <= cellArea * kFillShare)
                continue;
            const DisplayItem& item = items_[box.item];
            std::copy(item.rgb, item.rgb + 3, cell.fill);
            cell.fill[3] = item.alpha;
            cell.hasFill = true;
            items_[box.item].mark = MarkRuling;
            break;
        }
    }
    takeCoveredBoxes(cells);
}

void CellFiller::takeCoveredBoxes(const std::vector<CellCandidate>& cells) const
{
    for (const RuleBox& box : boxes_) {
        if (!inRange(box.box)) continue;
        const float boxArea = area(box.box);
        for (const CellCandidate& cell : cells) {
            if (!cell.hasFill) continue;
            const fz_rect r = normalizedRect(cell.rect);
            const float common = overlap(box.box, r);
            // Either share is enough. A 10×10 box inside a 40×40 filled cell covers 100 of 1600,
            // which is under half the cell but all of the box, so it is marked.
            if (common > area(r) * kFillShare || common > boxArea * kFillShare) {
                items_[box.item].mark = MarkRuling;
                break;
            }
        }
    }
}

} // namespace veldar
