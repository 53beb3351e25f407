/*
 * Checks the page layout analysis end to end and step by step. Most tests draw a page with Draw,
 * run it through probePage and examine the resulting bands, their grid cells and the floating text
 * blocks. One test calls each line-adjustment step and PageLayoutAnalyser::analyse with the cancel
 * flag already set and expects every one to return false. The last runs PageExtractor with rule
 * analysis on a page covered by a coloured fill and inspects the first raster pixel and the
 * pictures.
 */
#include "tests/engine/layout/LayoutTestSupport.h"

#include "engine/PageContent.h"
#include "engine/extract/FontNameMapper.h"
#include "engine/extract/PageExtractor.h"
#include "engine/layout/FloatingLines.h"
#include "engine/layout/LineAdjustments.h"
#include "engine/layout/PageLayoutAnalyser.h"

#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

namespace veldar::test {
namespace {

// Its default pageHeight of 792 matches probePage's default height, so every y below is in
// top-down points on that page.
const Draw draw;

// Collects the text indices of cells with hasText equal to 1, in the order the band stores its
// cells; the column test reads that order as reading order.
std::vector<int> textIndices(const BandLayout& band)
{
    std::vector<int> out;
    for (const GridCell& c : band.cells)
        if (c.hasText == 1) out.push_back(c.textIndex);
    return out;
}

TEST(PageLayoutTest, ATableInMidPageGivesTextTableTextBands)
{
    // Three xs and three ys make 2 × 2 cells of 150 by 50 points. The caption at x 20 lies left of
    // the grid, and the cell texts at y 330 and 380 fall inside the two rows.
    std::string content = draw.text(72, 80, "Quarterly report") +
                          draw.text(20, 330, "Tab. 1") + // caption left of the table
                          draw.grid({150, 300, 450}, {300, 350, 400}, false) +
                          draw.text(72, 600, "The figures above are provisional.");
    for (float y : {330, 380})
        for (float x : {160, 310})
            content += draw.text(x, y, "cell");
    const ProbedPage page = probePage(content);
    ASSERT_EQ(page.cells.size(), 4u);
    const auto& bands = page.layout.bands;
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].band.isTable, 0);
    EXPECT_EQ(bands[1].band.isTable, 1);
    EXPECT_EQ(bands[2].band.isTable, 0);
    EXPECT_EQ(bands[1].band.left, 0); // widened to the caption
    // The caption plus the four cell texts.
    EXPECT_EQ(bands[1].band.lines.size(), 5u);
    EXPECT_EQ(bands[0].band.lines.size(), 1u);
    EXPECT_EQ(bands[2].band.lines.size(), 1u);
    // Each ruled cell is one grid cell holding its text.
    int ruledWithText = 0;
    // Counts grid cells that both map to a ruled cell and hold text.
    for (const GridCell& c : bands[1].cells)
        ruledWithText += c.ruledCell >= 0 && c.hasText == 1;
    EXPECT_EQ(ruledWithText, 4);
}

TEST(PageLayoutTest, TwoTextColumnsInterleaveRowByRow)
{
    std::string content;
    // Five rows 14 points apart, each with a line at x 72 and another at x 340, so the two columns
    // share baselines.
    for (int row = 0; row < 5; ++row) {
        content += draw.text(72, 100 + 14 * row, "left column line");
        content += draw.text(340, 100 + 14 * row, "right column line");
    }
    const ProbedPage page = probePage(content);
    ASSERT_EQ(page.layout.bands.size(), 1u);
    const BandLayout& band = page.layout.bands[0];
    EXPECT_TRUE(page.layout.textBlocks.empty());
    EXPECT_EQ(band.grid.columnCount >= 2, true);
    const std::vector<int> order = textIndices(band);
    ASSERT_EQ(order.size(), 10u);
    for (size_t k = 0; k < order.size(); ++k) {
        // A left edge below 1000 counts as the left column; the order must alternate left and
        // right, starting on the left.
        const bool left = band.band.lines[order[k]].rect.left < 1000;
        EXPECT_EQ(left, k % 2 == 0) << k;
    }
}

