#include "tests/engine/layout/LayoutTestSupport.h"

#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/LineAdjustments.h"

#include <gtest/gtest.h>

namespace veldar::test {
namespace {

const std::vector<RuledCell> kCell = {makeCell({1000, 1000, 1500, 1200})};

std::u16string textOf(const TextLine& l)
{
    std::u16string out;
    for (const TextSpan& s : l.spans)
        out += s.text;
    return out;
}

TEST(SplitLinesAtJumpsTest, SpansStandingHigherOrLowerStartNewLines)
{
    std::vector<TextLine> lines = {makeLineOfSpans({{0, 100, 50, 140},
                                                    {60, 103, 90, 143},   // within 5: same line
                                                    {100, 120, 150, 160}, // 20 lower: new line
                                                    {160, 121, 200, 161}})};
    ASSERT_TRUE(SplitLinesAtJumps(lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].spans.size(), 2u);
    EXPECT_EQ(lines[0].rect, (PixelRect{0, 100, 90, 143}));
    EXPECT_EQ(lines[1].spans.size(), 2u);
    EXPECT_EQ(lines[1].rect, (PixelRect{100, 120, 200, 161}));
}

struct CutCase
{
    const char* name;
    std::vector<PixelRect> spans;
    std::vector<PixelRect> expected; // the lines' rectangles afterwards
};

class CutLinesAtCellsTest : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(CutLinesAtCellsTest, PushesPullsOrSplits)
{
    std::vector<TextLine> lines = {makeLineOfSpans(GetParam().spans)};
    ASSERT_TRUE(CutLinesAtCells(lines, kCell));
    std::vector<PixelRect> got;
    for (const TextLine& l : lines)
        got.push_back(l.rect);
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CutLinesAtCellsTest,
    ::testing::Values(
        // 4 pixels reach into the cell from the left: the line stays outside.
        CutCase{"PushedOutLeft", {{800, 1050, 1004, 1090}}, {{800, 1050, 1000, 1090}}},
        // 4 pixels stick out on the right: the line is the cell's.
        CutCase{"PulledInRight", {{1100, 1050, 1504, 1090}}, {{1100, 1050, 1500, 1090}}},
        // Descenders of a line above reach 8 pixels into the cell.
        CutCase{"PushedOutAbove", {{1100, 960, 1300, 1008}}, {{1100, 960, 1300, 1000}}},
        // Accents of the cell's first line reach 6 pixels above it.
        CutCase{"PulledInBelowTop", {{1100, 994, 1300, 1040}}, {{1100, 1000, 1300, 1040}}},
        // A label left of the cell and a value inside it, read as one line.
        CutCase{"SplitAtTheEdge",
                {{800, 1050, 950, 1090}, {990, 1050, 1200, 1090}},
                {{800, 1050, 950, 1090}, {1000, 1050, 1200, 1090}}},
        // Its one span cannot be parted at span level.
        CutCase{"OneSpanStays", {{800, 1050, 1200, 1090}}, {{800, 1050, 1200, 1090}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SplitLinesAtCellsTest, ASpanAcrossTheEdgeIsCutBetweenItsCharacters)
{
    // Ten characters of 40 pixels from x = 800: the sixth starts at the cell's left edge.
    std::vector<TextLine> lines = {makeLine({800, 1050, 1200, 1090}, u"abcdefghij")};
    ASSERT_TRUE(SplitLinesAtCells(lines, kCell));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(textOf(lines[0]), u"abcde");
    EXPECT_EQ(textOf(lines[1]), u"fghij");
    EXPECT_EQ(lines[0].rect.right, 1000);
    EXPECT_EQ(lines[1].rect.left, 1000);
    EXPECT_EQ(lines[1].spans.front().charBoxes.size(), 5u);
}

TEST(SeparateOverlappingLinesTest, ASmallOverlapIsSharedBetweenTheLines)
{
    std::vector<TextLine> lines = {makeLine({0, 100, 500, 150}), makeLine({0, 142, 500, 190})};
    ASSERT_TRUE(SeparateOverlappingLines(lines));
    EXPECT_EQ(lines[0].rect.bottom, 146); // 150 - 8 / 2
    EXPECT_EQ(lines[1].rect.top, 146);
}

TEST(SeparateOverlappingLinesTest, ALargeOverlapPartsTheLinesSideBySide)
{
    // A line of three words and, overlapping it by 30 pixels, a raised label between them.
    std::vector<TextLine> lines = {
        makeLineOfSpans({{0, 100, 200, 150}, {600, 100, 800, 150}}),
        makeLineOfSpans({{300, 80, 500, 130}}),
    };
    ASSERT_TRUE(SeparateOverlappingLines(lines));
    ASSERT_EQ(lines.size(), 3u);
    size_t spans = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        spans += lines[i].spans.size();
        for (size_t j = i + 1; j < lines.size(); ++j)
            EXPECT_FALSE(intersectsRect(lines[i].rect, lines[j].rect)) << i << " " << j;
    }
    EXPECT_EQ(spans, 3u);
}

TEST(SeparateOverlappingLinesTest, ALineInsideAnotherIsLeftAlone)
{
    std::vector<TextLine> lines = {makeLine({100, 110, 200, 140}), makeLine({0, 100, 500, 150})};
    const std::vector<TextLine> before = lines;
    ASSERT_TRUE(SeparateOverlappingLines(lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rect, before[0].rect);
    EXPECT_EQ(lines[1].rect, before[1].rect);
}

} // namespace
} // namespace veldar::test
