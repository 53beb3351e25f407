/*
 * Tests ResolveOverlaps and CleanWhiteSpace on lines built by hand. span() lays characters 20
 * pixels wide and 40 high in a row, and line() wraps spans and updates the line's bounds. The
 * overlap cases show how the distance and size of an overlap, and the style of the spans, decide
 * whether a span is dropped, cut, joined or made bold. Lines of kind 1 and spans on one line are
 * left alone, and a resolution argument turns the tolerances into page distances.
 */
#include "engine/layout/TextCleanup.h"

#include <gtest/gtest.h>

using namespace veldar;

namespace {

// A span whose characters are `charWidth` pixels wide, starting at `left`.
TextSpan span(const std::u16string& text, int left, int top, int charWidth = 20)
{
    // For example, "Same" at 100 gives boxes 100–120 up to 160–180 and a rect of 100..180 by
    // 100..140.
    TextSpan s;
    s.text = text;
    for (size_t i = 0; i < text.size(); ++i) {
        const int l = left + static_cast<int>(i) * charWidth;
        s.charBoxes.push_back({l, top, l + charWidth, top + 40});
    }
    s.rect = {left, top, left + static_cast<int>(text.size()) * charWidth, top + 40};
    s.fontName = "Arial";
    s.size = 10;
    return s;
}

TextLine line(std::vector<TextSpan> spans)
{
    TextLine l;
    l.spans = std::move(spans);
    // rebound is called so that the line's rect follows its spans before any cleanup reads it.
    l.rebound();
    return l;
}

std::vector<std::u16string> texts(const std::vector<TextLine>& lines)
{
    std::vector<std::u16string> out;
    for (const auto& l : lines)
        for (const auto& s : l.spans)
            out.push_back(s.text);
    return out;
}

TEST(ResolveOverlaps, IdenticalSpansLeaveOne)
{
    std::vector<TextLine> lines{line({span(u"Same", 100, 100)}), line({span(u"Same", 100, 100)})};
    ResolveOverlaps(lines);
    EXPECT_EQ(texts(lines), std::vector<std::u16string>{u"Same"});
    // Two exact copies count as a duplicate, not as a shifted copy, so the kept span stays not
    // bold.
    EXPECT_EQ(lines[0].spans[0].bold, 0);
}

TEST(ResolveOverlaps, AShiftedCopyMakesTheKeptSpanBold)
{
    // The second copy is one pixel lower and narrower, so it lies inside the first.
    TextSpan copy = span(u"Same", 101, 101);
    copy.rect.right -= 2;
    copy.rect.bottom -= 2;
    std::vector<TextLine> lines{line({span(u"Same", 100, 100)}), line({copy})};
    ResolveOverlaps(lines);
    ASSERT_EQ(texts(lines), std::vector<std::u16string>{u"Same"});
    EXPECT_EQ(lines[0].spans[0].bold, 1);
}

TEST(ResolveOverlaps, ASmallOverlapOnOneBaselineCutsTheLeftSpan)
{
    // "Hello" spans 100 to 200 and "World" starts at 195: the 5 pixels of overlap are cut from the
    // left span.
    std::vector<TextLine> lines{line({span(u"Hello", 100, 100)}), line({span(u"World", 195, 100)})};
    ResolveOverlaps(lines);
    ASSERT_EQ(texts(lines), (std::vector<std::u16string>{u"Hello", u"World"}));
    EXPECT_EQ(lines[0].spans[0].rect.right, 195);
}

TEST(ResolveOverlaps, ALargeOverlapInOneStyleJoinsTheSpans)
{
    // An overlap of 30 pixels covers Hello's boxes at 160–180 and 180–200. Those two characters
    // go, and the remaining 3 boxes join World's 5 to give 8, from 100 to 270.
    std::vector<TextLine> lines{line({span(u"Hello", 100, 100)}), line({span(u"World", 170, 100)})};
    ResolveOverlaps(lines);
    // "Hello"'s last two characters lie under "World" and give way to it.
    ASSERT_EQ(texts(lines), std::vector<std::u16string>{u"HelWorld"});
    EXPECT_EQ(lines[0].spans[0].rect.right, 270);
    EXPECT_EQ(lines[0].spans[0].charBoxes.size(), 8u);
}

TEST(ResolveOverlaps, ALargeOverlapInAnotherStyleDropsTheRightSpan)
{
    TextSpan world = span(u"World", 170, 100);
    // A size of 12 instead of 10 makes the style differ, so the spans are not joined.
    world.size = 12;
    std::vector<TextLine> lines{line({span(u"Hello", 100, 100)}), line({world})};
    ResolveOverlaps(lines);
    EXPECT_EQ(texts(lines), std::vector<std::u16string>{u"Hello"});
}

TEST(ResolveOverlaps, SpansOfOneLineAreNeverCompared)
{
    std::vector<TextLine> lines{line({span(u"Same", 100, 100), span(u"Same", 100, 100)})};
    ResolveOverlaps(lines);
    EXPECT_EQ(texts(lines).size(), 2u);
}

TEST(ResolveOverlaps, LinesOfKindOneAreLeftAlone)
{
    std::vector<TextLine> lines{line({span(u"Same", 100, 100)}), line({span(u"Same", 100, 100)})};
    lines[1].kind = 1;
    ResolveOverlaps(lines);
    EXPECT_EQ(texts(lines).size(), 2u);
}

TEST(ResolveOverlaps, ALineCrossingFromBelowIsTrimmed)
{
    // The lower span starts below the upper one's middle: the upper one ends above it.
    std::vector<TextLine> lines{line({span(u"Upper", 100, 100)}), line({span(u"Lower", 100, 125)})};
    ResolveOverlaps(lines);
    EXPECT_EQ(lines[0].spans[0].rect.bottom, 124);
    EXPECT_EQ(texts(lines).size(), 2u);
}

TEST(CleanWhiteSpace, DropsBlankSpansAndEmptyLines)
{
    // Spaces, a tab and a no-break space all count as blank. The second line holds nothing else
    // and is removed, and the first line's left edge moves to 100.
    std::vector<TextLine> lines{line({span(u"  ", 0, 0), span(u"Text", 100, 0)}),
                                line({span(u"\t \u00A0", 0, 100)})};
    CleanWhiteSpace(lines);
    ASSERT_EQ(texts(lines), std::vector<std::u16string>{u"Text"});
    EXPECT_EQ(lines[0].rect.left, 100);
}

} // namespace

// A 6-pixel offset is 1.44 pt at the default 300 dpi but 3.6 pt at 120 dpi. Only the closer offset
// counts as one line, and there the tall span is kept.
TEST(ResolveOverlaps, TolerancesAreDistancesOnThePageAtAnyResolution)
{
    // A label and, 6 pixels lower, a line in a font with a tall box (CJK faces have them).
    TextSpan tall = span(u"Tall", 100, 106);
    tall.fontName = "Noto Serif CJK JP";
    const auto overlapping = [&] {
        return std::vector<TextLine>{line({span(u"Label", 100, 100)}), line({tall})};
    };
    std::vector<TextLine> at300 = overlapping();
    ResolveOverlaps(at300);
    EXPECT_EQ(texts(at300), std::vector<std::u16string>{u"Tall"}) << "one line at 300 dpi";
    std::vector<TextLine> at120 = overlapping();
    ResolveOverlaps(at120, nullptr, 120);
    EXPECT_EQ(texts(at120), (std::vector<std::u16string>{u"Label", u"Tall"}))
        << "6 pixels at 120 dpi are two lines";
}
