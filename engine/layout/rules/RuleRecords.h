#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

#include <vector>

namespace veldar {

// Working records of the ruling-line analysis. Everything here is in points, in the page's
// own coordinates (y down), as the display list recorded it.

/// Two grid points closer than this in a coordinate (points) stand on one ruling line.
constexpr float kPointTolerance = 2.5f;
/// Slack (points) when deciding whether two ruling lines cross.
constexpr float kCrossingTolerance = 0.5f;

/// A corner or end of a ruling line, and the drawing item it came from.
struct GridPoint
{
    float x = 0, y = 0;
    int item = -1;
};

/// A filled path thin enough to be a ruling line.
struct RuleBar
{
    int item = -1;
    fz_rect box;
    bool horizontal = false;
};

/// A filled path that may shade a cell (`flagged`: a plain box, not a curved shape).
struct RuleBox
{
    int item = -1;
    fz_rect box;
    bool flagged = false;
};

/// One straight piece of a stroked path: horizontal or vertical, start ≤ end along it.
struct RuleSegment
{
    enum State
    {
        New = 0,
        TouchesDrawing = 1,
        Confirmed = 2
    };
    int item = -1;
    fz_rect itemBox;
    fz_point start, end;
    int state = New;

    /// The segment's y (horizontal) or x (vertical).
    float midY() const { return (start.y + end.y) / 2; }
    float midX() const { return (start.x + end.x) / 2; }
};

/// Width and colour (0–1, with alpha) of one side of a cell candidate. A side with no line
/// under it is opaque white of width 0.
struct SideStyle
{
    float width = 0;
    float rgba[4] = {1, 1, 1, 1};
};

/// Side indices of CellCandidate::sides, in the order the ruled cells store them.
enum CellSide : int
{
    SideTop = 0,
    SideRight = 1,
    SideBottom = 2,
    SideLeft = 3
};

/// A cell found by the walk around four grid points.
struct CellCandidate
{
    fz_rect rect;
    SideStyle sides[4];
    float fill[4] = {1, 1, 1, 1};
    bool hasFill = false;
};

} // namespace veldar
