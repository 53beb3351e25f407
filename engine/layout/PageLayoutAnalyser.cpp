/*
 * Drives one page's layout. prepareLines cleans and adjusts the text lines. analyse then groups
 * the ruled cells into tables, cuts the page into bands and lays out each band; the lines no band
 * took become text blocks. Table bands get a grid in their own coordinates from the table's cells.
 * Text bands first lose their floating lines to text blocks and then get a grid in page
 * coordinates against all the page's cells. layoutTextBlock later builds the grid of one such
 * block, and every step returns false once the shared cancel flag is set.
 */
#include "engine/layout/PageLayoutAnalyser.h"

#include "engine/layout/FloatingLines.h"
#include "engine/layout/GridBuilder.h"
#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/LineAdjustments.h"
#include "engine/layout/TableBands.h"
#include "engine/layout/TextCleanup.h"

#include <algorithm>

namespace veldar {

bool PageLayoutAnalyser::prepareLines(std::vector<TextLine>& lines,
                                      const std::vector<RuledCell>& cells) const
{
    CleanWhiteSpace(lines);
    // The result of ResolveOverlaps is not used here, so cancellation is checked right after it.
    ResolveOverlaps(lines, cancel_);
    if (cancelled(cancel_)) return false;
    // Slides and pages without ruled cells only have their overlapping lines separated; no line is
    // fitted to cells.
    if (settings_.overlapsOnly || cells.empty()) return SeparateOverlappingLines(lines, cancel_);
    // Splitting at jumps makes new lines that can overlap others, so overlaps are resolved a
    // second time before lines are cut at cell edges.
    if (!SplitLinesAtJumps(lines, cancel_)) return false;
    ResolveOverlaps(lines, cancel_);
    return !cancelled(cancel_) && CutLinesAtCells(lines, cells, cancel_) &&
           SplitLinesAtCells(lines, cells, cancel_);
}

bool PageLayoutAnalyser::layoutBand(BandLayout& b, const std::vector<RuledCell>& cells,
                                    std::vector<PictureRegion>& blocks) const
{
    PageBand& band = b.band;
    // A table band's lines and cells are in the band's coordinates, so its grid runs from (0, 0)
    // to the band's size; a band from (100, 200) to (900, 500) gives (0, 0, 800, 300).
    if (band.isTable)
        return BuildGrid(0, 0, band.right - band.left, band.bottom - band.top, band.lines,
                         band.table.cells, b.grid, b.cells, cancel_);
    // Floating lines leave band.lines before the grid is built, so the grid sees only the flow;
    // BuildGrid keeps only the page cells that lie inside the band.
    return SeparateFloatingLines(band.lines, blocks, settings_.dpi, cancel_) &&
           BuildGrid(band.left, band.top, band.right, band.bottom, band.lines, cells, b.grid,
                     b.cells, cancel_);
}

bool PageLayoutAnalyser::blockOfLeftovers(std::vector<TextLine>& pageLines,
                                          std::vector<PictureRegion>& blocks) const
{
    if (pageLines.empty()) return true;
    // The lines are moved to a local list and the source is cleared, so pageLines comes out empty
    // whatever follows.
    std::vector<TextLine> rest = std::move(pageLines);
    pageLines.clear();
    if (!SeparateFloatingLines(rest, blocks, settings_.dpi, cancel_)) return false;
    if (!rest.empty()) blocks.push_back(MakeTextBlock(std::move(rest), settings_.dpi));
    return true;
}

bool PageLayoutAnalyser::analyse(std::vector<TextLine>& pageLines,
                                 const std::vector<RuledCell>& cells, PageLayout& out) const
{
    if (!prepareLines(pageLines, cells)) return false;
    std::vector<PageBand> bands =
        BuildBands(GroupTables(cells), settings_.pageWidth, settings_.pageHeight, pageLines);
    for (PageBand& band : bands) {
        if (cancelled(cancel_)) return false;
        out.bands.push_back({std::move(band), {}, {}});
        if (!layoutBand(out.bands.back(), cells, out.textBlocks)) return false;
    }
    return blockOfLeftovers(pageLines, out.textBlocks);
}

bool PageLayoutAnalyser::layoutTextBlock(PictureRegion& block, const std::vector<RuledCell>& cells,
                                         float scale, BlockLayout& out) const
{
    // A block without text lines has no grid to build and counts as done.
    if (!block.textLines) return true;
    std::vector<TextLine>& lines = *block.textLines;
    CleanWhiteSpace(lines);
    ResolveOverlaps(lines, cancel_);
    if (!SeparateOverlappingLines(lines, cancel_)) return false;
    // The block's lines are relative to its top-left; so must the cells be.
    std::vector<RuledCell> local = cells;
    for (RuledCell& c : local)
        translateCell(c, -block.rect.left, -block.rect.top);
    // The grid size is the block's size times scale, truncated toward zero; a 200 × 50 block at
    // scale 1.5 gives a 300 × 75 grid.
    const int width = static_cast<int>(block.rect.width() * scale);
    const int height = static_cast<int>(block.rect.height() * scale);
    return BuildGrid(0, 0, width, height, lines, local, out.grid, out.cells, cancel_);
}

} // namespace veldar
