#pragma once

#include "engine/layout/debug/LayoutProbe.h"

#include <QImage>

namespace veldar {

/// Draws the layout analysis of a page over the page's picture, to look at what it found:
///   red        ruled cells (filled cells tinted with their fill)
///   green      table bands, blue text bands
///   cyan       grid cells, dotted dark cyan where a cell holds a text line
///   orange     text lines of the bands
///   magenta    text blocks set apart from the flow, with their lines
/// Draws shapes only (no lettering), so it needs no font set-up. Single thread.
class LayoutPainter
{
public:
    /// `image` shows the page at `scale` image pixels per analysis pixel.
    static void paint(QImage& image, const ProbedPage& page, double scale);
};

} // namespace veldar
