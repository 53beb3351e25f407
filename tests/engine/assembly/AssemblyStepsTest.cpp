// The rules of the page assembly that need no PDF: which text a shape takes, which pictures
// go behind the text, the scale of wide pages, how the progress moves.

#include "engine/JobControl.h"
#include "engine/assembly/PageAssembler.h"
#include "engine/assembly/PagePictures.h"
#include "engine/assembly/PageProgress.h"
#include "engine/assembly/ShapeRegions.h"
#include "engine/assembly/TextAssembly.h"

#include <gtest/gtest.h>

namespace veldar {
namespace {

// Builds a one-span line in which the line, the span and every character box share rect r.
TextLine lineAt(PixelRect r, const std::u16string& text = u"text")
{
    TextSpan span;
    span.rect = r;
    span.text = text;
    span.charBoxes.assign(text.size(), r);
    TextLine line;
    line.spans.push_back(span);
    line.rect = r;
    return line;
}

PictureRegion regionAt(PixelRect r, int32_t type)
{
    PictureRegion region;
    region.rect = r;
    region.type = type;
    return region;
}

// Only the first text block wholly holds a line. That line moves by the block's corner (110 - 100,
// 120 - 100), while the line crossing its edge stays on the page.
TEST(ShapeRegions, AShapeTakesTheLinesWhollyInsideItRelativeToItsCorner)
{
    std::vector<TextLine> lines{lineAt({110, 120, 300, 160}, u"inside"),
                                lineAt({50, 120, 300, 160}, u"across the edge"),
                                lineAt({600, 600, 700, 640}, u"elsewhere")};
    std::vector<PictureRegion> pictures;
    pictures.push_back(regionAt({100, 100, 400, 200}, PictureTextBlock));
    pictures.push_back(regionAt({500, 500, 900, 900}, PictureImage));         // not a shape
    pictures.push_back(regionAt({1000, 1000, 1100, 1100}, PictureTextBlock)); // empty shape

    // An image never takes text. A text block that takes no lines becomes PictureDrawing.
    PrepareShapeRegions(lines, pictures);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].spans[0].text, u"across the edge");
    EXPECT_EQ(lines[1].spans[0].text, u"elsewhere");
    ASSERT_TRUE(pictures[0].textLines);
    ASSERT_EQ(pictures[0].textLines->size(), 1u);
    const TextLine& taken = pictures[0].textLines->front();
    EXPECT_EQ(taken.rect, (PixelRect{10, 20, 200, 60}));
    EXPECT_EQ(taken.spans[0].rect, (PixelRect{10, 20, 200, 60}));
    EXPECT_EQ(taken.spans[0].charBoxes[0], (PixelRect{10, 20, 200, 60}));
    EXPECT_EQ(pictures[0].type, PictureTextBlock);
    EXPECT_FALSE(pictures[1].textLines); // pictures never take text
    EXPECT_EQ(pictures[2].type, PictureDrawing);
}

struct BehindCase
{
    const char* name;
    PixelRect picture;
    bool ownText;
    bool behind;
};

class BehindText : public testing::TestWithParam<BehindCase>
{
};

