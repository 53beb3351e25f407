#pragma once

#include "engine/assembly/PageBuilder.h"

namespace veldar {

class COOXConverter;

/// The page operations of the Office converter for one target (Word, Excel or PowerPoint).
/// Does not own the converter; lives for one job on the conversion thread.
class OfficePageBuilder : public PageBuilder
{
public:
    OfficePageBuilder(COOXConverter& converter, int target) : converter_(converter), target_(target)
    {
    }

    void BeginPage(int position, float resolution, int width, int height) override;
    bool AddImage(const PixelRect& rect, float resolution, const EncodedPicture& picture,
                  uint8_t behindText) override;
    bool AddTable(const TableInput& table, int leftPx, float resolution) override;
    bool AddTextFlow(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                     const PixelRect& band, bool isLastRegion) override;
    bool AddTextBlock(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                      const CRect& rectTwips, float scale) override;
    bool AddTextColumn(const TextLine& column, float resolution) override;
    bool AddSheetPage(int position, int pageNumber, const TableInput& table,
                      const EncodedPicture& picture, float resolution) override;

private:
    COOXConverter& converter_;
    int target_;
};

} // namespace veldar
