#include "engine/layout/rules/RulePointList.h"

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

// Compares two coordinates as the sort does: values less than the tolerance apart are equal,
// others compare rounded to whole points. Returns -1, 0 or 1.
int compareCoordinate(float a, float b)
{
    if (std::fabs(a - b) < kPointTolerance) return 0;
    const float ra = std::floor(a + 0.5f), rb = std::floor(b + 0.5f);
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

// The "equal within tolerance" of these orders is not transitive, which breaks the contract
// of std::sort (it may then run past the ends); a merge sort only ever compares neighbours
// within bounds.
template <class Less> void sortPoints(std::vector<GridPoint>& points, Less less)
{
    std::stable_sort(points.begin(), points.end(), less);
}

template <class Coordinate> void alignRuns(std::vector<GridPoint>& points, Coordinate coordinate)
{
    for (size_t c = 0; c + 1 < points.size(); ++c) {
        const float anchor = coordinate(points[c]);
        size_t end = c;
        double sum = 0;
        while (end < points.size() && nearCoordinate(coordinate(points[end]), anchor))
            sum += coordinate(points[end++]);
        const float mean = static_cast<float>(sum / double(end - c));
        for (size_t k = c; k < end; ++k)
            coordinate(points[k]) = mean;
    }
}

} // namespace

int RulePointList::findNear(const GridPoint& p) const
{
    for (size_t i = 0; i < points_.size(); ++i)
        if (nearCoordinate(points_[i].x, p.x) && nearCoordinate(points_[i].y, p.y))
            return static_cast<int>(i);
    return -1;
}

void RulePointList::addBarEnd(GridPoint p, bool horizontalBar)
{
    const int near = findNear(p);
    if (near >= 0) {
        // The bar is drawn a little off the line already listed: the whole line follows it.
        if (horizontalBar) {
            const float y = points_[near].y;
            for (GridPoint& q : points_)
                if (q.y == y) q.y = p.y;
        } else {
            const float x = points_[near].x;
            for (GridPoint& q : points_)
                if (q.x == x) q.x = p.x;
        }
        return;
    }
    for (const GridPoint& q : points_)
        if (nearCoordinate(q.x, p.x)) {
            p.x = q.x;
            break;
        }
    for (const GridPoint& q : points_)
        if (nearCoordinate(q.y, p.y)) {
            p.y = q.y;
            break;
        }
    points_.push_back(p);
}

bool RulePointList::addUnlessNear(GridPoint p)
{
    if (findNear(p) >= 0) return false;
    points_.push_back(p);
    return true;
}

void RulePointList::sortByX()
{
    sortPoints(points_, [](const GridPoint& a, const GridPoint& b) {
        const int cx = compareCoordinate(a.x, b.x);
        return cx != 0 ? cx < 0 : compareCoordinate(a.y, b.y) < 0;
    });
}

void RulePointList::sortByY()
{
    sortPoints(points_, [](const GridPoint& a, const GridPoint& b) {
        const int cy = compareCoordinate(a.y, b.y);
        return cy != 0 ? cy < 0 : compareCoordinate(a.x, b.x) < 0;
    });
}

void RulePointList::alignX()
{
    alignRuns(points_, [](GridPoint& p) -> float& { return p.x; });
}

void RulePointList::alignY()
{
    alignRuns(points_, [](GridPoint& p) -> float& { return p.y; });
}

} // namespace veldar
