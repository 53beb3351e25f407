/*
 * Moves the page's text lines into the shape regions that wholly contain them. Regions are handled
 * in list order, so a line inside two overlapping shapes goes to the first.
 */
#include "engine/assembly/ShapeRegions.h"

#include "engine/layout/LayoutGeometry.h"

#include <algorithm>

namespace veldar {

namespace {

std::vector<TextLine> takeLinesInside(std::vector<TextLine>& pageLines, const PixelRect& rect)
{
    std::vector<TextLine> taken;
    // Lines outside the shape stay first and in order; the inside lines, also in order, are moved
    // out and then erased.
    const auto outside =
        std::stable_partition(pageLines.begin(), pageLines.end(),
                              [&](const TextLine& line) { return !insideRect(line.rect, rect); });
    std::move(outside, pageLines.end(), std::back_inserter(taken));
    pageLines.erase(outside, pageLines.end());
    return taken;
}

} // namespace

void PrepareShapeRegions(std::vector<TextLine>& pageLines, std::vector<PictureRegion>& pictures)
{
    for (PictureRegion& region : pictures) {
        if (region.type != PictureTextBlock) continue;
        std::vector<TextLine> inside = takeLinesInside(pageLines, region.rect);
        if (inside.empty()) {
            region.type = PictureDrawing;
            continue;
        }
        // Lines become relative to the region: a line at 120,240 in a region at 100,200 moves to
        // 20,40.
        for (TextLine& line : inside)
            translateLine(line, -region.rect.left, -region.rect.top);
        // Appends to any lines the region already holds.
        if (!region.textLines) region.textLines = std::make_unique<std::vector<TextLine>>();
        std::move(inside.begin(), inside.end(), std::back_inserter(*region.textLines));
    }
}

} // namespace veldar
