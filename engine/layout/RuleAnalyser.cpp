/*
 * Finds a page's table cells from the ruled lines of a marked display list and turns them into
 * pixel cells. RuleClassifier first fills a shared inventory of bars, rule strokes, drawing
 * strokes and their horizontal and vertical segments. The analyser then collects the crossing
 * points of bars and of strokes, drops strokes lying in drawings and segments that meet nothing,
 * and walks the points into cell candidates. The candidates pass through CellFiller before they
 * are converted to pixels and their near edges are unified. Items that cannot belong to a table
 * are re-marked as drawings in the caller's list, and a page with too many points gives no cells
 * at all.
 */
#include "engine/layout/RuleAnalyser.h"

#include "common/Units.h"

#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/rules/CellFiller.h"
#include "engine/layout/rules/CellWalker.h"
#include "engine/layout/rules/RuleClassifier.h"
#include "engine/mupdf/MarkedDisplayList.h"

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

// Pages with more rule points than these are charts or drawings, not tables; searching them
// would also cost too much.
constexpr size_t kMaxBarPoints = 2000;
constexpr size_t kMaxStrokePoints = 400;
// Cell edges closer than this (pixels) are one edge drawn twice.
constexpr int kEdgeUnifyDistance = 4;

// Rectangles that only touch have an intersection with no area, so they do not count as
// overlapping.
bool overlapsWithArea(const fz_rect& a, const fz_rect& b)
{
    const fz_rect i = fz_intersect_rect(a, b);
    return i.x1 > i.x0 && i.y1 > i.y0;
}

// The vertical item crosses the horizontal one, with a little slack.
bool crosses(float hx0, float hx1, float hy, float vx, float vy0, float vy1)
{
    // kCrossingTolerance widens both items on every side, so a stroke that stops just short of the
    // other one still crosses it.
    return vx >= hx0 - kCrossingTolerance && vx <= hx1 + kCrossingTolerance &&
           hy >= vy0 - kCrossingTolerance && hy <= vy1 + kCrossingTolerance;
}

int toPixel(float points, float dpi)
{
    // Points are 1/72 inch: at 300 dpi, 72 points become 300 pixels.
    return units::roundPixel(points * dpi / 72.0f);
}

RuledCell toRuledCell(const CellCandidate& c, float dpi, int verticalOffset)
{
    RuledCell out;
    out.left = toPixel(c.rect.x0, dpi);
    out.right = toPixel(c.rect.x1, dpi);
    // verticalOffset is added only to rows, after rounding; columns stay as converted.
    out.top = toPixel(c.rect.y0, dpi) + verticalOffset;
    out.bottom = toPixel(c.rect.y1, dpi) + verticalOffset;
    // Swapped so that left ≤ right and top ≤ bottom, whichever way the candidate's rectangle runs.
    if (out.left > out.right) std::swap(out.left, out.right);
    if (out.top > out.bottom) std::swap(out.top, out.bottom);
    for (int side = 0; side < 4; ++side) {
        const SideStyle& s = c.sides[side];
        out.borderWidth[side] = units::roundPixel(s.width);
        out.borderColor[side] = packArgb(s.rgba[0], s.rgba[1], s.rgba[2], s.rgba[3]);
    }
    // Cells without a fill get the fixed value 0xFFFFFFFF instead of a packed colour.
    out.fillColor = c.hasFill ? packArgb(c.fill[0], c.fill[1], c.fill[2], c.fill[3]) : 0xFFFFFFFF;
    return out;
}

// Cells that share an edge were often drawn a pixel or two apart: make them meet.
void unifyEdges(std::vector<RuledCell>& cells)
{
    // Edges closer than kEdgeUnifyDistance merge: lefts at 100 and 103 both become 100, while 100
    // and 104 stay apart.
    auto near = [](int a, int b) { return std::abs(a - b) < kEdgeUnifyDistance; };
    for (size_t i = 0; i < cells.size(); ++i) {
        for (size_t j = i + 1; j < cells.size(); ++j) {
            RuledCell& a = cells[i];
            RuledCell& b = cells[j];
            // Left and top edges move to the smaller value and right and bottom edges to the
            // larger, so merged cells only grow.
            if (near(a.left, b.left)) a.left = b.left = std::min(a.left, b.left);
            if (near(a.top, b.top)) a.top = b.top = std::min(a.top, b.top);
            if (near(a.right, b.right)) a.right = b.right = std::max(a.right, b.right);
            if (near(a.bottom, b.bottom)) a.bottom = b.bottom = std::max(a.bottom, b.bottom);
        }
    }
}

