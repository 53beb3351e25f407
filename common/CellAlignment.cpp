#include "common/CellAlignment.h"

#include "common/Units.h"

#include <algorithm>
#include <cstdlib>

namespace veldar {

namespace {

// Gaps whose smaller is more than this fraction of the larger count as equal: centred.
constexpr double kCentredGapRatio = 0.9;
// Excel: a right gap below this fraction of the left gap aligns the text right.
constexpr double kRightGapRatio = 2.0 / 3.0;
using units::kPointsPerInch;

int indentPoints(int gapPixels, float resolution)
{
    return static_cast<int>(gapPixels * kPointsPerInch / resolution + 0.5);
}

double gapRatio(int a, int b)
{
    return double(std::min(a, b)) / std::max(a, b);
}

void alignHorizontally(const PixelRect& cell, const PixelRect& text, float resolution,
                       CellAlignmentRule rule, CellAlignment& result)
{
    const int leftGap = std::abs(text.left - cell.left);
    if (leftGap == 0) return; // left, no indent
    const int rightGap = std::abs(cell.right - text.right);
    if (rule == CellAlignmentRule::Excel && rightGap == 0) {
        result.hAlign = 3;
        return;
    }
    if (gapRatio(leftGap, rightGap) > kCentredGapRatio) {
        result.hAlign = 2;
        return;
    }
    if (rule == CellAlignmentRule::Excel && rightGap < leftGap &&
        double(rightGap) / leftGap < kRightGapRatio) {
        result.hAlign = 3;
        result.indent = indentPoints(rightGap, resolution);
        return;
    }
    result.indent = indentPoints(leftGap, resolution);
}

int alignVertically(const PixelRect& cell, const PixelRect& text)
{
    const int topGap = std::abs(text.top - cell.top);
    if (topGap == 0) return 0;
    const int bottomGap = std::abs(cell.bottom - text.bottom);
    if (bottomGap == 0) return 2;
    if (gapRatio(topGap, bottomGap) > kCentredGapRatio) return 1;
    return topGap < bottomGap ? 0 : 2;
}

int gapTwips(int gapPixels, float resolution)
{
    return units::pixelsToTwips(gapPixels, resolution);
}

// A document cell puts top- or bottom-aligned text right against that edge; the page may show
// it some way from it, as it may show it indented.
void keepVerticalGap(const PixelRect& cell, const PixelRect& text, float resolution,
                     CellAlignment& result)
{
    if (result.vAlign == 0)
        result.spaceBefore = gapTwips(std::abs(text.top - cell.top), resolution);
    if (result.vAlign == 2)
        result.spaceAfter = gapTwips(std::abs(cell.bottom - text.bottom), resolution);
}

} // namespace

CellAlignment alignTextInCell(const PixelRect& cell, const PixelRect& text, float resolution,
                              CellAlignmentRule rule)
{
    CellAlignment result;
    alignHorizontally(cell, text, resolution, rule, result);
    result.vAlign = alignVertically(cell, text);
    if (rule == CellAlignmentRule::WordPowerPoint) keepVerticalGap(cell, text, resolution, result);
    return result;
}

} // namespace veldar
