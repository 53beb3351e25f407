/*
 * Rectangle helpers for the layout steps: the common part of two rectangles and its area, putting
 * a rectangle's edges in order, moving lines and ruled cells, and the box around a set of lines.
 */
#include "engine/layout/LayoutGeometry.h"

#include <algorithm>

namespace veldar {

// The result is reversed (left > right or top > bottom) when the two do not meet; overlapArea
// checks its width and height for that case.
PixelRect intersection(const PixelRect& a, const PixelRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

PixelRect normalized(const PixelRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

long long overlapArea(const PixelRect& a, const PixelRect& b)
{
    const PixelRect i = intersection(a, b);
    if (i.width() <= 0 || i.height() <= 0) return 0;
    // Widened to long long before multiplying, so that large pixel rectangles cannot overflow an
    // int.
    return static_cast<long long>(i.width()) * i.height();
}

PixelRect cellRect(const RuledCell& c)
{
    return {c.left, c.top, c.right, c.bottom};
}

PixelRect translated(const PixelRect& r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void translateLine(TextLine& line, int dx, int dy)
{
    line.rect = translated(line.rect, dx, dy);
    // Spans and their character boxes move with the line, so every position in it stays in the
    // same frame.
    for (TextSpan& s : line.spans) {
        s.rect = translated(s.rect, dx, dy);
        for (PixelRect& box : s.charBoxes)
            box = translated(box, dx, dy);
    }
}

void translateCell(RuledCell& cell, int dx, int dy)
{
    cell.left += dx;
    cell.right += dx;
    cell.top += dy;
    cell.bottom += dy;
}

PixelRect boundingBox(const std::vector<TextLine>& lines)
{
    if (lines.empty()) return {};
    // The box starts from the first line's own rectangle rather than an empty one, so it is built
    // only from the lines' rectangles.
    PixelRect box = lines.front().rect;
    for (const TextLine& l : lines)
        box = unite(box, l.rect);
    return box;
}

} // namespace veldar