// The caption spans 100 to 600 across and 100 to 140 down. A picture starting at y 140 only
// touches it, and a picture with text lines of its own never goes behind.
TEST_P(BehindText, OnlyPicturesUnderTextGoBehindIt)
{
    const BehindCase& c = GetParam();
    const std::vector<TextLine> lines{lineAt({100, 100, 600, 140}, u"a caption")};
    PictureRegion picture = regionAt(c.picture, PictureImage);
    if (c.ownText)
        picture.textLines =
            std::make_unique<std::vector<TextLine>>(std::vector{lineAt({0, 0, 50, 20})});
    EXPECT_EQ(isBehindText(picture, lines), c.behind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BehindText,
    testing::Values(BehindCase{"CaptionOverIt", {50, 50, 300, 300}, false, true},
                    BehindCase{"StandingApart", {50, 500, 300, 700}, false, false},
                    BehindCase{"TouchingOnly", {50, 140, 300, 300}, false, false},
                    BehindCase{"WithTextOfItsOwn", {50, 50, 300, 300}, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Twips are pixels × 1440 / 300. The scale is the width in twips over 10000, and it applies only
// with OCR and above 15000 twips: 3126 pixels give 15004.8 twips, counted as 15004.
TEST(PageScale, OnlyWidePagesWithOcrAreScaledToTenThousandTwips)
{
    // 6250 pixels at 300 dpi are 30000 twips: a third.
    EXPECT_FLOAT_EQ(PageAssembler::pageScale(6250, true), 3.0f);
    EXPECT_FLOAT_EQ(PageAssembler::pageScale(6250, false), 1.0f);
    // 3125 pixels are exactly 15000 twips: not wider than the limit.
    EXPECT_FLOAT_EQ(PageAssembler::pageScale(3125, true), 1.0f);
    EXPECT_FLOAT_EQ(PageAssembler::pageScale(3126, true), 15004.0f / 10000);
}

TEST(PageScale, TextBlocksOfScaledPagesGrowOnTheirRightAndBottom)
{
    const PixelRect r{300, 600, 900, 1000};
    // At scale 1, 300 pixels are 1440 twips. At scale 2 the left and top stay put, while the right
    // and bottom move out.
    EXPECT_EQ(TextAssembly::blockRectTwips(r, 1), (CRect{1440, 2880, 4320, 4800}));
    EXPECT_EQ(TextAssembly::blockRectTwips(r, 2), (CRect{1440, 2880, 4752, 5280}));
}

TEST(OfficeFills, CellsWithoutABoxHaveNoFill)
{
    RuledCell plain, shaded;
    shaded.fillColor = 0xFFD9E2F3;
    const std::vector<RuledCell> cells = withOfficeFills({plain, shaded});
    // A cell with a zero fill stays at zero, and a shaded cell keeps its colour.
    EXPECT_EQ(cells[0].fillColor, 0u);
    EXPECT_EQ(cells[1].fillColor, 0xFFD9E2F3u);
}

TEST(PageProgress, StepsThroughThePageSpanAndRestoresItAfterThePictures)
{
    // The page owns 30 to 60 of the job's progress, a span of 30.
    JobControl shared;
    shared.pageSpanStart = 30;
    shared.pageSpanEnd = 60;
    {
        PageProgress progress(shared);
        progress.reach(PageProgress::kExtractedWithOcr);
        // Extraction with OCR reaches 10% of the span, which is 30 + 3.
        EXPECT_FLOAT_EQ(shared.progressValue, 33);
        // The second of two pictures gets 35% to 70% of the span beyond its first 10%: 30 + 0.45 ×
        // 30 = 43.5 and 30 + 0.8 × 30 = 54.
        progress.enterPicture(1, 2); // the second of two pictures: 10 % + 35 % … 10 % + 70 %
        EXPECT_FLOAT_EQ(shared.pageSpanStart, 43.5f);
        EXPECT_FLOAT_EQ(shared.pageSpanEnd, 54);
        EXPECT_FLOAT_EQ(shared.progressValue, 43.5f);
        progress.leavePictures();
        EXPECT_FLOAT_EQ(shared.pageSpanStart, 30);
        progress.enterPicture(0, 2);
    } // an early end in the middle of the pictures
    // Destroying the progress while a picture is entered restores the page's own span.
    EXPECT_FLOAT_EQ(shared.pageSpanStart, 30);
    EXPECT_FLOAT_EQ(shared.pageSpanEnd, 60);
    // finish moves the progress to the span's end.
    PageProgress(shared).finish();
    EXPECT_FLOAT_EQ(shared.progressValue, 60);
}

} // namespace
} // namespace veldar
