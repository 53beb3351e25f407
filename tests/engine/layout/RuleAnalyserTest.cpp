/*
 * Checks that AnalyseRules finds ruled table cells on recorded pages and marks the paths it uses.
 * Each test draws a page with Draw, records it through RecordedPage and runs the analysis at 300,
 * the same scale px uses to turn points into expected pixels. The tests then inspect the cells'
 * rectangles, border widths and colours and fill colour, and the marks left on the display-list
 * items: MarkRuling for paths that now stand for a table, MarkDrawing for paths left to the
 * pictures.
 */
#include "tests/engine/layout/LayoutTestSupport.h"

#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/RuleAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veldar::test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlack = 0xFF000000;

const Draw draw;
// Four positions on each axis give a 3 × 3 grid of cells 100 by 50 points.
const std::vector<float> kXs = {100, 200, 300, 400};
const std::vector<float> kYs = {100, 150, 200, 250};

// Text in each of the nine cells of the 3 × 3 grid above.
std::string cellTexts()
{
    std::string out;
    // Each label starts 10 points right of its cell's left rule with its baseline 30 points below
    // the top rule, inside the 50-point row.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out += draw.text(kXs[c] + 10, kYs[r] + 30,
                             "R" + std::to_string(r) + "C" + std::to_string(c));
    return out;
}

struct Analysed
{
    std::vector<RuledCell> cells;
    bool hasText = false;
    bool finished = false;
};

// cells may already hold cells from earlier pages; verticalOffset moves the new ones down, and
// finished is false when the analysis was cancelled.
Analysed analyse(RecordedPage& page, int verticalOffset = 0,
                 const std::atomic<unsigned char>* cancel = nullptr)
{
    Analysed a;
    a.finished =
        AnalyseRules(page.ctx(), page.list(), a.cells, 300, verticalOffset, a.hasText, cancel);
    return a;
}

int px(float points)
{
    // Points to pixels at 300 per 72, rounded to nearest: 100 points is 416.67, giving 417.
    return static_cast<int>(points * 300 / 72 + 0.5f);
}

struct GridCase
{
    const char* name;
    bool bars;
    int borderWidth;
    bool onePath = false; ///< every bar in one filled path
};

class RuledGridTest : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(RuledGridTest, NineCellsWithTheSidesOfTheirLines)
{
    RecordedPage page(draw.grid(kXs, kYs, GetParam().bars, GetParam().onePath) + cellTexts());
    const Analysed a = analyse(page);
    ASSERT_TRUE(a.finished);
    EXPECT_TRUE(a.hasText);
    ASSERT_EQ(a.cells.size(), 9u);
    // The first cell is the top-left one, from (100, 100) to (200, 150) in points.
    EXPECT_EQ(cellRect(a.cells.front()), (PixelRect{px(100), px(100), px(200), px(150)}));
    for (const RuledCell& c : a.cells) {
        for (int side = 0; side < 4; ++side) {
            // Stroked 1-point lines report width 0 while filled 1-point bars report 1, as the
            // instantiation below sets.
            EXPECT_EQ(c.borderWidth[side], GetParam().borderWidth);
            EXPECT_EQ(c.borderColor[side], kBlack);
        }
        EXPECT_EQ(c.fillColor, kWhite);
    }
    // The rules now stand for the table: none of them is drawn into the background.
    const auto kind = GetParam().bars ? ItemKind::FillPath : ItemKind::StrokePath;
    // Bars are fill paths and lines are stroke paths, so only the kind this grid drew is checked.
    for (int mark : page.marks(kind))
        EXPECT_EQ(mark, MarkRuling);
}

TEST_P(RuledGridTest, NoCellsWithoutText)
{
    // The same grid with no text yields no cells, yet the analysis still runs to the end.
    RecordedPage page(draw.grid(kXs, kYs, GetParam().bars, GetParam().onePath));
    const Analysed a = analyse(page);
    EXPECT_TRUE(a.finished);
    EXPECT_FALSE(a.hasText);
    EXPECT_TRUE(a.cells.empty());
}

