#pragma once

#include "common/LayoutRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

/// One band of an analysed page with its grid (table bands: in the band's coordinates; text
/// bands: in page coordinates).
struct BandLayout
{
    PageBand band;
    GridResult grid;
    std::vector<GridCell> cells; ///< sorted by row, then column; text indices into band.lines
};

/// The structure the document builders reproduce for one page, in the order they take it.
struct PageLayout
{
    std::vector<BandLayout> bands; ///< top to bottom
    /// Text set apart from the flow: floating lines of the text bands, then the lines no band
    /// took. Picture regions of type 3 holding their lines relative to their top-left.
    std::vector<PictureRegion> textBlocks;
};

/// The grid of a text block (a type-3 picture region holding text lines).
struct BlockLayout
{
    GridResult grid;
    std::vector<GridCell> cells;
};

/// Runs the layout analysis of a Word, PowerPoint or EPUB page over its text lines and ruled
/// cells, in the order the page assembly uses it: text clean-up and line adjustments, tables,
/// bands, floating text, grids. Not thread-safe; one per page on the conversion thread.
class PageLayoutAnalyser
{
public:
    struct Settings
    {
        int pageWidth = 0;  ///< pixels
        int pageHeight = 0; ///< pixels
        float dpi = 300;
        /// Lines are only separated where they overlap, never fitted to ruled cells
        /// (PowerPoint slides, and pages without ruled cells).
        bool overlapsOnly = false;
    };

    PageLayoutAnalyser(Settings settings, const std::atomic<unsigned char>* cancel = nullptr)
        : settings_(settings), cancel_(cancel)
    {
    }

    /// Takes every line out of `pageLines` into the bands and text blocks of `out`.
    /// False when cancelled.
    bool analyse(std::vector<TextLine>& pageLines, const std::vector<RuledCell>& cells,
                 PageLayout& out) const;

    /// Cleans a text block's lines and builds its grid over (0, 0, width × scale,
    /// height × scale). `cells` are the page's ruled cells, in page coordinates.
    bool layoutTextBlock(PictureRegion& block, const std::vector<RuledCell>& cells, float scale,
                         BlockLayout& out) const;

private:
    bool prepareLines(std::vector<TextLine>& lines, const std::vector<RuledCell>& cells) const;
    bool layoutBand(BandLayout& band, const std::vector<RuledCell>& cells,
                    std::vector<PictureRegion>& blocks) const;
    bool blockOfLeftovers(std::vector<TextLine>& pageLines,
                          std::vector<PictureRegion>& blocks) const;

    Settings settings_;
    const std::atomic<unsigned char>* cancel_;
};

} // namespace veldar
