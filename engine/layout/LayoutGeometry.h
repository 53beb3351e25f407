#pragma once

#include "common/PageRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

// Rectangle tests shared by the layout steps. All rectangles are (left, top, right, bottom) in
// pixels with y growing down.

/// `a` lies inside `b`; edges may coincide.
inline bool insideRect(const PixelRect& a, const PixelRect& b)
{
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}

/// The two share an area (touching edges do not count).
inline bool intersectsRect(const PixelRect& a, const PixelRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// The two share an area or touch.
inline bool touchesRect(const PixelRect& a, const PixelRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

/// The common part of two rectangles (reversed when they do not meet).
PixelRect intersection(const PixelRect& a, const PixelRect& b);
/// The rectangle with left ≤ right and top ≤ bottom.
PixelRect normalized(const PixelRect& r);
/// Area of the common part, 0 when they do not meet.
long long overlapArea(const PixelRect& a, const PixelRect& b);

PixelRect cellRect(const RuledCell& c);
PixelRect translated(const PixelRect& r, int dx, int dy);

/// Moves a line with its spans and character boxes by (dx, dy).
void translateLine(TextLine& line, int dx, int dy);
/// Moves a ruled cell by (dx, dy).
void translateCell(RuledCell& cell, int dx, int dy);
/// The union of the lines' rectangles; an empty rectangle for no lines.
PixelRect boundingBox(const std::vector<TextLine>& lines);

/// The job's cancel flag, when there is one, is set.
inline bool cancelled(const std::atomic<unsigned char>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed) != 0;
}

} // namespace veldar
