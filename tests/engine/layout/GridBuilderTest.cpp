/*
 * Tests BuildGrid, which places the text lines and optional ruled cells of a band rectangle into a
 * grid of columns and rows. It returns the column widths, row heights and a list of cells with
 * their position, span, line index and ruled-cell index. Helpers run the builder on a default
 * 2000x1000 band, list line indices in cell order, and dump the cells for failure messages.
 * expectWellFormed checks the invariants every result must keep. The cases cover empty input, a
 * single line, two columns, ruled and merged cells, lines that cannot be parted, empty filler
 * cells, lines outside the band, and cancellation.
 */
#include "tests/engine/layout/LayoutTestSupport.h"

#include "engine/layout/GridBuilder.h"
#include "engine/layout/LayoutGeometry.h"

#include <gtest/gtest.h>

#include <set>

namespace veldar::test {
namespace {

const PixelRect kBand = {0, 0, 2000, 1000};

// The builder's outputs together with its return value, which is false when the build was
// cancelled.
struct Grid
{
    GridResult result;
    std::vector<GridCell> cells;
    bool finished = false;
};

Grid build(const std::vector<TextLine>& lines, const std::vector<RuledCell>& ruled = {},
           const PixelRect& band = kBand)
{
    Grid g;
    g.finished =
        BuildGrid(band.left, band.top, band.right, band.bottom, lines, ruled, g.result, g.cells);
    return g;
}

// hasText is 1 for a cell holding a line and -1 for an empty one; the result is the order in which
// lines would be read.
std::vector<int> textOrder(const Grid& g)
{
    std::vector<int> out;
    for (const GridCell& c : g.cells)
        if (c.hasText == 1) out.push_back(c.textIndex);
    return out;
}

// One line per cell: column and extra columns, row and extra rows, rectangle, line index, hasText
// and ruled-cell index.
std::string dump(const Grid& g)
{
    std::string out;
    for (const GridCell& c : g.cells)
        out += "[c" + std::to_string(c.column) + "+" + std::to_string(c.extraColumns) + " r" +
               std::to_string(c.row) + "+" + std::to_string(c.extraRows) + " (" +
               std::to_string(c.left) + "," + std::to_string(c.top) + "," +
               std::to_string(c.right) + "," + std::to_string(c.bottom) + ") t" +
               std::to_string(c.textIndex) + " h" + std::to_string(c.hasText) + " rc" +
               std::to_string(c.ruledCell) + "]\n";
    return out;
}

int sum(const std::vector<int32_t>& v)
{
    int s = 0;
    for (int x : v)
        s += x;
    return s;
}

// What every grid must hold: sizes that add up to the rectangle, cells on the grid and in
// row-then-column order.
void expectWellFormed(const Grid& g, const PixelRect& band = kBand)
{
    // Counts must agree with the size vectors, and widths and heights must tile the band exactly,
    // with no gap or overlap.
    EXPECT_EQ(g.result.columnCount, static_cast<int>(g.result.columnWidths.size()));
    EXPECT_EQ(g.result.rowCount, static_cast<int>(g.result.rowHeights.size()));
    EXPECT_EQ(sum(g.result.columnWidths), band.width());
    EXPECT_EQ(sum(g.result.rowHeights), band.height());
    for (size_t i = 0; i < g.cells.size(); ++i) {
        const GridCell& c = g.cells[i];
        // A span may not run past the last column or row: a cell at column 1 with 1 extra column
        // needs at least 3 columns.
        EXPECT_LE(c.column + c.extraColumns, g.result.columnCount - 1);
        EXPECT_LE(c.row + c.extraRows, g.result.rowCount - 1);
        if (i > 0) {
            const GridCell& p = g.cells[i - 1];
            // Cells come sorted by row, then by column within a row.
            EXPECT_TRUE(p.row < c.row || (p.row == c.row && p.column <= c.column));
        }
    }
}

TEST(BuildGridTest, NothingToPlaceIsOneEmptyCell)
{
    // With no lines, the whole band becomes one empty cell in a 1x1 grid.
    const Grid g = build({});
    ASSERT_TRUE(g.finished);
    ASSERT_EQ(g.cells.size(), 1u);
    EXPECT_EQ(g.cells[0].rect(), kBand);
    EXPECT_EQ(g.cells[0].hasText, -1);
    EXPECT_EQ(g.result.columnCount, 1);
    EXPECT_EQ(g.result.rowCount, 1);
}

TEST(BuildGridTest, ASingleLineIsOneCellHoldingIt)
{
    // The lone line's cell takes the whole band, not the line's own rectangle.
    const Grid g = build({makeLine({300, 400, 900, 450})});
    ASSERT_EQ(g.cells.size(), 1u);
    EXPECT_EQ(g.cells[0].rect(), kBand);
    EXPECT_EQ(g.cells[0].hasText, 1);
    EXPECT_EQ(g.cells[0].textIndex, 0);
    EXPECT_EQ(g.result.columnCount, 1);
    EXPECT_EQ(g.result.rowCount, 1);
}

TEST(BuildGridTest, TwoColumnsInterleaveRowByRow)
{
    std::vector<TextLine> lines;
    // Lines are pushed left, right per row, so the order 0..5 proves reading goes across each row
    // before moving down.
    for (int row = 0; row < 3; ++row) {
        lines.push_back(makeLine({100, 100 + 60 * row, 900, 140 + 60 * row}));   // left column
        lines.push_back(makeLine({1100, 100 + 60 * row, 1900, 140 + 60 * row})); // right column
    }
    const Grid g = build(lines);
    expectWellFormed(g);
    EXPECT_EQ(g.result.columnCount, 2);
    EXPECT_EQ(textOrder(g), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    std::set<int> columns;
    for (const GridCell& c : g.cells)
        if (c.hasText == 1) columns.insert(c.column);
    EXPECT_EQ(columns, (std::set<int>{0, 1}));
}

TEST(BuildGridTest, RuledCellsGiveTheGridAndTheirEdges)
{
    // A 2x2 table of ruled cells; each gets one line near its top-left corner.
    const std::vector<RuledCell> ruled = {
        makeCell({100, 100, 600, 200}), makeCell({600, 100, 1100, 200}),
        makeCell({100, 200, 600, 300}), makeCell({600, 200, 1100, 300})};
    std::vector<TextLine> lines;
    for (const RuledCell& c : ruled)
        lines.push_back(makeLine({c.left + 20, c.top + 20, c.left + 200, c.top + 60}));
    // The last cell's text reaches 30 pixels past its right edge: it still belongs to it.
    lines[3].rect.right = 1130;
    const Grid g = build(lines, ruled);
    expectWellFormed(g);
    for (size_t i = 0; i < ruled.size(); ++i) {
        const auto it = std::find_if(g.cells.begin(), g.cells.end(),
                                     [&](const GridCell& c) { return c.ruledCell == int(i); });
        ASSERT_NE(it, g.cells.end()) << i << "\n" << dump(g);
        // A ruled cell keeps its own rectangle and the index of its line, and all its border flags
        // are set.
        EXPECT_EQ(it->rect(), cellRect(ruled[i]));
        EXPECT_EQ(it->textIndex, int(i));
        for (uint8_t flag : it->border)
            EXPECT_EQ(flag, 1);
    }
}

TEST(BuildGridTest, AMergedRuledCellStaysOneCell)
{
    // The left cell spans both rows of the right column; its one line sits high in it.
    const std::vector<RuledCell> ruled = {makeCell({100, 100, 600, 300}),
                                          makeCell({600, 100, 1100, 200}),
                                          makeCell({600, 200, 1100, 300})};
    const std::vector<TextLine> lines = {makeLine({120, 120, 400, 160}),
                                         makeLine({620, 120, 900, 160}),
                                         makeLine({620, 220, 900, 260})};
    const Grid g = build(lines, ruled);
    expectWellFormed(g);
    const auto merged = std::find_if(g.cells.begin(), g.cells.end(),
                                     [](const GridCell& c) { return c.ruledCell == 0; });
    ASSERT_NE(merged, g.cells.end()) << dump(g);
    // The merged cell must not be split into one cell per row.
    EXPECT_EQ(std::count_if(g.cells.begin(), g.cells.end(),
                            [](const GridCell& c) { return c.ruledCell == 0; }),
              1);
    EXPECT_EQ(merged->rect(), cellRect(ruled[0]));
    EXPECT_EQ(merged->extraRows, 1);
    EXPECT_EQ(merged->textIndex, 0);
}

TEST(BuildGridTest, LinesThatCannotBePartedKeepTheirOwnCells)
{
    // A line standing inside a longer one: no whitespace cut separates them, and each is
    // still handed on as text.
    const std::vector<TextLine> lines = {makeLine({100, 100, 1500, 200}),
                                         makeLine({400, 120, 600, 180})};
    const Grid g = build(lines);
    expectWellFormed(g);
    std::vector<int> order = textOrder(g);
    std::sort(order.begin(), order.end());
    // Sorted because the order of these two is not fixed; only that both are present matters.
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

TEST(BuildGridTest, PositionsNoLeafCoversBecomeEmptyCells)
{
    // Four lines as a pinwheel: every cut would run through one of them, so each line is
    // a cell of its own and the space around them is left to fill.
    const PixelRect band = {0, 0, 1000, 1000};
    // Each line blocks one side of the square, so no straight cut crosses the band between them.
    const std::vector<TextLine> lines = {
        makeLine({100, 100, 600, 300}), makeLine({700, 100, 900, 600}),
        makeLine({400, 700, 900, 900}), makeLine({100, 400, 300, 900})};
    const Grid g = build(lines, {}, band);
    expectWellFormed(g, band);
    EXPECT_EQ(textOrder(g).size(), 4u);
    const int columns = g.result.columnCount, rows = g.result.rowCount;
    // How many cells cover each grid position, counted over every cell's span.
    std::vector<std::vector<int>> covered(rows, std::vector<int>(columns, 0));
    bool spanningEmpty = false;
    for (const GridCell& c : g.cells) {
        for (int r = c.row; r <= c.row + c.extraRows; ++r)
            for (int k = c.column; k <= c.column + c.extraColumns; ++k)
                ++covered[r][k];
        // At least one empty cell must span more than one position, showing that free positions
        // are merged.
        spanningEmpty |= c.hasText == -1 && c.extraColumns + c.extraRows > 0;
    }
    EXPECT_TRUE(spanningEmpty) << dump(g);
    // Free positions are gathered into blocks; only lone ones may stay without a cell.
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            // No position is covered twice; an uncovered one has no uncovered neighbour to its
            // right or below, which would have been merged with it.
            EXPECT_LE(covered[r][k], 1) << r << "," << k;
            if (covered[r][k] == 0) {
                EXPECT_FALSE(k + 1 < columns && covered[r][k + 1] == 0) << r << "," << k;
                EXPECT_FALSE(r + 1 < rows && covered[r + 1][k] == 0) << r << "," << k;
            }
        }
    }
}

TEST(BuildGridTest, LinesOutsideTheRectangleAreLeftOut)
{
    // The second line starts at y = 1400, below the band's bottom at 1000.
    const std::vector<TextLine> lines = {makeLine({300, 400, 900, 450}),
                                         makeLine({300, 1400, 900, 1450})};
    const Grid g = build(lines);
    EXPECT_EQ(textOrder(g), (std::vector<int>{0}));
}

TEST(BuildGridTest, ACancelledGridStops)
{
    // Set before the call, so BuildGrid must stop and return false.
    std::atomic<unsigned char> cancel{1};
    GridResult result;
    std::vector<GridCell> cells;
    EXPECT_FALSE(
        BuildGrid(0, 0, 100, 100, {makeLine({10, 10, 50, 30})}, {}, result, cells, &cancel));
}

} // namespace
} // namespace veldar::test
