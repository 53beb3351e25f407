/*
 * Passes the page builder's calls on to the book writer. A table is unpacked into its parts, a
 * picture gets its file name from its path, a text flow keeps only its band's top and bottom, and
 * a block's box goes from twips to points.
 */
#include "EpubPageBuilder.h"

#include "epub/CEpubWriter.h"

#include <QFileInfo>

namespace veldar {

namespace {

// Twips are twentieths of a point.
constexpr float kTwipsPerPoint = 20;

} // namespace

void EpubPageBuilder::BeginPage(int position, float resolution, int width, int height)
{
    writer_.BeginPage(position, resolution, width, height);
}

bool EpubPageBuilder::AddImage(const PixelRect& rect, float resolution, const QString& path,
                               uint8_t behindText)
{
    // The writer gets both the full path and the bare file name; for "/tmp/p/img3.png" the name is
    // "img3.png".
    return writer_.AddImage(rect, resolution, path, QFileInfo(path).fileName(), behindText);
}

bool EpubPageBuilder::AddTable(const COOXTableInput& table, int leftPx, float resolution)
{
    return writer_.AddTable(table.grid, table.cells, table.lines, table.ruledCells, leftPx,
                            resolution);
}

bool EpubPageBuilder::AddTextFlow(const std::vector<TextLine>& lines,
                                  const std::vector<GridCell>& refs, const PixelRect& band,
                                  bool isLastRegion)
{
    return writer_.AddTextFlow(lines, refs, band.top, band.bottom, isLastRegion);
}

// The resolution is ignored. For example, a box whose left edge is at 1440 twips reaches the
// writer at 72 points.
bool EpubPageBuilder::AddTextBlock(const std::vector<TextLine>& lines,
                                   const std::vector<GridCell>& refs, const CRect& rectTwips, float)
{
    // A book page is never scaled, so the box's lines are at the text's own resolution.
    return writer_.AddTextBlock(lines, refs, rectTwips.left / kTwipsPerPoint,
                                rectTwips.top / kTwipsPerPoint, rectTwips.right / kTwipsPerPoint,
                                rectTwips.bottom / kTwipsPerPoint);
}

} // namespace veldar