/// The steps of the analysis after classification, in their order, over one page.
class RuleAnalyser
{
public:
    // items_ is bound to the list's own items, so marks changed here land in the caller's display
    // list.
    RuleAnalyser(MarkedDisplayList& list, const std::atomic<unsigned char>* cancel)
        : items_(list.items()), list_(list), cancel_(cancel)
    {
    }

    bool run(std::vector<RuledCell>& cells, float dpi, int verticalOffset, bool& hasText);

private:
    void addBarCrossings();
    void dropStrokesInsideDrawings();
    void addStrokePoints();
    void demoteRulings();
    void dropUnconfirmedSegments();
    bool findCells(std::vector<CellCandidate>& out);

    std::vector<DisplayItem>& items_;
    MarkedDisplayList& list_;
    const std::atomic<unsigned char>* cancel_;
    RuleInventory inv_;
    RulePointList strokePoints_;
};

bool RuleAnalyser::run(std::vector<RuledCell>& cells, float dpi, int verticalOffset, bool& hasText)
{
    // hasText is passed on even when classification fails or is cancelled.
    const bool classified = RuleClassifier(cancel_).classify(list_, inv_);
    hasText = inv_.hasText;
    if (!classified) return false;
    addBarCrossings();
    // A page without text stops here with its cells list unchanged and its rulings still marked as
    // rulings.
    if (!inv_.hasText) return true;
    // Past the bar limit nothing below can give cells, and every ruling ends up a drawing.
    if (inv_.barPoints.size() > kMaxBarPoints) {
        demoteRulings();
        return true;
    }
    // Strokes inside drawings are removed before crossings are counted, so a chart's axes add no
    // points.
    dropStrokesInsideDrawings();
    if (cancelled(cancel_)) return false;
    addStrokePoints();
    if (strokePoints_.size() > kMaxStrokePoints) {
        demoteRulings();
        return true;
    }
    // Only segments confirmed by a crossing or by an endpoint survive; all the others become
    // drawings.
    dropUnconfirmedSegments();

    std::vector<CellCandidate> found;
    // A failure here means the walk was cancelled; the caller then drops every cell added by this
    // run.
    if (!findCells(found)) return false;
    CellFiller(inv_.boxes, items_).fill(found);
    if (cancelled(cancel_)) return false;
    for (const CellCandidate& c : found)
        cells.push_back(toRuledCell(c, dpi, verticalOffset));
    // Edges are unified after conversion, because kEdgeUnifyDistance is measured in pixels.
    unifyEdges(cells);
    // When no cell was found, every remaining rule stroke is re-marked as a drawing.
    if (cells.empty())
        for (int item : inv_.ruleStrokes)
            items_[item].mark = MarkDrawing;
    return true;
}

void RuleAnalyser::addBarCrossings()
{
    const auto& bars = inv_.bars;
    for (size_t i = 0; i < bars.size(); ++i) {
        for (size_t j = i + 1; j < bars.size(); ++j) {
            if (bars[i].horizontal == bars[j].horizontal) continue;
            // Once over the limit the page gives no cells whatever else is added.
            if (inv_.barPoints.size() > kMaxBarPoints) return;
            const RuleBar& h = bars[i].horizontal ? bars[i] : bars[j];
            const RuleBar& v = bars[i].horizontal ? bars[j] : bars[i];
            // Each bar is reduced to its centre line: the mid y of the horizontal bar and the mid
            // x of the vertical one.
            const float hy = (h.box.y0 + h.box.y1) / 2, vx = (v.box.x0 + v.box.x1) / 2;
            if (crosses(h.box.x0, h.box.x1, hy, vx, v.box.y0, v.box.y1))
                inv_.barPoints.addUnlessNear({vx, hy, h.item});
        }
    }
}