INSTANTIATE_TEST_SUITE_P(Rules, RuledGridTest,
                         ::testing::Values(GridCase{"strokes", false, 0},
                                           GridCase{"bars", true, 1},
                                           GridCase{"barsInOnePath", true, 1, true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct NoTableCase
{
    const char* name;
    std::string content;
};

class NoTableTest : public ::testing::TestWithParam<NoTableCase>
{
};

TEST_P(NoTableTest, GivesNoCellAndLeavesTheDrawingToThePictures)
{
    RecordedPage page(draw.text(72, 110, "Heading") + GetParam().content);
    const Analysed a = analyse(page);
    EXPECT_TRUE(a.finished);
    EXPECT_TRUE(a.cells.empty());
    for (ItemKind kind : {ItemKind::FillPath, ItemKind::StrokePath})
        for (int mark : page.marks(kind))
            EXPECT_EQ(mark, MarkDrawing);
}

std::vector<NoTableCase> noTableCases()
{
    // Twenty-one horizontal and twenty-one vertical lines, 400 points long and 20 points apart.
    std::string manyLines; // 21 × 21 crossings: more points than a table search is worth
    for (int i = 0; i < 21; ++i) {
        manyLines += draw.line(100, 100 + 20 * i, 500, 100 + 20 * i);
        manyLines += draw.line(100 + 20 * i, 100, 100 + 20 * i, 500);
    }
    // A closed square of side s with its top-left at (x, y) in top-down points, converted to PDF
    // by 792 - y.
    auto box = [](float x, float y, float s) {
        const float top = 792 - y;
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "0 G %.1f %.1f m %.1f %.1f l %.1f %.1f l %.1f %.1f l %.1f %.1f l h S\n", x,
                      top, x + s, top, x + s, top - s, x, top - s, x, top);
        return std::string(buf);
    };
    // A rule under a heading drawn as a line or as a bar, a set of crossings too dense to search,
    // and a 6-point check box beside text; each must give no cell.
    return {
        {"RuleUnderHeading", draw.line(72, 120, 540, 120)},
        {"BarUnderHeading", draw.fill(72, 120, 468, 1)},
        {"TooManyStrokePoints", manyLines},
        {"CheckBox", box(300, 200, 6) + draw.text(310, 206, "yes")},
    };
}

INSTANTIATE_TEST_SUITE_P(Pages, NoTableTest, ::testing::ValuesIn(noTableCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RuleAnalyserTest, ALargerStrokedBoxIsACell)
{
    // A 40-point square with text inside, unlike the 6-point check box, is accepted as one cell.
    const float top = 792 - 200;
    char box[200];
    std::snprintf(box, sizeof box,
                  "0 G 300 %.1f m 340 %.1f l 340 %.1f l 300 %.1f l 300 %.1f l h S\n", top, top,
                  top - 40, top - 40, top);
    RecordedPage page(std::string(box) + draw.text(310, 225, "in"));
    EXPECT_EQ(analyse(page).cells.size(), 1u);
}

TEST(RuleAnalyserTest, TwoStrokedLinesMakeACellWithWhiteSides)
{
    // The cell takes its left and right from the lines' ends; those sides have no rule, so they
    // come out white, and every side has width 0.
    RecordedPage page(draw.line(100, 100, 400, 100, "1 0 0") +
                      draw.line(100, 200, 400, 200, "1 0 0") + draw.text(120, 150, "between"));
    const Analysed a = analyse(page);
    ASSERT_EQ(a.cells.size(), 1u);
    const RuledCell& c = a.cells.front();
    EXPECT_EQ(cellRect(c), (PixelRect{px(100), px(100), px(400), px(200)}));
    const uint32_t expected[4] = {kRed, kWhite, kRed, kWhite}; // top, right, bottom, left
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(c.borderColor[side], expected[side]) << "side " << side;
        EXPECT_EQ(c.borderWidth[side], 0);
    }
}

TEST(RuleAnalyserTest, AStrokeInsideADrawingIsNoRule)
{
    const std::string lines = draw.line(100, 100, 400, 100) + draw.line(100, 200, 400, 200) +
                              draw.text(120, 150, "between");
    // A curve drawn across the upper line: that line is an axis of a chart, not a rule.
    const std::string curve = "0 G 150 700 m 200 680 250 720 300 690 c S\n";
    // The same two lines with and without the curve, so the curve alone decides.
    RecordedPage plain(lines), chart(lines + curve);
    EXPECT_EQ(analyse(plain).cells.size(), 1u);
    EXPECT_TRUE(analyse(chart).cells.empty());
}

TEST(RuleAnalyserTest, AFilledBoxColoursItsCellOnly)
{
    // The red box is drawn first and exactly covers the top-left cell, from (100, 100) to (200,
    // 150) points.
    RecordedPage page(draw.fill(100, 100, 100, 50, "1 0 0") + draw.grid(kXs, kYs, false) +
                      cellTexts());
    const Analysed a = analyse(page);
    ASSERT_EQ(a.cells.size(), 9u);
    const auto red = std::count_if(a.cells.begin(), a.cells.end(),
                                   [](const RuledCell& c) { return c.fillColor == kRed; });
    const auto white = std::count_if(a.cells.begin(), a.cells.end(),
                                     [](const RuledCell& c) { return c.fillColor == kWhite; });
    EXPECT_EQ(red, 1);
    EXPECT_EQ(white, 8);
    EXPECT_EQ(a.cells.front().fillColor, kRed);
    EXPECT_EQ(page.marks(ItemKind::FillPath).front(), MarkRuling); // the cell shows it now
}

TEST(RuleAnalyserTest, CellsMoveDownByThePageOffsetAndMeetEarlierPagesCells)
{
    RecordedPage page(draw.line(100, 100, 400, 100) + draw.line(100, 200, 400, 200) +
                      draw.text(120, 150, "between"));
    Analysed a;
    // An earlier page's cell whose sides lie 2 and 3 pixels inside the new cell's sides.
    RuledCell earlier = makeCell({px(100) + 2, 10, px(400) - 3, 20});
    a.cells.push_back(earlier);
    // Offset 1000 moves the new cell down by 1000 pixels; the earlier cell stays first in the
    // list.
    ASSERT_TRUE(AnalyseRules(page.ctx(), page.list(), a.cells, 300, 1000, a.hasText));
    ASSERT_EQ(a.cells.size(), 2u);
    EXPECT_EQ(a.cells[1].top, px(100) + 1000);
    EXPECT_EQ(a.cells[1].bottom, px(200) + 1000);
    // Edges a few pixels apart are one edge drawn twice, across the whole list.
    EXPECT_EQ(a.cells[0].left, px(100));
    EXPECT_EQ(a.cells[0].right, px(400));
}

TEST(RuleAnalyserTest, ACancelledAnalysisAddsNothing)
{
    RecordedPage page(draw.grid(kXs, kYs, false) + cellTexts());
    // The flag is already set, so the analysis stops before adding any cell.
    std::atomic<unsigned char> cancel{1};
    const Analysed a = analyse(page, 0, &cancel);
    EXPECT_FALSE(a.finished);
    EXPECT_TRUE(a.cells.empty());
}

} // namespace
} // namespace veldar::test
