#include "office/converter/TextFlowBuilder.h"

#include "common/Units.h"

#include "office/converter/OfficeFontNames.h"
#include "office/converter/SpanAttributes.h"
#include "office/model/COOXDocument.h"
#include "office/model/CTextAttrInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace veldar {

namespace {

using units::kPointsPerInch;
// How far a line may run on past the right edge of its page or box (twips). A line set in a
// reader's font comes out a little wider than in the PDF; wrapped, it would push every line
// below it down, so it runs on instead.
constexpr int kLineOverrun = 2880;
// Character spacing (hundredths of a point) below which a word gap is left to the reader's
// space, and the most any gap gets (what readers accept).
constexpr int32_t kLeastSpacing = 5;
constexpr double kMaxSpacing = 400000;
// Letter spacing (hundredths of a point) below which letters are left to the reader, the most
// a word gets, and how many neighbouring letters it is measured over at least: rounding to
// whole pixels makes fewer a guess.
constexpr int32_t kLeastLetterSpacing = 2;
constexpr double kMaxLetterSpacing = 200;
constexpr int kLeastLetterPairs = 8;
// A gap between two runs narrower than this share of the size is a word space (wider ones are
// gutters, placed by TABs).
constexpr double kWordGapEms = 0.5;

using units::pixelsToTwipsTruncated;

// Character spacing (hundredths of a point) for each of `spaces` spaces of `space` points
// that stand in a gap of `gap` points.
int32_t gapSpacing(double gap, double spaces, double space)
{
    return static_cast<int32_t>(
        std::lround(std::clamp((gap - spaces * space) / spaces * 100, -kMaxSpacing, kMaxSpacing)));
}

// The spacing (hundredths of a point) the page sets between the letters of the span's words:
// the mean of the gaps between neighbouring letters. One figure for the whole span, since a
// box is whole pixels and a single word's gaps are mostly rounding. Zero when too small to
// matter.
int32_t letterSpacing(const TextSpan& span, double pointsPerPixel)
{
    long long gaps = 0;
    int pairs = 0;
    for (size_t i = 1; i < span.text.size(); ++i) {
        if (span.text[i] == u' ' || span.text[i - 1] == u' ') continue;
        gaps += span.charBoxes[i].left - span.charBoxes[i - 1].right;
        ++pairs;
    }
    if (pairs < kLeastLetterPairs) return 0;
    const auto spacing = static_cast<int32_t>(std::lround(
        std::clamp(static_cast<double>(gaps) / pairs * pointsPerPixel * 100, -kMaxLetterSpacing,
                   kMaxLetterSpacing)));
    return std::abs(spacing) < kLeastLetterSpacing ? 0 : spacing;
}

} // namespace

TextFlowBuilder::TextFlowBuilder(COOXDocument& document, CFrameInfo& frame, int defaultAttr,
                                 float minLineHeight)
    : document_(document), frame_(frame), defaultAttr_(defaultAttr), minLineHeight_(minLineHeight)
{
}

void TextFlowBuilder::reset(float top)
{
    cursorY_ = top;
    lastRunEndX_ = 0;
    paraTop_ = paraBottom_ = 0;
    newParagraph_ = false;
}

void TextFlowBuilder::addLines(const std::vector<TextLine>& lines,
                               const std::vector<GridCell>& refs, float resolution)
{
    bool seenText = false;
    int previousRow = 0;
    for (const GridCell& ref : refs) {
        if (ref.hasText != GridCellOneLine) continue;
        if (!seenText || ref.row != previousRow) {
            newParagraph_ = true;
            if (seenText) endLine();
        }
        seenText = true;
        previousRow = ref.row;
        if (ref.textIndex < 0 || ref.textIndex >= static_cast<int>(lines.size())) continue;
        const auto& spans = lines[ref.textIndex].spans;
        for (size_t j = 0; j < spans.size(); ++j)
            if (!isWingdingsBullet(spans[j]))
                addRun(spans[j], resolution, j == 0, placedLeft(spans, j));
    }
    if (seenText) endLine();
}

int TextFlowBuilder::placedLeft(const std::vector<TextSpan>& spans, size_t j)
{
    // Spans of right-to-left text come in reading order and run leftwards: a group of them is
    // placed by its leftmost span.
    const bool opensGroup = spans[j].rtl && (j == 0 || !spans[j - 1].rtl);
    if (!opensGroup) return spans[j].rect.left;
    int left = spans[j].rect.left;
    for (size_t k = j; k < spans.size() && spans[k].rtl; ++k)
        left = std::min(left, spans[k].rect.left);
    return left;
}

