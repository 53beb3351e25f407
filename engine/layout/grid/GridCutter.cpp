/*
 * Cuts a rectangle along whitespace, never through a text line, until the pieces are leaves. run()
 * keeps a stack of areas. For each one, cut() picks cut positions, preferring boundaries already
 * in `bounds` so that separate areas line up. The area is then either split by divide() or turned
 * into leaves by addLeaves(), which adds the leaves' edges to `bounds` for later areas. Every part
 * of a split holds fewer lines than its area, so the loop ends.
 */
#include "engine/layout/grid/GridCutter.h"

#include "engine/layout/LayoutGeometry.h"

#include <algorithm>
#include <utility>

namespace veldar {

namespace {

// The open intervals a set of lines covers along one axis: a position strictly inside one of
// them would cut through a line.
class Covered
{
public:
    // Spans with no length are dropped. After sorting, a span starting before the last merged one
    // ends is folded into it, while spans that only touch stay apart: (10,20), (15,30), (30,40)
    // become (10,30) and (30,40).
    explicit Covered(std::vector<std::pair<int, int>> spans)
    {
        std::sort(spans.begin(), spans.end());
        for (const auto& s : spans) {
            if (s.second <= s.first) continue;
            if (!merged_.empty() && s.first < merged_.back().second)
                merged_.back().second = std::max(merged_.back().second, s.second);
            else
                merged_.push_back(s);
        }
    }

    bool isFree(int v) const
    {
        // Finds the first merged span starting at or after v, so the span before it is the only
        // one that could hold v. Ends are open: with (10,30), isFree is true for 10 and 30 and
        // false for 20.
        auto after =
            std::upper_bound(merged_.begin(), merged_.end(), v,
                             [](int x, const std::pair<int, int>& s) { return x <= s.first; });
        return after == merged_.begin() || v >= std::prev(after)->second;
    }

private:
    std::vector<std::pair<int, int>> merged_;
};

std::vector<int> distinctSorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// The first boundary in (low, high] that is free.
int firstFreeBoundary(const Boundaries& bounds, int low, int high, const Covered& covered,
                      bool& found)
{
    for (size_t i = bounds.indexAtOrAfter(low + 1); i < bounds.size() && bounds[i] <= high; ++i) {
        if (covered.isFree(bounds[i])) {
            found = true;
            return bounds[i];
        }
    }
    found = false;
    return 0;
}

// Every edge but the smallest that is free.
std::vector<int> freeEdges(const std::vector<int>& edges, const Covered& covered)
{
    std::vector<int> out;
    // Starts at 1 because a cut at the smallest edge would put no line before it.
    for (size_t i = 1; i < edges.size(); ++i)
        if (covered.isFree(edges[i])) out.push_back(edges[i]);
    return out;
}

} // namespace

GridCutter::Cuts GridCutter::cut(const Area& area, const GridBoundaries& bounds) const
{
    Cuts cuts;
    if (area.lines.empty()) return cuts;
    std::vector<int> tops, lefts;
    std::vector<std::pair<int, int>> vertical, horizontal;
    for (int i : area.lines) {
        const PixelRect& r = rects_[i];
        tops.push_back(r.top);
        lefts.push_back(r.left);
        vertical.emplace_back(r.top, r.bottom);
        horizontal.emplace_back(r.left, r.right);
    }
    tops = distinctSorted(std::move(tops));
    lefts = distinctSorted(std::move(lefts));
    const Covered byRows(std::move(vertical)), byColumns(std::move(horizontal));

    bool found = false;
    // A free cut in (topmost top, lowest top] leaves the topmost line before it and the
    // lowest-starting line after it. Both parts therefore hold lines.
    const int y = firstFreeBoundary(bounds.rows, tops.front(), tops.back(), byRows, found);
    if (found) {
        cuts.ys.push_back(y);
        return cuts;
    }
    const int x = firstFreeBoundary(bounds.columns, lefts.front(), lefts.back(), byColumns, found);
    if (found) {
        cuts.xs.push_back(x);
        return cuts;
    }
    cuts.ys = freeEdges(tops, byRows);
    // At most one kind of cut is returned. An empty result makes the area a leaf in run().
    if (cuts.ys.empty()) cuts.xs = freeEdges(lefts, byColumns);
    return cuts;
}

std::vector<GridCutter::Area> GridCutter::divide(const Area& area, const Cuts& cuts) const
{
    std::vector<int> ys{area.rect.top}, xs{area.rect.left};
    ys.insert(ys.end(), cuts.ys.begin(), cuts.ys.end());
    xs.insert(xs.end(), cuts.xs.begin(), cuts.xs.end());
    ys.push_back(area.rect.bottom);
    xs.push_back(area.rect.right);
    // Cuts from cut() lie on one axis only, so the parts form a single row or column, stored
    // row-major.
    const size_t columns = xs.size() - 1;
    std::vector<Area> parts;
    for (size_t r = 0; r + 1 < ys.size(); ++r)
        for (size_t c = 0; c < columns; ++c)
            parts.push_back({{xs[c], ys[r], xs[c + 1], ys[r + 1]}, {}});
    // Every line lies between two successive cuts, since cuts only fall where no line is;
    // a line goes to the one part it starts in.
    for (int i : area.lines) {
        const PixelRect& l = rects_[i];
        // An upper bound over the inner cuts gives the part: with ys {0, 50, 100}, a line with top
        // 50 goes to row 1 and one with top 30 to row 0.
        const size_t r = std::upper_bound(ys.begin() + 1, ys.end() - 1, l.top) - ys.begin() - 1;
        const size_t c = std::upper_bound(xs.begin() + 1, xs.end() - 1, l.left) - xs.begin() - 1;
        parts[r * columns + c].lines.push_back(i);
    }
    return parts;
}

void GridCutter::addLeaves(const Area& area, GridBoundaries& bounds,
                           std::vector<GridLeaf>& leaves) const
{
    // With at most one line, the whole area is a leaf, and only its left and top join the
    // boundaries. Lines no cut could part each become a leaf and add all four edges.
    if (area.lines.size() <= 1) {
        leaves.push_back({area.rect, area.lines, false});
        bounds.columns.add(area.rect.left);
        bounds.rows.add(area.rect.top);
        return;
    }
    for (int i : area.lines) {
        const PixelRect& r = rects_[i];
        leaves.push_back({r, {i}, true});
        bounds.columns.add(r.left);
        bounds.columns.add(r.right);
        bounds.rows.add(r.top);
        bounds.rows.add(r.bottom);
    }
}

bool GridCutter::run(const PixelRect& rect, Order order, GridBoundaries& bounds,
                     std::vector<GridLeaf>& leaves) const
{
    std::vector<Area> stack{{rect, lines_}};
    while (!stack.empty()) {
        if (cancelled(cancel_)) return false;
        Area area = std::move(stack.back());
        stack.pop_back();
        const Cuts cuts = cut(area, bounds);
        if (cuts.xs.empty() && cuts.ys.empty()) {
            addLeaves(area, bounds, leaves);
            continue;
        }
        std::vector<Area> parts = divide(area, cuts);
        // Bounds grow as leaves are added, so the order decides which areas' edges can steer later
        // cuts.
        if (order == Order::Forward)
            std::reverse(parts.begin(), parts.end()); // the first part is worked on next
        for (Area& p : parts)
            stack.push_back(std::move(p));
    }
    return true;
}

} // namespace veldar
