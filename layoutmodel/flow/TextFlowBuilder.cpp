#include "layoutmodel/flow/TextFlowBuilder.h"

#include "common/Units.h"

#include "layoutmodel/COOXDocument.h"
#include "layoutmodel/CTextAttrInfo.h"
#include "layoutmodel/flow/OfficeFontNames.h"
#include "layoutmodel/flow/OfficeFontWidths.h"
#include "layoutmodel/flow/SpanAttributes.h"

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
// space, the most any gap gets (what readers accept), and the least share of its width a space
// keeps.
constexpr int32_t kLeastSpacing = 5;
constexpr double kMaxSpacing = 400000;
constexpr double kLeastSpaceShare = 0.4;
// Letter spacing (hundredths of a point) below which letters are left to the reader, and how
// many letters it is measured over at least: rounding to whole pixels makes fewer a guess.
constexpr int32_t kLeastLetterSpacing = 2;
constexpr size_t kLeastLetters = 8;
// The most letters are drawn together and set apart, as shares of the size. Letters of a reader
// face much wider than the page's (a condensed face set in a standard one) would overlap when
// pulled closer; the word gaps take up the rest. Spaced-out headings may set letters far apart.
constexpr double kMostTighteningEms = 0.06;
constexpr double kMostLooseningEms = 0.5;
// A gap between two runs narrower than this share of the size is a word space (wider ones are
// gutters, placed by TABs).
constexpr double kWordGapEms = 0.5;

using units::pixelsToTwipsTruncated;

// Character spacing (hundredths of a point) for each of `spaces` spaces of `space` points
// that stand in a gap of `gap` points. A space keeps at least a share of its width, so words
// never run together, even where the reader's words before it came out wider than the page's.
int32_t gapSpacing(double gap, double spaces, double space)
{
    return static_cast<int32_t>(
        std::lround(std::clamp((gap - spaces * space) / spaces * 100,
                               -space * (1 - kLeastSpaceShare) * 100, kMaxSpacing)));
}

// One word of a span: its characters [first, end) and its width on the page and in the reader
// (points).
struct Word
{
    size_t first;
    size_t end;
    double pageWidth;
    double readerWidth;
};

// The span's words. A word's width in the reader is the reader's face's where it is known, and
// else the page's own letters' (the reader is taken to have a face like the page's).
std::vector<Word> wordsOf(const TextSpan& span, const CTextAttrInfo& look, double pointsPerPixel)
{
    std::vector<Word> words;
    const std::u16string& text = span.text;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == u' ') {
            ++i;
            continue;
        }
        Word w{i, i, 0, 0};
        int letters = 0;
        for (; w.end < text.size() && text[w.end] != u' '; ++w.end)
            letters += span.charBoxes[w.end].right - span.charBoxes[w.end].left;
        w.pageWidth = (span.charBoxes[w.end - 1].right - span.charBoxes[i].left) * pointsPerPixel;
        const std::optional<float> em =
            officeTextWidth(look.fontName, look.bold != 0, look.italic != 0,
                            std::u16string_view(text).substr(w.first, w.end - w.first));
        w.readerWidth = em ? *em * span.size : letters * pointsPerPixel;
        words.push_back(w);
        i = w.end;
    }
    return words;
}

// The letter spacing (hundredths of a point) that makes the reader's words as wide as the
// page's: one figure for the whole span, so its text keeps an even look; zero when too small to
// matter or measured over too few letters (a box is whole pixels).
int32_t letterSpacing(const std::vector<Word>& words, float size)
{
    double difference = 0;
    size_t letters = 0;
    for (const Word& w : words) {
        difference += w.pageWidth - w.readerWidth;
        letters += w.end - w.first;
    }
    if (letters < kLeastLetters) return 0;
    const auto spacing = static_cast<int32_t>(
        std::lround(std::clamp(difference / static_cast<double>(letters),
                               -kMostTighteningEms * size, kMostLooseningEms * size) *
                    100));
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
        drift_ = 0;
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
        drift_ = 0; // a TAB lands on the page's place again
    }
    addTextPieces(span, look, attr, spaceEm, resolution);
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
    const double space = spaceEm * span.size;
    const int32_t spacing = gapSpacing(gap - drift_, 1, space);
    line.addPiece(u" ", attr, -1, spacing);
    drift_ += space + spacing / 100.0 - gap;
    return true;
}

void TextFlowBuilder::addTextPieces(const TextSpan& span, const CTextAttrInfo& look, int32_t attr,
                                    std::optional<float> spaceEm, float resolution)
{
    CLineInfo& line = *frame_.currentLine;
    const int32_t left = pixelsToTwipsTruncated(span.rect.left, resolution);
    const std::u16string& text = span.text;
    // Right-to-left runs are stored in reading order, and without a box for every character,
    // each to the right of the one before, the gaps are unknown (recognised text has one box
    // for a word). The letters after the first of a ligature have an empty box where it ends.
    bool measured = spaceEm && !span.rtl && span.charBoxes.size() == text.size();
    for (size_t i = 0; measured && i < text.size(); ++i) {
        const PixelRect& box = span.charBoxes[i];
        if (i == 0) {
            measured = box.right > box.left || text[i] == u' ';
            continue;
        }
        const PixelRect& before = span.charBoxes[i - 1];
        const bool ligature = box.left == box.right && box.left == before.right;
        const bool afterLigature = before.left == before.right && box.left >= before.left;
        measured = ligature || ((box.right > box.left || text[i] == u' ') &&
                                (box.left > before.left || afterLigature));
    }
    if (!measured) {
        line.addPiece(text, attr, left);
        drift_ = 0;
        return;
    }
    const double pointsPerPixel = kPointsPerInch / resolution;
    const double space = *spaceEm * span.size;
    const std::vector<Word> words = wordsOf(span, look, pointsPerPixel);
    const int32_t letters = letterSpacing(words, span.size);
    // Each word gap takes up what the reader's words before it set off from the page's.
    size_t pieceStart = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        drift_ += word.readerWidth + letters / 100.0 * static_cast<double>(word.end - word.first) -
                  word.pageWidth;
        if (w + 1 == words.size()) break; // spaces at the end stand before nothing
        const size_t next = words[w + 1].first;
        const auto spaces = static_cast<double>(next - word.end);
        const double gap =
            (span.charBoxes[next].left - span.charBoxes[word.end - 1].right) * pointsPerPixel;
        int32_t spacing = gapSpacing(gap - drift_, spaces, space);
        if (std::abs(spacing) < kLeastSpacing && letters == 0) {
            spacing = 0; // the reader's own spaces will do
        } else {
            line.addPiece(text.substr(pieceStart, word.end - pieceStart), attr,
                          pieceStart ? -1 : left, letters);
            line.addPiece(text.substr(word.end, next - word.end), attr, -1, spacing);
            pieceStart = next;
        }
        drift_ += spaces * (space + spacing / 100.0) - gap;
    }
    line.addPiece(text.substr(pieceStart), attr, pieceStart ? -1 : left, letters);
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
