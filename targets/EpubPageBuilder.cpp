/*
 * Forwards each PageBuilder operation to the CEpubWriter it was given. The table input and the
 * text band are unpacked into the writer's plain arguments.
 */
#include "targets/EpubPageBuilder.h"

#include "common/Units.h"
#include "epub/CEpubWriter.h"

namespace veldar {

void EpubPageBuilder::BeginPage(int position, float resolution, int width, int height)
{
    writer_.BeginPage(position, resolution, width, height);
}

bool EpubPageBuilder::AddImage(const PixelRect& rect, float resolution,
                               const EncodedPicture& picture, uint8_t behindText)
{
    return writer_.AddImage(rect, resolution, picture, behindText);
}

bool EpubPageBuilder::AddTable(const TableInput& table, int leftPx, float resolution)
{
    // Passes the table's grid, cells, lines and ruled cells as separate arguments, along with the
    // left edge in pixels.
    return writer_.AddTable(table.grid, table.cells, table.lines, table.ruledCells, leftPx,
                            resolution);
}

bool EpubPageBuilder::AddTextFlow(const std::vector<TextLine>& lines,
                                  const std::vector<GridCell>& refs, const PixelRect& band,
                                  bool isLastRegion)
{
    // Only the band's top and bottom reach the writer; its sides are not used.
    return writer_.AddTextFlow(lines, refs, band.top, band.bottom, isLastRegion);
}

bool EpubPageBuilder::AddTextBlock(const std::vector<TextLine>& lines,
                                   const std::vector<GridCell>& refs, const CRect& rectTwips, float)
{
    // A book page is never scaled, so the box's lines are at the text's own resolution.
    const auto points = [](int32_t twips) {
        // Converts twips to points by dividing by twips per point; at the standard 20 twips per
        // point, 1440 twips become 72 points.
        return static_cast<float>(twips) / static_cast<float>(units::kTwipsPerPoint);
    };
    // The box goes to the writer as left, top, right, bottom in points; the scale argument is
    // ignored.
    return writer_.AddTextBlock(lines, refs, points(rectTwips.left), points(rectTwips.top),
                                points(rectTwips.right), points(rectTwips.bottom));
}

} // namespace veldar
