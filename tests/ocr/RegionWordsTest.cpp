/*
 * Checks how RegionWords::append turns recognised words into text lines. Word boxes, given in
 * pixels of the doubled picture, are mapped onto the region. They are placed on the page or
 * relative to the picture, divided by a page scale, clamped to the picture, put in order and
 * shifted for pages stacked in one sheet. Each kept word becomes a one-span line in the font
 * OcrLanguage::fontFor picks for the language, and blank or zero-height words are dropped.
 */
#include "ocr/OcrLanguage.h"
#include "ocr/RegionWords.h"

#include <gtest/gtest.h>

using namespace veldar;

namespace {

WordRecord word(const char* text, int left, int top, int right, int bottom)
{
    WordRecord w;
    w.text = text;
    w.left = left;
    w.top = top;
    w.right = right;
    w.bottom = bottom;
    return w;
}

// A 100 × 50 pixel picture (at 150 dpi) standing at (600, 300) on a 300 dpi page.
RegionWords::Placement placement()
{
    RegionWords::Placement p;
    // The region is 200 × 100 pixels, twice the 100 × 50 picture, just as 300 dpi is twice 150
    // dpi, so a word in doubled-picture pixels lands on the page one to one, shifted by (600,
    // 300): 20 becomes 620.
    p.region = {600, 300, 800, 400};
    p.recognised = {100, 50};
    p.saved = {100, 50};
    return p;
}

struct PlaceCase
{
    const char* name;
    RegionWords::Placement placement;
    WordRecord word; ///< in pixels of the doubled picture
    PixelRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case starts from the shared default and is changed only by the given lambda, which has no
// captures and so converts to the plain function pointer taken here.
RegionWords::Placement with(void (*change)(RegionWords::Placement&))
{
    RegionWords::Placement p = placement();
    change(p);
    return p;
}

class Place : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(Place, PutsTheWordWhereThePageShowsIt)
{
    const PlaceCase& c = GetParam();
    std::vector<TextLine> lines;
    RegionWords::append({c.word}, c.placement, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rect, c.expected);
    EXPECT_EQ(lines[0].spans[0].rect, c.expected);
}

// In ClampedAndOrdered the box 500..180 by 30..-5 is put in order as 180..500 by -5..30, then cut
// to the 200 × 100 picture, giving 180..200 by 0..30; StackedPageInOneSheet adds its 3300 offset
// to 310 and 330.
INSTANTIATE_TEST_SUITE_P(
    Cases, Place,
    testing::Values(
        PlaceCase{"OnThePage", placement(), word("Total", 20, 10, 60, 30), {620, 310, 660, 330}},
        PlaceCase{"RelativeToThePicture",
                  with([](RegionWords::Placement& p) { p.regionRelative = true; }),
                  word("Total", 20, 10, 60, 30), {20, 10, 60, 30}},
        // A page read at 150 dpi (scale 2) halves the pixels.
        PlaceCase{"ScaledPage",
                  with([](RegionWords::Placement& p) {
                      p.regionRelative = true;
                      // Dividing by the scale of 2 takes the word's 40..120 back to 20..60.
                      p.scale = 2;
                  }),
                  word("Total", 40, 20, 120, 60), {20, 10, 60, 30}},
        // A picture shrunk to half before recognition is measured back at its saved size.
        PlaceCase{"ShrunkPicture",
                  with([](RegionWords::Placement& p) {
                      p.regionRelative = true;
                      p.saved = {200, 100};
                      // With the picture saved at twice its recognised size and a 400 × 200
                      // region, the word's 20..60 becomes 40..120.
                      p.region = {0, 0, 400, 200};
                  }),
                  word("Total", 20, 10, 60, 30), {40, 20, 120, 60}},
        // Boxes beyond the picture are cut to it, and reversed ones put right.
        PlaceCase{"ClampedAndOrdered",
                  with([](RegionWords::Placement& p) { p.regionRelative = true; }),
                  word("Total", 500, 30, 180, -5), {180, 0, 200, 30}},
        PlaceCase{"StackedPageInOneSheet",
                  with([](RegionWords::Placement& p) { p.verticalOffset = 3300; }),
                  word("Total", 20, 10, 60, 30), {620, 3610, 660, 3630}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RegionWords, EachWordIsALineOfItsOwnInTheLanguagesFont)
{
    RegionWords::Placement p = placement();
    p.fontName = OcrLanguage::fontFor("chi_sim");
    std::vector<TextLine> lines;
    // "42" shares its box with the spaces-only word, so only the blank text decides which is kept;
    // "flat" has top and bottom both at 40.
    RegionWords::append({word("Total", 20, 10, 60, 30), word("  ", 70, 10, 90, 30),
                         word("42", 70, 10, 90, 30), word("flat", 0, 40, 50, 40)},
                        p, lines);
    ASSERT_EQ(lines.size(), 2u); // the blank word and the one without height are left out
    EXPECT_EQ(lines[0].spans.size(), 1u);
    EXPECT_EQ(lines[0].spans[0].text, u"Total");
    EXPECT_EQ(lines[1].spans[0].text, u"42");
    const TextSpan& span = lines[1].spans[0];
    EXPECT_EQ(span.fontName, "SimSun");
    // A two-letter word gets one character box per letter, and the first of them is checked
    // against the span rectangle.
    EXPECT_EQ(span.charBoxes.size(), 2u);
    EXPECT_EQ(span.charBoxes[0], span.rect);
    EXPECT_FLOAT_EQ(span.size, 20 * 72 / 300.0f); // 20 pixels high at 300 dpi
    // Adding the four flags checks in one expression that none of them is set.
    EXPECT_EQ(span.bold + span.italic + span.underline + span.red, 0);
}

TEST(OcrLanguage, GivesEachLanguageItsFont)
{
    // Both Chinese codes give SimSun, Korean and Japanese have fonts of their own, and eng and rus
    // both fall back to Times New Roman.
    const std::pair<const char*, const char*> cases[] = {
        {"chi_sim", "SimSun"},   {"chi_tra", "SimSun"},          {"kor", "Gulim"},
        {"jpn", "MS PGothic"},   {"eng", "Times New Roman"},     {"rus", "Times New Roman"}};
    for (const auto& [code, font] : cases)
        EXPECT_STREQ(OcrLanguage::fontFor(code), font) << code;
}

} // namespace
