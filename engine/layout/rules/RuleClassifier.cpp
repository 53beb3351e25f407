#include "engine/layout/rules/RuleClassifier.h"

#include "engine/layout/LayoutGeometry.h"
#include "engine/mupdf/MarkedDisplayList.h"
#include "engine/mupdf/PathElements.h"

#include <cmath>

namespace veldar {

namespace {

// A filled path wider and taller than this (points) is a box that may shade a cell.
constexpr float kMinBoxSide = 5.0f;
// A stroked box (move, four lines, close) no larger than this (points) each way is a check
// box or a bullet, not part of a table.
constexpr float kMaxSmallBoxSide = 8.0f;
// Below this many path elements (classic count) a closed path is a dot or a tick.
constexpr int kMinClosedElements = 7;

using Op = PathElements::Op;

float width(const fz_rect& r)
{
    return r.x1 - r.x0;
}
float height(const fz_rect& r)
{
    return r.y1 - r.y0;
}

// Pieces of one stroked path, kept apart until the whole path is accepted.
struct StrokePieces
{
    std::vector<RuleSegment> horizontal, vertical;
    float firstHorizontalLength = -1, firstVerticalLength = -1;

    // Keeps a piece that is clearly horizontal or clearly vertical; slanted pieces and
    // dots (such as the closing piece of a box drawn back to its start) are left out.
    void add(fz_point a, fz_point b, int item, const fz_rect& box)
    {
        const float dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
        if ((dx > kPointTolerance && dy > kPointTolerance) ||
            (dx < kPointTolerance && dy < kPointTolerance))
            return;
        RuleSegment s;
        s.item = item;
        s.itemBox = box;
        if (dy >= dx) {
            s.start = a.y <= b.y ? a : b;
            s.end = a.y <= b.y ? b : a;
            vertical.push_back(s);
            if (firstVerticalLength < 0) firstVerticalLength = dy;
        } else {
            s.start = a.x <= b.x ? a : b;
            s.end = a.x <= b.x ? b : a;
            horizontal.push_back(s);
            if (firstHorizontalLength < 0) firstHorizontalLength = dx;
        }
    }

    bool empty() const { return horizontal.empty() && vertical.empty(); }
};

bool isSmallBox(const PathElements& path, const StrokePieces& pieces)
{
    static const Op kBox[] = {Op::Move, Op::Line, Op::Line, Op::Line, Op::Line, Op::Close};
    if (path.elements.size() != std::size(kBox)) return false;
    for (size_t i = 0; i < path.elements.size(); ++i)
        if (path.elements[i].op != kBox[i]) return false;
    return pieces.firstHorizontalLength <= kMaxSmallBoxSide &&
           pieces.firstVerticalLength <= kMaxSmallBoxSide;
}

// Walks a stroked path into horizontal and vertical pieces; false when the path is a
// drawing: it curves, closes right after a move, is a dot or a tick, a small box, or has no
// straight piece at all.
bool readStroke(const PathElements& path, const DisplayItem& item, int index, StrokePieces& out)
{
    const int count = path.classicCount();
    bool haveFirst = false;
    fz_point first{}, current{};
    Op previous = Op::Close;
    for (const PathElements::Element& e : path.elements) {
        switch (e.op) {
        case Op::Move:
            current = e.p[0];
            if (!haveFirst) first = current;
            haveFirst = true;
            break;
        case Op::Line:
            if (!haveFirst) return false;
            out.add(fz_transform_point(current, item.ctm), fz_transform_point(e.p[0], item.ctm),
                    index, item.bbox);
            current = e.p[0];
            break;
        case Op::Curve:
            return false;
        case Op::Close:
            if (!haveFirst || previous == Op::Move || count < kMinClosedElements) return false;
            out.add(fz_transform_point(current, item.ctm), fz_transform_point(first, item.ctm),
                    index, item.bbox);
            current = first;
            break;
        }
        previous = e.op;
    }
    return !out.empty() && !isSmallBox(path, out);
}

// The rectangles of a path made of nothing else, each as drawn on the page; empty when some
// piece of the path is not an upright rectangle.
std::vector<fz_rect> uprightRectangles(const PathElements& path, const fz_matrix& ctm)
{
    std::vector<fz_rect> rects;
    std::vector<fz_point> corners;
    const auto closeRectangle = [&] {
        if (corners.size() == 5 && std::fabs(corners[4].x - corners[0].x) < kPointTolerance &&
            std::fabs(corners[4].y - corners[0].y) < kPointTolerance)
            corners.pop_back(); // drawn back to its start
        if (corners.size() != 4) return false;
        fz_rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (size_t i = 0; i < 4; ++i) {
            const fz_point a = corners[i], b = corners[(i + 1) % 4];
            if (std::fabs(a.x - b.x) > 0.01f && std::fabs(a.y - b.y) > 0.01f) return false;
            r = fz_include_point_in_rect(r, a);
        }
        rects.push_back(r);
        corners.clear();
        return true;
    };
    for (const PathElements::Element& e : path.elements) {
        switch (e.op) {
        case Op::Move:
            if (!corners.empty() && !closeRectangle()) return {};
            corners.push_back(fz_transform_point(e.p[0], ctm));
            break;
        case Op::Line:
            if (corners.empty()) return {};
            corners.push_back(fz_transform_point(e.p[0], ctm));
            break;
        case Op::Curve:
            return {};
        case Op::Close:
            if (!closeRectangle()) return {};
            break;
        }
    }
    if (!corners.empty() && !closeRectangle()) return {};
    return rects;
}

} // namespace

bool RuleClassifier::classify(MarkedDisplayList& list, RuleInventory& out) const
{
    auto& items = list.items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (cancelled(cancel_)) return false;
        DisplayItem& it = items[i];
        if (it.isDrawnText()) {
            out.hasText = true;
        } else if (it.kind == ItemKind::FillPath) {
            it.mark = MarkDrawing;
            classifyFill(list, static_cast<int>(i), out);
        } else if (it.kind == ItemKind::StrokePath) {
            it.mark = MarkDrawing;
            classifyStroke(list, static_cast<int>(i), out);
        }
    }
    return true;
}

