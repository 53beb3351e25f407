#pragma once

#include "engine/layout/rules/RuleRecords.h"

#include <unordered_map>
#include <vector>

namespace veldar {

struct DisplayItem;

/// Decides whether a ruling line runs between two grid points, and what that side of a cell
/// looks like. A stretch is given with its left (or upper) point first. The joiners refer to
/// lists the analysis owns for one page; single thread.
class RuleJoiner
{
public:
    virtual ~RuleJoiner() = default;
    /// `a` and `b` are indices into the walked point list (for caching).
    virtual bool joined(int a, int b, bool horizontal) = 0;
    virtual SideStyle style(int a, int b, bool horizontal) = 0;
};

/// Bar mode: a filled bar must cover the stretch, or start or end at one of its points and
/// run its way. The side is 0.5 point wide in the bar's colour.
class BarJoiner : public RuleJoiner
{
public:
    BarJoiner(const std::vector<GridPoint>& points, const std::vector<RuleBar>& bars,
              const std::vector<DisplayItem>& items);
    bool joined(int a, int b, bool horizontal) override { return findBar(a, b, horizontal) >= 0; }
    SideStyle style(int a, int b, bool horizontal) override;

private:
    int findBar(int a, int b, bool horizontal);
    int searchBars(const GridPoint& p, const GridPoint& q, bool horizontal) const;

    const std::vector<GridPoint>& points_;
    const std::vector<RuleBar>& bars_;
    const std::vector<DisplayItem>& items_;
    // The walk asks for the same stretches again and again (every row is crossed from each
    // point above it); the answer depends only on the two points.
    std::unordered_map<unsigned long long, int> found_;
};

/// Stroke mode: any two points are joined; the side takes the colour of the first stroked
/// segment under the stretch, or stays white, and has width 0.
class StrokeJoiner : public RuleJoiner
{
public:
    StrokeJoiner(const std::vector<GridPoint>& points, const std::vector<RuleSegment>& horizontal,
                 const std::vector<RuleSegment>& vertical, const std::vector<DisplayItem>& items);
    bool joined(int, int, bool) override { return true; }
    SideStyle style(int a, int b, bool horizontal) override;

private:
    bool covers(const RuleSegment& s, const GridPoint& p, const GridPoint& q) const;

    const std::vector<GridPoint>& points_;
    const std::vector<RuleSegment>& horizontal_;
    const std::vector<RuleSegment>& vertical_;
    const std::vector<DisplayItem>& items_;
};

} // namespace veldar
