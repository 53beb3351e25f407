/*
 * Finds rectangular cells whose four sides are stretches the RuleJoiner reports as joined. The
 * constructor sorts point indices by x and by y, so window() can binary-search a row or column.
 * candidates() caches, per point and direction, the points along that row or column. walk() tries
 * each point as a top-left corner through cellFrom(), and record() builds the cell and marks its
 * corners' items as ruling.
 */
#include "engine/layout/rules/CellWalker.h"

#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/rules/RulePointList.h"
#include "engine/mupdf/DisplayItem.h"

#include <algorithm>

namespace veldar {

CellWalker::CellWalker(const std::vector<GridPoint>& points, RuleJoiner& joiner,
                       std::vector<DisplayItem>& items, const std::atomic<unsigned char>* cancel)
    : points_(points), joiner_(joiner), items_(items), cancel_(cancel)
{
    // The cache is sized here and never resized, so references returned by candidates() stay
    // valid.
    for (auto& perPoint : candidates_)
        perPoint.resize(points.size());
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i)
        byX_.push_back(i);
    byY_ = byX_;
    // Stable, so that among equal coordinates the list order stays.
    std::stable_sort(byX_.begin(), byX_.end(), [&](int a, int b) {
        return points[a].x != points[b].x ? points[a].x < points[b].x : points[a].y < points[b].y;
    });
    std::stable_sort(byY_.begin(), byY_.end(),
                     [&](int a, int b) { return points[a].y < points[b].y; });
    firstSame_.resize(points.size());
    // byX_ orders by x then y, so points with equal coordinates sit together. Each gets the first
    // of its run, which has the lowest list index because the sort is stable.
    for (size_t k = 0; k < byX_.size(); ++k) {
        const GridPoint& p = points[byX_[k]];
        const bool same = k > 0 && points[byX_[k - 1]].x == p.x && points[byX_[k - 1]].y == p.y;
        firstSame_[byX_[k]] = same ? firstSame_[byX_[k - 1]] : byX_[k];
    }
}

// The points whose y (or x) lies within the tolerance of `around`, in list order.
std::vector<int> CellWalker::window(const std::vector<int>& order, bool byY, float around) const
{
    auto coordinate = [&](int i) { return byY ? points_[i].y : points_[i].x; };
    // A little wider than the tolerance: the callers test nearness exactly.
    const float reach = kPointTolerance * 1.01f;
    // `order` must be sorted by the coordinate searched: byY_ for rows, byX_ for columns. The
    // result is re-sorted by index, so candidates come in list order, not by distance.
    auto first = std::lower_bound(order.begin(), order.end(), around - reach,
                                  [&](int i, float v) { return coordinate(i) < v; });
    std::vector<int> out;
    for (auto it = first; it != order.end() && coordinate(*it) <= around + reach; ++it)
        out.push_back(*it);
    std::sort(out.begin(), out.end());
    return out;
}

const std::vector<int>& CellWalker::candidates(int from, Direction d)
{
    auto& slot = candidates_[d][from];
    if (slot) return *slot;
    slot.emplace();
    const GridPoint& p = points_[from];
    const bool sameRow = d == Right || d == Left;
    for (int i : sameRow ? window(byY_, true, p.y) : window(byX_, false, p.x)) {
        const GridPoint& q = points_[i];
        if (q.x == p.x && q.y == p.y) continue;
        const bool ok = d == Right  ? q.x > p.x
                        : d == Left ? q.x < p.x
                        : d == Down ? q.y > p.y
                                    : q.y < p.y;
        if (ok && nearCoordinate(sameRow ? q.y : q.x, sameRow ? p.y : p.x)) slot->push_back(i);
    }
    return *slot;
}

bool CellWalker::walk(std::vector<CellCandidate>& out)
{
    // Every point's item is marked drawing first; record() then marks as ruling the items of the
    // points a found cell passes through.
    for (const GridPoint& p : points_)
        items_[p.item].mark = MarkDrawing;
    for (size_t p0 = 0; p0 < points_.size(); ++p0) {
        if (cancelled(cancel_)) return false;
        if (auto cell = cellFrom(static_cast<int>(p0))) out.push_back(*cell);
    }
    return true;
}

std::optional<CellCandidate> CellWalker::cellFrom(int p0)
{
    const GridPoint& start = points_[p0];
    for (int p1 : candidates(p0, Right)) {
        // Candidates are tried in list order. The first right candidate not joined to p0 ends the
        // search from p0, while an unjoined down candidate moves on to the next p1.
        if (!joiner_.joined(p0, p1, true)) break;
        for (int p2 : candidates(p1, Down)) {
            if (!joiner_.joined(p1, p2, false)) break;
            for (int p3 : candidates(p2, Left)) {
                // The way up from p3 must reach a point lying exactly on p0; p0 itself is
                // such a point, and it is an up candidate of p3 exactly when this holds.
                const GridPoint& q = points_[p3];
                // p3 must lie on p0's column and below it, since p0 is the top-left corner.
                if (!nearCoordinate(q.x, start.x) || !(q.y > start.y)) continue;
                if (!joiner_.joined(p3, p2, true)) continue;
                // The left side is tested from the first listed point at p0's coordinates, so
                // coincident starting points use the same corner.
                const int p4 = firstSame_[p0];
                if (!joiner_.joined(p4, p3, false)) continue;
                return record(p0, p1, p2, p3, p4);
            }
        }
    }
    return std::nullopt;
}

CellCandidate CellWalker::record(int p0, int p1, int p2, int p3, int p4)
{
    CellCandidate c;
    c.rect = {points_[p0].x, points_[p0].y, points_[p2].x, points_[p2].y};
    c.sides[SideTop] = joiner_.style(p0, p1, true);
    c.sides[SideRight] = joiner_.style(p1, p2, false);
    c.sides[SideBottom] = joiner_.style(p3, p2, true);
    c.sides[SideLeft] = joiner_.style(p4, p3, false);
    for (int p : {p1, p2, p3, p4})
        items_[points_[p].item].mark = MarkRuling;
    return c;
}

} // namespace veldar
