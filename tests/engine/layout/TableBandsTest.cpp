#include "tests/engine/layout/LayoutTestSupport.h"

#include "engine/layout/TableBands.h"

#include <gtest/gtest.h>

namespace veldar::test {
namespace {

constexpr int kWidth = 2550, kHeight = 3300;

TEST(GroupTablesTest, CellsBesideEachOtherFormOneTableAndTablesComeTopDown)
{
    const std::vector<RuledCell> cells = {
        makeCell({200, 2000, 600, 2100}), // lower table
        makeCell({200, 500, 600, 600}),   // upper table, first row
        makeCell({600, 500, 900, 600}),
        makeCell({200, 600, 900, 700}), // its second row starts where the first ends
    };
    const std::vector<TableGroup> tables = GroupTables(cells);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].cells.size(), 3u);
    EXPECT_EQ(tables[0].rect, (PixelRect{200, 500, 900, 700}));
    EXPECT_EQ(tables[1].cells.size(), 1u);
    EXPECT_EQ(tables[1].rect, (PixelRect{200, 2000, 600, 2100}));
}

TEST(BuildBandsTest, ATableInMidPageMakesTextTableText)
{
    std::vector<TextLine> page = {
        makeLine({200, 300, 1200, 350}),   // heading above the table
        makeLine({20, 1050, 180, 1090}),   // caption left of the table
        makeLine({420, 1020, 700, 1060}),  // text in a cell
        makeLine({200, 2500, 1500, 2550}), // paragraph below
        makeLine({200, 950, 700, 1010}),   // across the table's top edge
    };
    const std::vector<RuledCell> cells = {makeCell({400, 1000, 800, 1100}),
                                          makeCell({800, 1000, 1200, 1100})};
    const std::vector<PageBand> bands = BuildBands(GroupTables(cells), kWidth, kHeight, page);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].isTable, 0);
    EXPECT_EQ(bands[0].rect(), (PixelRect{0, 0, kWidth, 1000}));
    EXPECT_EQ(bands[0].lines.size(), 1u);

    const PageBand& table = bands[1];
    EXPECT_EQ(table.isTable, 1);
    EXPECT_EQ(table.rect(), (PixelRect{0, 1000, 1200, 1100})); // widened to the caption
    ASSERT_EQ(table.lines.size(), 2u);
    EXPECT_EQ(table.lines[0].rect, (PixelRect{20, 50, 180, 90})); // in the band's coordinates
    EXPECT_EQ(table.lines[1].spans.front().charBoxes.front().left, 420);
    ASSERT_EQ(table.table.cells.size(), 2u);
    EXPECT_EQ(table.table.cells[0].top, 0);
    EXPECT_EQ(table.table.cells[0].left, 400);

    EXPECT_EQ(bands[2].isTable, 0);
    EXPECT_EQ(bands[2].rect(), (PixelRect{0, 1100, kWidth, kHeight}));
    EXPECT_EQ(bands[2].lines.size(), 1u);
    // The line across a band's edge is left for a text block.
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].rect.top, 950);
}

TEST(BuildBandsTest, APageWithoutTablesIsOneTextBand)
{
    std::vector<TextLine> page = {makeLine({200, 300, 1200, 350})};
    const std::vector<PageBand> bands = BuildBands({}, kWidth, kHeight, page);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].rect(), (PixelRect{0, 0, kWidth, kHeight}));
    EXPECT_EQ(bands[0].lines.size(), 1u);
    EXPECT_TRUE(page.empty());
}

} // namespace
} // namespace veldar::test
