#pragma once

#include "engine/assembly/PageBuilder.h"

namespace veldar {

class CEpubWriter;

/// The page operations of the EPUB writer: pictures go into the book under their file's name,
/// the last band of a page gets no filler below it, and text boxes come in points.
/// Does not own the writer; lives for one job on the conversion thread.
class EpubPageBuilder : public PageBuilder
{
public:
    explicit EpubPageBuilder(CEpubWriter& writer) : writer_(writer) {}

    void BeginPage(int position, float resolution, int width, int height) override;
    bool AddImage(const PixelRect& rect, float resolution, const EncodedPicture& picture,
                  uint8_t behindText) override;
    bool AddTable(const TableInput& table, int leftPx, float resolution) override;
    bool AddTextFlow(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                     const PixelRect& band, bool isLastRegion) override;
    bool AddTextBlock(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                      const CRect& rectTwips, float scale) override;

private:
    CEpubWriter& writer_;
};

} // namespace veldar
