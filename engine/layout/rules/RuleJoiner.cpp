/*
 * Answers, for the walk over a page's grid points, whether a ruling line joins two points and what
 * style that cell side takes. BarJoiner looks for a filled bar under the stretch and memoises each
 * answer per point pair and direction in found_, so joined and style share one search.
 * StrokeJoiner joins every pair and only picks the side's colour. It takes the first stroked
 * segment, horizontal ones before vertical ones, whose widened extent holds both points.
 */
#include "engine/layout/rules/RuleJoiner.h"

#include "engine/layout/rules/RulePointList.h"
#include "engine/mupdf/DisplayItem.h"

#include <algorithm>

namespace veldar {

namespace {

// A bar drawn as a line is this wide (points) in the cell's border.
constexpr float kBarSideWidth = 0.5f;
// A stroked segment stands for a line this much wider (points) on every side.
constexpr float kStrokeHalfWidth = 0.25f;

fz_rect widened(fz_rect r, float by)
{
    return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by};
}

bool contains(const fz_rect& r, const GridPoint& p)
{
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

bool nearPoint(float x, float y, const GridPoint& p)
{
    return nearCoordinate(x, p.x) && nearCoordinate(y, p.y);
}

SideStyle itemStyle(const DisplayItem& item, float width)
{
    SideStyle s;
    s.width = width;
    s.rgba[0] = item.rgb[0];
    s.rgba[1] = item.rgb[1];
    s.rgba[2] = item.rgb[2];
    s.rgba[3] = item.alpha;
    return s;
}

} // namespace

BarJoiner::BarJoiner(const std::vector<GridPoint>& points, const std::vector<RuleBar>& bars,
                     const std::vector<DisplayItem>& items)
    : points_(points), bars_(bars), items_(items)
{
}

int BarJoiner::findBar(int a, int b, bool horizontal)
{
    // The key packs the pair and direction without collisions because b is below points_.size().
    // For example, with 10 points, a=3, b=7 and a horizontal stretch give (3*10+7)*2+1 = 75.
    const unsigned long long key =
        (static_cast<unsigned long long>(a) * points_.size() + b) * 2 + (horizontal ? 1 : 0);
    const auto it = found_.find(key);
    if (it != found_.end()) return it->second;
    const int bar = searchBars(points_[a], points_[b], horizontal);
    // Misses are stored as -1 too, so a stretch with no bar is never searched twice.
    found_.emplace(key, bar);
    return bar;
}

int BarJoiner::searchBars(const GridPoint& p, const GridPoint& q, bool horizontal) const
{
    for (size_t i = 0; i < bars_.size(); ++i) {
        const fz_rect& box = bars_[i].box;
        // Bars are tried in list order and the first match wins. Widening by kPointTolerance lets
        // snapped points up to 2.5 points off the bar still count as on it.
        const fz_rect around = widened(box, kPointTolerance);
        if (contains(around, p) && contains(around, q)) return static_cast<int>(i);
        // A bar running the stretch's way that starts at its first point or ends at its last.
        if (bars_[i].horizontal == horizontal &&
            (nearPoint(box.x0, box.y0, p) || nearPoint(box.x1, box.y1, q)))
            return static_cast<int>(i);
    }
    return -1;
}

SideStyle BarJoiner::style(int a, int b, bool horizontal)
{
    const int bar = findBar(a, b, horizontal);
    return bar < 0 ? SideStyle{} : itemStyle(items_[bars_[bar].item], kBarSideWidth);
}

StrokeJoiner::StrokeJoiner(const std::vector<GridPoint>& points,
                           const std::vector<RuleSegment>& horizontal,
                           const std::vector<RuleSegment>& vertical,
                           const std::vector<DisplayItem>& items)
    : points_(points), horizontal_(horizontal), vertical_(vertical), items_(items)
{
}

bool StrokeJoiner::covers(const RuleSegment& s, const GridPoint& p, const GridPoint& q) const
{
    const fz_rect extent = {std::min(s.start.x, s.end.x), std::min(s.start.y, s.end.y),
                            std::max(s.start.x, s.end.x), std::max(s.start.y, s.end.y)};
    // Widened by 0.25 + 2.5 = 2.75 points. A horizontal segment at y=100 therefore covers points
    // whose y lies between 97.25 and 102.75.
    const fz_rect around = widened(extent, kStrokeHalfWidth + kPointTolerance);
    return contains(around, p) && contains(around, q);
}

SideStyle StrokeJoiner::style(int a, int b, bool)
{
    const GridPoint& p = points_[a];
    const GridPoint& q = points_[b];
    // Horizontal segments are searched first whatever the stretch's direction.
    for (const auto* list : {&horizontal_, &vertical_})
        for (const RuleSegment& s : *list)
            if (covers(s, p, q)) return itemStyle(items_[s.item], 0);
    return SideStyle{};
}

} // namespace veldar
