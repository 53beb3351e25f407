#include "layoutmodel/flow/TextFlowBuilder.h"
#include "layoutmodel/COOXDocument.h"
#include "tests/office/OfficeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace veldar {
namespace {

using test::makeLine;
using test::makeSpan;
using test::textRef;

// The flow of one frame measured in twips: resolution 1440 makes pixels twips.
struct FlowCase
{
    const char* name;
    int secondTop;
    float minHeight;
    std::vector<double> heights; ///< exact heights of the frame's paragraphs
};

void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParagraphPlacement : public testing::TestWithParam<FlowCase>
{
};

TEST_P(ParagraphPlacement, SpacersAndMinimumHeights)
{
    const FlowCase& c = GetParam();
    COOXDocument doc(1);
    doc.pages[0]->ResetFrames(2);
    CFrameInfo& frame = *doc.pages[0]->frames[1];
    TextFlowBuilder builder(doc, frame, 0, c.minHeight);
    builder.reset(0);
    const std::vector<TextLine> lines{
        makeLine({makeSpan(u"a", {0, 0, 50, 100})}),
        makeLine({makeSpan(u"b", {0, c.secondTop, 50, c.secondTop + 5})})};
    builder.addLines(lines, {textRef(0, 0), textRef(1, 1)}, 1440);
    std::vector<double> heights;
    for (const auto& line : frame.lines)
        heights.push_back(doc.paraAtts[line->paraAtt].lineHeight);
    EXPECT_EQ(heights, c.heights);
    for (const auto& line : frame.lines)
        EXPECT_EQ(doc.paraAtts[line->paraAtt].lineRule, CParaAtt::LineExact);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, ParagraphPlacement,
    testing::Values(FlowCase{"gap13_no_spacer", 113, 14, {100, 18}},
                    FlowCase{"gap14_spacer", 114, 14, {100, 14, 14}}, // 5-twip text → 14
                    FlowCase{"gap100_spacer", 200, 14, {100, 100, 14}},
                    FlowCase{"slide_minimum_10", 113, 10, {100, 13, 10}}));

// The lines one text flow of a slide's page makes of one line of spans, at 300 dpi.
class SlideFlow
{
public:
    explicit SlideFlow(bool pageWordGaps = true)
    {
        doc_.pages[0]->ResetFrames(2);
        builder_ = std::make_unique<TextFlowBuilder>(doc_, frame(), 0, 10);
        builder_->setPageWordGaps(pageWordGaps);
        builder_->reset(0);
    }
    const std::vector<std::unique_ptr<CLineInfo>>& lines(std::vector<TextSpan> spans)
    {
        builder_->addLines({makeLine(std::move(spans))}, {textRef(0, 0)}, 300);
        return frame().lines;
    }

private:
    CFrameInfo& frame() { return *doc_.pages[0]->frames[1]; }

