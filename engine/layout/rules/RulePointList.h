#pragma once

#include "engine/layout/rules/RuleRecords.h"

#include <vector>

namespace veldar {

/// The grid points of one kind of ruling line (bars or strokes), with the snapping, sorting
/// and aligning that make nearly equal coordinates equal. Plain value type; single thread.
class RulePointList
{
public:
    /// Adds an end point of a bar. A listed point within the tolerance in both coordinates
    /// takes the new one's place along the bar's cross axis: every point sharing that
    /// point's y exactly (horizontal bar; x for a vertical one) moves to the new y (x), and
    /// nothing is appended. Otherwise the new point snaps to a listed point's x or y when
    /// near in that coordinate alone, and is appended.
    void addBarEnd(GridPoint p, bool horizontalBar);
    /// Appends `p` unless a listed point lies within the tolerance in both coordinates.
    /// Returns whether it was appended.
    bool addUnlessNear(GridPoint p);
    /// Appends `p` as it is.
    void append(GridPoint p) { points_.push_back(p); }

    /// Sorts by x, then y (x values less than the tolerance apart count as equal).
    void sortByX();
    /// Sorts by y, then x.
    void sortByY();
    /// Each run of points whose x lies near the run's first takes the run's mean x; the list
    /// must be sorted by x.
    void alignX();
    /// The same for y, on a list sorted by y.
    void alignY();

    const std::vector<GridPoint>& points() const { return points_; }
    size_t size() const { return points_.size(); }

private:
    int findNear(const GridPoint& p) const;

    std::vector<GridPoint> points_;
};

/// Coordinates within the point tolerance of each other (points).
inline bool nearCoordinate(float a, float b)
{
    return (a > b ? a - b : b - a) <= kPointTolerance;
}

} // namespace veldar
