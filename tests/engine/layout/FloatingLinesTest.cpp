#include "tests/engine/layout/LayoutTestSupport.h"

#include "engine/layout/FloatingLines.h"

#include <gtest/gtest.h>

namespace veldar::test {
namespace {

struct Separated
{
    std::vector<TextLine> flow;
    std::vector<PictureRegion> blocks;
};

Separated separate(std::vector<TextLine> lines)
{
    Separated s{std::move(lines), {}};
    EXPECT_TRUE(SeparateFloatingLines(s.flow, s.blocks));
    return s;
}

TEST(SeparateFloatingLinesTest, ASmallLineWithinATallOneFloats)
{
    const Separated s =
        separate({makeLine({100, 100, 900, 300}), makeLine({1000, 150, 1200, 200})});
    ASSERT_EQ(s.flow.size(), 1u);
    EXPECT_EQ(s.flow[0].rect.left, 100);
    ASSERT_EQ(s.blocks.size(), 1u);
    const PictureRegion& block = s.blocks[0];
    EXPECT_EQ(block.type, PictureTextBlock);
    EXPECT_TRUE(block.items.empty());
    EXPECT_EQ(block.rect, (PixelRect{1000, 150, 1200, 200}));
    EXPECT_FLOAT_EQ(block.x0, 1000 * 72.0f / 300);
    ASSERT_TRUE(block.textLines);
    ASSERT_EQ(block.textLines->size(), 1u);
    EXPECT_EQ(block.textLines->front().rect, (PixelRect{0, 0, 200, 50})); // at the block's origin
}

struct RowCase
{
    const char* name;
    PixelRect second; // beside a line at (100, 100, 900, 150)
    bool floats;
    PixelRect flowRect; // the second line's rectangle when it stays
};

class FloatingRowTest : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(FloatingRowTest, LinesOnOneRowStayInTheFlow)
{
    const Separated s = separate({makeLine({100, 100, 900, 150}), makeLine(GetParam().second)});
    EXPECT_EQ(s.blocks.size(), GetParam().floats ? 1u : 0u);
    if (!GetParam().floats) {
        ASSERT_EQ(s.flow.size(), 2u);
        EXPECT_EQ(s.flow[1].rect, GetParam().flowRect);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FloatingRowTest,
    ::testing::Values(
        RowCase{"SameRow", {1000, 100, 1500, 150}, false, {1000, 100, 1500, 150}},
        // 2 pixels lower: evened out to the row
        RowCase{"NearlyTheSameRow", {1000, 102, 1500, 152}, false, {1000, 100, 1500, 150}},
        // 10 pixels lower: 20 % of its height
        RowCase{"Shifted", {1000, 110, 1500, 160}, true, {}},
        RowCase{"AnotherRow", {1000, 200, 1500, 250}, false, {1000, 200, 1500, 250}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SeparateFloatingLinesTest, WhatFloatsAmongTheFloatingLinesMakesItsOwnBlock)
{
    const Separated s = separate({
        makeLine({100, 100, 900, 300}),   // the flow: one tall line
        makeLine({1000, 120, 1400, 200}), // floats (small within tall)
        makeLine({1500, 130, 1600, 150}), // floats too, and among the floating lines again
    });
    EXPECT_EQ(s.flow.size(), 1u);
    ASSERT_EQ(s.blocks.size(), 2u);
    // The innermost level comes first.
    EXPECT_EQ(s.blocks[0].rect, (PixelRect{1500, 130, 1600, 150}));
    EXPECT_EQ(s.blocks[1].rect, (PixelRect{1000, 120, 1400, 200}));
}

} // namespace
} // namespace veldar::test