    COOXDocument doc_{1};
    std::unique_ptr<TextFlowBuilder> builder_;
};

TEST(TextFlow, SlideWordGapsKeepTheWidthTheyHaveOnThePage)
{
    // "ab cd" at 10 pt, 300 dpi: a gap of 80 px (19.2 pt) where a Times space is 2.5 pt gives
    // the space 16.7 pt of character spacing, and 4.96 pt more for the page's "ab" of 14.4 pt
    // that the reader sets in 9.44 pt; a gap of 12 px (2.88 pt), 0.38 + 4.96 pt.
    struct Case
    {
        const char* name;
        std::string font;
        bool rtl, spread, ligature; ///< ligature: "ab" is one glyph, "b" an empty box at its end
        int cLeft;
        std::vector<std::u16string> pieces;
        std::vector<int32_t> spacing;
    } cases[] = {
        {"justify", "Times New Roman", false, true, false, 140, {u"ab", u" ", u"cd"}, {0, 2166, 0}},
        {"natural", "Times New Roman", false, true, false, 72, {u"ab", u" ", u"cd"}, {0, 534, 0}},
        {"ligature", "Times New Roman", false, true, true, 140, {u"ab", u" ", u"cd"}, {0, 2166, 0}},
        {"reader space unknown", "SomeFont", false, true, false, 140, {u"ab cd"}, {0}},
        {"right to left", "Times New Roman", true, true, false, 140, {u"ab cd"}, {0}},
        {"not asked for", "Times New Roman", false, false, false, 140, {u"ab cd"}, {0}},
    };
    for (const Case& c : cases) {
        TextSpan span = makeSpan(u"ab cd", {0, 0, c.cLeft + 60, 40}, c.font, 10);
        span.charBoxes = {{0, 0, 30, 40},
                          {30, 0, 60, 40},
                          {60, 0, c.cLeft, 40},
                          {c.cLeft, 0, c.cLeft + 30, 40},
                          {c.cLeft + 30, 0, c.cLeft + 60, 40}};
        if (c.ligature) span.charBoxes[0] = {0, 0, 60, 40}, span.charBoxes[1] = {60, 0, 60, 40};
        span.rtl = c.rtl;
        SlideFlow flow(c.spread);
        const auto& lines = flow.lines({span});
        ASSERT_EQ(lines.size(), 1u) << c.name;
        const CLineInfo& line = *lines[0];
        EXPECT_EQ(line.texts, c.pieces) << c.name;
        EXPECT_EQ(line.textSpacing, c.spacing) << c.name;
        EXPECT_EQ(line.leftOf(0), 0) << c.name;
    }
}

TEST(TextFlow, SlideWordGapsBetweenRunsAreSpacesOfThePagesWidth)
{
    // "ab" then "cd" in another run 20 px (4.8 pt) further on: a word gap, not a gutter; at
    // 50 px (12 pt, over half the size) a gutter that TABs place.
    for (const auto& [cLeft, pieces, spacing] :
         {std::tuple{80, std::vector<std::u16string>{u"ab", u" ", u"cd"},
                     std::vector<int32_t>{0, 230, 0}},
          std::tuple{110, std::vector<std::u16string>{u"ab", u"\t\t\t\t\t\t\t\t\t\t", u"cd"},
                     std::vector<int32_t>{0, 0, 0}}}) {
        TextSpan ab = makeSpan(u"ab", {0, 0, 60, 40}, "Times New Roman", 10);
        TextSpan cd = makeSpan(u"cd", {cLeft, 0, cLeft + 60, 40}, "Times New Roman", 10);
        cd.italic = true;
        SlideFlow flow;
        const auto& lines = flow.lines({ab, cd});
        ASSERT_EQ(lines.size(), 1u) << cLeft;
        EXPECT_EQ(lines[0]->texts, pieces) << cLeft;
        EXPECT_EQ(lines[0]->textSpacing, spacing) << cLeft;
    }
}

TEST(TextFlow, SlideWordGapsNeverCloseUp)
{
    // The page's "ab" is 10 px (2.4 pt) where the reader's is 9.44 pt: the 12 px gap after it
    // cannot give back 7 pt, and the space keeps 40 % of its 2.5 pt.
    TextSpan span = makeSpan(u"ab cd", {0, 0, 42, 40}, "Times New Roman", 10);
    span.charBoxes = {
        {0, 0, 5, 40}, {5, 0, 10, 40}, {10, 0, 22, 40}, {22, 0, 32, 40}, {32, 0, 42, 40}};
    SlideFlow flow;
    const auto& lines = flow.lines({span});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->texts, (std::vector<std::u16string>{u"ab", u" ", u"cd"}));
    EXPECT_EQ(lines[0]->textSpacing[1], -150);
}

TEST(TextFlow, SlideLettersAreSpacedToThePagesWidths)
{
    // "aaaa aaaa" at 10 pt, 300 dpi, its words 12 px (2.88 pt) apart. Times' "a" is 4.44 pt: on
    // letters of 20 px (4.8 pt), 0.36 pt more per letter makes a word as wide as the page's; on
    // letters of 10 px, pulling them 2 pt closer would overlap them, and 0.6 pt (0.06 em) is the
    // most. Georgia's widths are not known: its letters keep the page's gaps between them
    // (2 px of 20, 0.36 pt per letter).
    struct Case
    {
        const char* font;
        int letterWidth, letterGap;
        int32_t spacing;
    } cases[] = {
        {"Times New Roman", 20, 0, 36}, {"Times New Roman", 10, 0, -60}, {"Georgia", 20, 2, 36}};
    for (const Case& c : cases) {
        const int w = c.letterWidth;
        TextSpan span = makeSpan(u"aaaa aaaa", {0, 0, 8 * w + 12, 40}, c.font, 10);
        span.charBoxes.clear();
        for (int i = 0; i < 9; ++i) {
            const int left = i < 4 ? i * w : i == 4 ? 4 * w : 4 * w + 12 + (i - 5) * w;
            const int right = i == 4 ? left + 12 : left + w - (i == 3 || i == 8 ? 0 : c.letterGap);
            span.charBoxes.push_back({left, 0, right, 40});
        }
        SlideFlow flow;
        const auto& lines = flow.lines({span});
        ASSERT_EQ(lines.size(), 1u) << c.font;
        const CLineInfo& line = *lines[0];
        EXPECT_EQ(line.texts, (std::vector<std::u16string>{u"aaaa", u" ", u"aaaa"})) << c.font;
        EXPECT_EQ(line.textSpacing[0], c.spacing) << c.font << " " << w;
        EXPECT_EQ(line.textSpacing[2], c.spacing) << c.font << " " << w;
    }
}

} // namespace
} // namespace veldar