bool TextFlowBuilder::addRun(const TextSpan& span, float resolution, bool firstRunOfLine, int left)
{
    const float top = static_cast<float>(pixelsToTwipsTruncated(span.rect.top, resolution));
    const float bottom = static_cast<float>(pixelsToTwipsTruncated(span.rect.bottom, resolution));
    if (newParagraph_) {
        newParagraph_ = false;
        lastRunEndX_ = 0;
        paraBottom_ = std::max(bottom, cursorY_);
        paraTop_ = std::max(top, cursorY_);
        frame_.currentLine = std::make_unique<CLineInfo>();
    }
    if (!frame_.currentLine) return false;

    const CTextAttrInfo look = textAttrOf(span);
    const int attr = document_.AddTextAttr(look);
    // The reader's space, when the page's word gaps are to be kept and it is known.
    const std::optional<float> spaceEm =
        pageWordGaps_ ? officeSpaceWidth(look.fontName) : std::nullopt;
    if (bottom > paraBottom_) paraBottom_ = std::max(bottom, cursorY_);
    if (top < paraTop_) paraTop_ = std::max(top, cursorY_);

    // The reader sets right-to-left text right to left again: no TAB inside such a group.
    const int start = left;
    const bool tabbed = firstRunOfLine || !(span.rtl && lastRunRtl_);
    if (tabbed && start > lastRunEndX_ &&
        !(spaceEm && !firstRunOfLine && addWordGap(span, attr, *spaceEm, start, resolution))) {
        const double tabWidth = resolution * kPointsPerTab / kPointsPerInch; // pixels
        // A TAB moves on to the next stop of the tab grid, not by a fixed width: counted from
        // the stop before the last run's end to the stop before this span, the text lands on
        // its own stop instead of falling short by up to a stop at every gap of the line.
        const auto stop = [tabWidth](double x) { return static_cast<long long>(x / tabWidth); };
        const auto tabs = static_cast<size_t>(stop(start) - stop(lastRunEndX_));
        frame_.currentLine->addPiece(std::u16string(tabs, u'\t'),
                                     firstRunOfLine ? defaultAttr_ : attr);
    }
    addTextPieces(span, attr, spaceEm, resolution);
    const bool mixed = !firstRunOfLine && (span.rtl || lastRunRtl_);
    lastRunEndX_ = std::max(mixed ? lastRunEndX_ : 0.0f, float(span.rect.right));
    lastRunRtl_ = span.rtl;
    return true;
}

bool TextFlowBuilder::addWordGap(const TextSpan& span, int32_t attr, float spaceEm, int start,
                                 float resolution)
{
    CLineInfo& line = *frame_.currentLine;
    const double gap = (start - lastRunEndX_) * kPointsPerInch / resolution;
    const bool spaced = span.text.empty() || span.text.front() == u' ' || line.texts.empty() ||
                        line.texts.back().empty() || line.texts.back().back() == u' ';
    if (spaced || gap >= kWordGapEms * span.size) return false;
    line.addPiece(u" ", attr, -1,
                  gapSpacing(gap - lastLetterSpacing_ / 100.0, 1, spaceEm * span.size));
    return true;
}

void TextFlowBuilder::addTextPieces(const TextSpan& span, int32_t attr,
                                    std::optional<float> spaceEm, float resolution)
{
    CLineInfo& line = *frame_.currentLine;
    const int32_t left = pixelsToTwipsTruncated(span.rect.left, resolution);
    const std::u16string& text = span.text;
    // Right-to-left runs are stored in reading order, and without a box for every character
    // (recognised text) the gaps are unknown.
    bool measured = spaceEm && !span.rtl && span.charBoxes.size() == text.size();
    for (size_t i = 0; measured && i < text.size(); ++i)
        measured = span.charBoxes[i].right > span.charBoxes[i].left || text[i] == u' ';
    if (!measured) {
        line.addPiece(text, attr, left);
        lastLetterSpacing_ = 0;
        return;
    }
    const double pointsPerPixel = kPointsPerInch / resolution;
    const double space = *spaceEm * span.size;
    const int32_t letters = letterSpacing(span, pointsPerPixel);
    // The reader spaces a word's last letter too, so the gap after it gives that back.
    const double lettersPoints = letters / 100.0;
    size_t pieceStart = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != u' ' || text[i - 1] == u' ') continue;
        size_t end = i;
        while (end < text.size() && text[end] == u' ')
            ++end;
        if (end == text.size()) break; // spaces at the end stand before nothing
        const double gap =
            (span.charBoxes[end].left - span.charBoxes[i - 1].right) * pointsPerPixel;
        const int32_t spacing =
            gapSpacing(gap - lettersPoints, static_cast<double>(end - i), space);
        if (std::abs(spacing) < kLeastSpacing && letters == 0) continue;
        line.addPiece(text.substr(pieceStart, i - pieceStart), attr, pieceStart ? -1 : left,
                      letters);
        line.addPiece(text.substr(i, end - i), attr, -1, spacing);
        pieceStart = end;
        i = end - 1;
    }
    line.addPiece(text.substr(pieceStart), attr, pieceStart ? -1 : left, letters);
    lastLetterSpacing_ = letters;
}

void TextFlowBuilder::appendSpacer(double height)
{
    auto spacer = std::make_unique<CLineInfo>();
    spacer->paraAtt = document_.AddParaAtt(CParaAtt::exactHeight(height));
    frame_.lines.push_back(std::move(spacer));
}

void TextFlowBuilder::endLine()
{
    if (paraTop_ - cursorY_ >= minLineHeight_) {
        appendSpacer(paraTop_ - cursorY_);
        cursorY_ = paraTop_;
    }
    if (frame_.currentLine) {
        const float gap = paraBottom_ - cursorY_;
        float height = minLineHeight_;
        if (gap >= minLineHeight_) {
            height = gap;
            cursorY_ = paraBottom_;
        } else {
            cursorY_ += minLineHeight_;
        }
        CParaAtt att = CParaAtt::exactHeight(height);
        att.rightIndent = -kLineOverrun;
        frame_.currentLine->paraAtt = document_.AddParaAtt(att);
        frame_.closeCurrentLine();
    }
    frame_.currentLine.reset();
}

void TextFlowBuilder::fillTo(float bottom, float minGap)
{
    paraTop_ = cursorY_;
    paraBottom_ = bottom;
    if (paraBottom_ - paraTop_ > minGap) {
        frame_.currentLine = std::make_unique<CLineInfo>();
        endLine();
    }
}

} // namespace veldar