void RuleAnalyser::dropStrokesInsideDrawings()
{
    std::vector<fz_rect> drawings;
    for (int item : inv_.drawingStrokes)
        drawings.push_back(items_[item].bbox);
    std::vector<int> kept;
    for (int item : inv_.ruleStrokes) {
        const fz_rect box = items_[item].bbox;
        // drawings grows inside this loop, so a stroke overlapping one that was already moved to
        // the drawings is moved too; the order of ruleStrokes therefore matters.
        const bool inside = std::any_of(drawings.begin(), drawings.end(),
                                        [&](const fz_rect& d) { return overlapsWithArea(box, d); });
        if (!inside) {
            kept.push_back(item);
            continue;
        }
        // A straight stroke within a drawing belongs to the drawing (an axis of a chart),
        // and from now on counts as drawing itself.
        items_[item].mark = MarkDrawing;
        drawings.push_back(box);
        auto ofItem = [item](const RuleSegment& s) { return s.item == item; };
        // Its segments leave both lists, so they add no crossing points later.
        std::erase_if(inv_.horizontal, ofItem);
        std::erase_if(inv_.vertical, ofItem);
    }
    inv_.ruleStrokes = std::move(kept);
}

void RuleAnalyser::addStrokePoints()
{
    // Every horizontal segment is tested against every vertical one, and both segments of a
    // crossing are confirmed.
    for (RuleSegment& h : inv_.horizontal) {
        for (RuleSegment& v : inv_.vertical) {
            if (!crosses(h.start.x, h.end.x, h.midY(), v.midX(), v.start.y, v.end.y)) continue;
            strokePoints_.append({v.midX(), h.midY(), h.item});
            h.state = v.state = RuleSegment::Confirmed;
            if (strokePoints_.size() > kMaxStrokePoints)
                return; // the limit is passed for good: crossings are never taken back
        }
    }
    // Endpoints are added after all crossings; a segment whose start or end is added as a point is
    // confirmed as well.
    for (auto* list : {&inv_.horizontal, &inv_.vertical}) {
        for (RuleSegment& s : *list) {
            const bool a = strokePoints_.addUnlessNear({s.start.x, s.start.y, s.item});
            const bool b = strokePoints_.addUnlessNear({s.end.x, s.end.y, s.item});
            if (a || b) s.state = RuleSegment::Confirmed;
        }
    }
}

void RuleAnalyser::demoteRulings()
{
    // Covers every item in the list, not only those collected in the inventory.
    for (DisplayItem& it : items_)
        if (it.mark == MarkRuling) it.mark = MarkDrawing;
}

void RuleAnalyser::dropUnconfirmedSegments()
{
    for (auto* list : {&inv_.horizontal, &inv_.vertical}) {
        // Each removed segment has its item re-marked as a drawing in the same pass.
        std::erase_if(*list, [this](const RuleSegment& s) {
            if (s.state == RuleSegment::Confirmed) return false;
            items_[s.item].mark = MarkDrawing;
            return true;
        });
    }
}

bool RuleAnalyser::findCells(std::vector<CellCandidate>& out)
{
    RulePointList& bars = inv_.barPoints;
    // Bar points are aligned along x, then re-sorted and aligned along y; stroke points are only
    // sorted by y.
    bars.sortByX();
    bars.alignX();
    bars.sortByY();
    bars.alignY();
    strokePoints_.sortByY();

    // Bar cells are walked first and stroke cells second, both appending to out; if the first walk
    // fails, the second is skipped.
    BarJoiner barJoiner(bars.points(), inv_.bars, items_);
    if (!CellWalker(bars.points(), barJoiner, items_, cancel_).walk(out)) return false;
    StrokeJoiner strokeJoiner(strokePoints_.points(), inv_.horizontal, inv_.vertical, items_);
    return CellWalker(strokePoints_.points(), strokeJoiner, items_, cancel_).walk(out);
}

} // namespace

bool AnalyseRules(fz_context*, MarkedDisplayList& list, std::vector<RuledCell>& cells, float dpi,
                  int verticalOffset, bool& hasText, const std::atomic<unsigned char>* cancel)
{
    // Cells already in the list are kept; on failure only those added by this call are removed, so
    // the caller gets back the list it passed in.
    const size_t before = cells.size();
    RuleAnalyser analyser(list, cancel);
    if (analyser.run(cells, dpi, verticalOffset, hasText)) return true;
    cells.resize(before);
    return false;
}

} // namespace veldar
