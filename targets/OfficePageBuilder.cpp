/*
 * Adapts the PageBuilder interface to one COOXConverter. It passes the fixed target code along
 * with each call, so the assemblers need not know which Office format they feed. Each method
 * forwards its arguments unchanged and returns the converter's result. The converter is only
 * referenced, so it must outlive the builder.
 */
#include "targets/OfficePageBuilder.h"

#include "office/COOXConverter.h"

namespace veldar {

void OfficePageBuilder::BeginPage(int position, float resolution, int width, int height)
{
    converter_.BeginPage(position, resolution, width, height, target_);
}

bool OfficePageBuilder::AddImage(const PixelRect& rect, float resolution,
                                 const EncodedPicture& picture, uint8_t behindText)
{
    return converter_.AddImage(rect, resolution, picture, target_, behindText);
}

bool OfficePageBuilder::AddTable(const TableInput& table, int leftPx, float resolution)
{
    return converter_.AddTable(table, leftPx, resolution, target_);
}

bool OfficePageBuilder::AddTextFlow(const std::vector<TextLine>& lines,
                                    const std::vector<GridCell>& refs, const PixelRect& band,
                                    bool isLastRegion)
{
    return converter_.AddTextFlow(lines, refs, band, target_, isLastRegion);
}

bool OfficePageBuilder::AddTextBlock(const std::vector<TextLine>& lines,
                                     const std::vector<GridCell>& refs, const CRect& rectTwips,
                                     float scale)
{
    return converter_.AddTextBlock(lines, refs, rectTwips, target_, scale);
}

bool OfficePageBuilder::AddTextColumn(const TextLine& column, float resolution)
{
    return converter_.AddTextColumn(column, resolution, target_);
}

// This is the only call that passes no target to the converter; the sheet page takes its place,
// number, table and picture directly.
bool OfficePageBuilder::AddSheetPage(int position, int pageNumber, const TableInput& table,
                                     const EncodedPicture& picture, float resolution)
{
    return converter_.AddSheetPage(position, pageNumber, table, picture, resolution);
}

} // namespace veldar
