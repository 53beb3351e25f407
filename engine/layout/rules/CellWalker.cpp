#include "CellWalker.h"

#include "../../mupdf/DisplayItem.h"
#include "../LayoutGeometry.h"
#include "RulePointList.h"

namespace veldar {

CellWalker::CellWalker(const std::vector<GridPoint>& points, RuleJoiner& joiner,
                       std::vector<DisplayItem>& items, const std::atomic<unsigned char>* cancel)
    : points_(points), joiner_(joiner), items_(items), cancel_(cancel)
{
    for (auto& perPoint : candidates_)
        perPoint.resize(points.size());
}

const std::vector<int>& CellWalker::candidates(int from, Direction d)
{
    auto& slot = candidates_[d][from];
    if (slot) return *slot;
    slot.emplace();
    const GridPoint& p = points_[from];
    for (size_t i = 0; i < points_.size(); ++i) {
        const GridPoint& q = points_[i];
        if (q.x == p.x && q.y == p.y) continue;
        const bool ok = d == Right  ? nearCoordinate(q.y, p.y) && q.x > p.x
                        : d == Left ? nearCoordinate(q.y, p.y) && q.x < p.x
                        : d == Down ? nearCoordinate(q.x, p.x) && q.y > p.y
                                    : nearCoordinate(q.x, p.x) && q.y < p.y;
        if (ok) slot->push_back(static_cast<int>(i));
    }
    return *slot;
}

int CellWalker::firstWithCoordinates(int p) const
{
    for (size_t i = 0; i < points_.size(); ++i)
        if (points_[i].x == points_[p].x && points_[i].y == points_[p].y)
            return static_cast<int>(i);
    return p;
}

bool CellWalker::walk(std::vector<CellCandidate>& out)
{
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
        if (!joiner_.joined(p0, p1, true)) break;
        for (int p2 : candidates(p1, Down)) {
            if (!joiner_.joined(p1, p2, false)) break;
            for (int p3 : candidates(p2, Left)) {
                // The way up from p3 must reach a point lying exactly on p0; p0 itself is
                // such a point, and it is an up candidate of p3 exactly when this holds.
                const GridPoint& q = points_[p3];
                if (!nearCoordinate(q.x, start.x) || !(q.y > start.y)) continue;
                if (!joiner_.joined(p3, p2, true)) continue;
                const int p4 = firstWithCoordinates(p0);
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
