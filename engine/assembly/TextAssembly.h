#pragma once

#include "common/CRect.h"
#include "common/PageRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

class PageBuilder;
struct BandLayout;

/// Hands the text of an analysed page to a builder: the bands top to bottom (tables as
/// tables, running text as exactly placed paragraphs), then every text block (shapes with
/// text, recognised pictures, floating and left-over text) as a positioned text box.
///
/// Coordinates are pixels at the extraction's resolution, 300 ÷ `scale` dpi; the builder is
/// handed them as 300 dpi, so a wide page shrinks as a whole (its font sizes are the caller's
/// to shrink). Not thread-safe; one per page on the conversion thread. The builder outlives it.
class TextAssembly
{
public:
    struct Settings
    {
        int pageWidth = 0;  ///< pixels
        int pageHeight = 0; ///< pixels
        /// Wide pages are extracted at 300 ÷ scale dpi (1 normally).
        float scale = 1;
        /// Lines are only separated where they overlap (PowerPoint slides).
        bool overlapsOnly = false;
    };

    TextAssembly(PageBuilder& builder, Settings settings,
                 const std::atomic<unsigned char>* cancel = nullptr);

    /// Takes every line of `pageLines` into bands and text blocks: adds the bands, and
    /// appends the text set apart from the flow to `blocks` as type-3 regions.
    /// False when cancelled.
    bool addBands(std::vector<TextLine>& pageLines, const std::vector<RuledCell>& cells,
                  std::vector<PictureRegion>& blocks);
    /// Adds every type-3 region of `regions` that holds text as a text box. `cells` are the
    /// page's ruled cells. False when cancelled.
    bool addTextBlocks(std::vector<PictureRegion>& regions, const std::vector<RuledCell>& cells);

    /// A text block's pixel rectangle in twips; wide pages enlarge its right and bottom edges
    /// so that text at its own size still fits the scaled-down page.
    static CRect blockRectTwips(const PixelRect& rect, float scale);

private:
    float dpi() const;
    bool addBand(const BandLayout& band, bool last);

    PageBuilder& builder_;
    Settings settings_;
    const std::atomic<unsigned char>* cancel_;
};

/// The ruled cells as the Office tables take them: a cell that no box fills (opaque white)
/// has fill 0, "no fill", so it shows what lies behind the table.
std::vector<RuledCell> withOfficeFills(std::vector<RuledCell> cells);

} // namespace veldar