void RuleClassifier::classifyFill(MarkedDisplayList& list, int index, RuleInventory& out) const
{
    DisplayItem& it = list.items()[index];
    const PathElements path = PathElements::read(list.context(), it.path);
    if (path.hasCurve()) {
        out.boxes.push_back({index, it.bbox, false});
        return;
    }
    // A table's rules are often filled as one path of many thin rectangles: each is a bar
    // of its own. Where such a path also shades a box, it stays in the page picture.
    const std::vector<fz_rect> pieces = uprightRectangles(path, it.ctm);
    if (pieces.size() < 2) {
        if (classifyFilledRect(it.bbox, index, out)) it.mark = MarkRuling;
        return;
    }
    bool allBars = true;
    for (const fz_rect& r : pieces)
        allBars = classifyFilledRect(r, index, out) && allBars;
    if (allBars) it.mark = MarkRuling;
}

bool RuleClassifier::classifyFilledRect(const fz_rect& b, int index, RuleInventory& out) const
{
    const float w = width(b), h = height(b);
    if (w > kMinBoxSide && h > kMinBoxSide) {
        out.boxes.push_back({index, b, true});
        return false;
    }
    if (w == h || std::max(w, h) <= kPointTolerance) return false;
    const bool horizontal = w > h;
    out.bars.push_back({index, b, horizontal});
    // The bar's centre line, from the middle of one short side to the other.
    if (horizontal) {
        const float y = (b.y0 + b.y1) / 2;
        out.barPoints.addBarEnd({b.x0, y, index}, true);
        out.barPoints.addBarEnd({b.x1, y, index}, true);
    } else {
        const float x = (b.x0 + b.x1) / 2;
        out.barPoints.addBarEnd({x, b.y0, index}, false);
        out.barPoints.addBarEnd({x, b.y1, index}, false);
    }
    return true;
}

void RuleClassifier::classifyStroke(MarkedDisplayList& list, int index, RuleInventory& out) const
{
    DisplayItem& it = list.items()[index];
    StrokePieces pieces;
    if (!readStroke(PathElements::read(list.context(), it.path), it, index, pieces)) {
        out.drawingStrokes.push_back(index);
        return;
    }
    it.mark = MarkRuling;
    out.ruleStrokes.push_back(index);
    out.horizontal.insert(out.horizontal.end(), pieces.horizontal.begin(), pieces.horizontal.end());
    out.vertical.insert(out.vertical.end(), pieces.vertical.begin(), pieces.vertical.end());
}

} // namespace veldar
