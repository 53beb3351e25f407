#pragma once

#include "common/CRect.h"
#include "common/EncodedPicture.h"
#include "common/LayoutRecords.h"
#include "common/PageRecords.h"
#include "common/TableInput.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace veldar {

/// The page operations through which the page assembly hands an analysed page to a document
/// builder (the Office converter for Word and PowerPoint, the EPUB writer), in the order it
/// calls them: BeginPage, AddImage (the background first), AddTable and AddTextFlow per band,
/// AddTextBlock per text block, AddTextColumn per column of vertical writing (slides); for
/// spreadsheets AddSheetPage alone.
///
/// Coordinates are pixels at the given resolution (text at 300 dpi). The builder reports a
/// failed operation by its result and throws nothing but std::bad_alloc. Called on the
/// conversion thread; the builder outlives the page.
class PageBuilder
{
public:
    virtual ~PageBuilder() = default;

    /// Starts page `position` (1-based in the job's page list) of `width` × `height` pixels.
    virtual void BeginPage(int position, float resolution, int width, int height) = 0;
    /// Adds `picture` at `rect`. False when the builder cannot take it (not a kind it
    /// stores, unreadable bytes).
    virtual bool AddImage(const PixelRect& rect, float resolution, const EncodedPicture& picture,
                          uint8_t behindText) = 0;
    /// Adds a table, indented by `leftPx`.
    virtual bool AddTable(const TableInput& table, int leftPx, float resolution) = 0;
    /// Adds the running text of one band; `isLastRegion` for the page's last band.
    virtual bool AddTextFlow(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                             const PixelRect& band, bool isLastRegion) = 0;
    /// Adds a positioned text box at `rectTwips`; its lines are relative to the box, at
    /// 300 / `scale` dpi.
    virtual bool AddTextBlock(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                              const CRect& rectTwips, float scale) = 0;
    /// Slides: adds a column of vertical writing (its characters run top to bottom), in pixels
    /// at `resolution`. False from builders of documents that cannot show one.
    virtual bool AddTextColumn(const TextLine& column, float resolution)
    {
        (void)column, (void)resolution;
        return false;
    }
    /// Spreadsheets: fills the sheet of page `position` with the grid of the whole page (all
    /// pages stacked when they share one sheet), named after PDF page `pageNumber`, with the
    /// page picture `picture` behind it. False when the page cannot be added; builders of
    /// other documents make no sheets.
    virtual bool AddSheetPage(int position, int pageNumber, const TableInput& table,
                              const EncodedPicture& picture, float resolution)
    {
        (void)position, (void)pageNumber, (void)table, (void)picture, (void)resolution;
        return false;
    }
};

} // namespace veldar