TEST(PageLayoutTest, ASingleLineIsOneCellOverTheBand)
{
    const ProbedPage page = probePage(draw.text(72, 100, "Only line"));
    ASSERT_EQ(page.layout.bands.size(), 1u);
    const BandLayout& band = page.layout.bands[0];
    ASSERT_EQ(band.cells.size(), 1u);
    EXPECT_EQ(band.cells[0].hasText, 1);
    EXPECT_EQ(band.cells[0].rect(), band.band.rect());
    EXPECT_EQ(band.grid.columnCount, 1);
    EXPECT_EQ(band.grid.rowCount, 1);
}

TEST(PageLayoutTest, ASmallLineWithinATallOneFloats)
{
    // A 48-point line with its baseline at 150 and an 8-point line at 130 to its right, within the
    // big line's height; only the small line may come out as a text block.
    const ProbedPage page =
        probePage(draw.text(72, 150, "Big", 48) + draw.text(300, 130, "small", 8));
    ASSERT_EQ(page.layout.textBlocks.size(), 1u);
    const PictureRegion& block = page.layout.textBlocks[0];
    ASSERT_TRUE(block.textLines);
    ASSERT_EQ(block.textLines->size(), 1u);
    EXPECT_EQ(block.textLines->front().spans.front().text, u"small");
    // The block lies to the right, where the small text was drawn.
    EXPECT_GT(block.rect.left, 1000);
}

TEST(PageLayoutTest, EveryStepStopsWhenCancelled)
{
    // The flag is set before any call, so each step must give up at once.
    std::atomic<unsigned char> cancel{1};
    const std::vector<RuledCell> cells = {makeCell({0, 0, 500, 500})};
    auto lines = [] {
        return std::vector<TextLine>{makeLine({100, 100, 900, 140}),
                                     makeLine({100, 150, 900, 190})};
    };
    std::vector<PictureRegion> blocks;
    std::vector<TextLine> l;
    // l = lines() gives each call a fresh pair of lines, so no step sees what an earlier one
    // changed.
    EXPECT_FALSE(SplitLinesAtJumps(l = lines(), &cancel));
    EXPECT_FALSE(CutLinesAtCells(l = lines(), cells, &cancel));
    EXPECT_FALSE(SplitLinesAtCells(l = lines(), cells, &cancel));
    EXPECT_FALSE(SeparateOverlappingLines(l = lines(), &cancel));
    EXPECT_FALSE(SeparateFloatingLines(l = lines(), blocks, 300, &cancel));
    PageLayout layout;
    EXPECT_FALSE(
        PageLayoutAnalyser({2550, 3300, 300, false}, &cancel).analyse(l = lines(), cells, layout));
}

// A page-sized coloured background must stay in the page's background when the rules are
// analysed (the analysis marks every path as a drawing first).
TEST(ExtractionWithRulesTest, APageBackgroundStaysInTheBackground)
{
    // The page is opened directly rather than through RecordedPage because the check needs
    // PageContent's raster and pictures.
    TempDir dir;
    const std::string path = dir.file("bg.pdf");
    PdfBuilder().page(draw.fill(0, 0, 612, 792, "0 0 1") + draw.text(72, 100, "Text")).save(path);
    MuContext ctx;
    MuDocument doc;
    bool encrypted = false;
    doc.open(ctx.get(), QString::fromStdString(path), {}, encrypted);
    PageContent content(ctx.get());
    PageExtractor extractor(ctx.get(), doc.get(), content, FontNameMapper::shared(), nullptr);
    ExtractRequest request;
    request.analyseRules = true;
    request.collectPictures = true;
    ASSERT_TRUE(extractor.extract(request)) << extractor.error();
    // The first pixel is the top-left corner, away from the text, so it shows only the page-sized
    // fill.
    const unsigned char* px = fz_pixmap_samples(ctx.get(), content.raster);
    EXPECT_EQ(px[0], 0);   // red
    EXPECT_EQ(px[2], 255); // blue
    // The fill must not be taken out as a picture either.
    EXPECT_TRUE(content.pictures.empty());
}

} // namespace
} // namespace veldar::test
