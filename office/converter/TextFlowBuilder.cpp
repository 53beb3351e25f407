#include "office/converter/TextFlowBuilder.h"

#include "common/Units.h"

#include "office/converter/SpanAttributes.h"
#include "office/model/COOXDocument.h"
#include "office/model/CTextAttrInfo.h"

#include <algorithm>
#include <cstring>

namespace veldar {

namespace {

using units::kPointsPerInch;
using units::kTwipsPerInch;
// How far a line may run on past the right edge of its page or box (twips). A line set in a
// reader's font comes out a little wider than in the PDF; wrapped, it would push every line
// below it down, so it runs on instead.
constexpr int kLineOverrun = 2880;

using units::pixelsToTwipsTruncated;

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
    paraRtl_ = false;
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
        if (newParagraph_) paraRtl_ = lines[ref.textIndex].rtl;
        const auto& spans = lines[ref.textIndex].spans;
        for (size_t j = 0; j < spans.size(); ++j)
            if (!isWingdingsBullet(spans[j])) addRun(spans[j], resolution, j == 0);
    }
    if (seenText) endLine();
}

bool TextFlowBuilder::addRun(const TextSpan& span, float resolution, bool firstRunOfLine)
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

    const int attr = document_.AddTextAttr(textAttrOf(span));
    if (bottom > paraBottom_) paraBottom_ = std::max(bottom, cursorY_);
    if (top < paraTop_) paraTop_ = std::max(top, cursorY_);

    // Distances along the reading direction: from the frame's left edge, or in a right-to-left
    // paragraph (whose spans come in reading order) from its right edge, where its tabs start.
    const float frameRight = static_cast<float>(frame_.rect.width() * resolution / kTwipsPerInch);
    const float start = paraRtl_ ? frameRight - span.rect.right : span.rect.left;
    const float end = paraRtl_ ? frameRight - span.rect.left : span.rect.right;
    if (start > lastRunEndX_) {
        const double tabWidth = resolution * kPointsPerTab / kPointsPerInch; // pixels
        // A TAB moves on to the next stop of the tab grid, not by a fixed width: counted from
        // the stop before the last run's end to the stop before this span, the text lands on
        // its own stop instead of falling short by up to a stop at every gap of the line.
        const auto stop = [tabWidth](double x) { return static_cast<long long>(x / tabWidth); };
        const auto tabs = static_cast<size_t>(stop(start) - stop(lastRunEndX_));
        frame_.currentLine->addPiece(std::u16string(tabs, u'\t'),
                                     firstRunOfLine ? defaultAttr_ : attr);
    }
    frame_.currentLine->addPiece(span.text, attr,
                                 pixelsToTwipsTruncated(span.rect.left, resolution));
    lastRunEndX_ = end;
    return true;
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
        if (paraRtl_) {
            // Its tabs count from the right edge, so the text starts there; in a right-to-left
            // paragraph right-aligned reads as "start" and is written as such.
            att.flags |= CParaAtt::FlagRightToLeft;
            att.align = static_cast<uint8_t>((att.align & ~CParaAtt::AlignMask) |
                                             CParaAtt::AlignRight);
        }
        frame_.currentLine->paraAtt = document_.AddParaAtt(att);
        frame_.closeCurrentLine();
    }
    frame_.currentLine.reset();
    paraRtl_ = false;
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
