#include "engine/extract/UnderlineDetector.h"

#include "common/Units.h"

#include "engine/mupdf/MarkedDisplayList.h"
#include "engine/mupdf/PathElements.h"

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

// An underline is between 4 % and 10 % of the text size (plus 0.3 pt for hairlines).
constexpr float kMinUnderlineShare = 0.04f;
constexpr float kMaxUnderlineShare = 0.1f;
constexpr float kHairline = 0.3f;
// Text stands along all of an underline: a line that runs on bare for more than this many ems
// beside or between the spans over it is a rule (a table's cell border under a row), which the
// page must keep.
constexpr float kMostBareEms = 1.0f;
// A closed rectangle and a single segment, in the classic path element count.
constexpr int kRectangleElements = 13;
constexpr int kSegmentElements = 6;

using units::roundPixel;

// The span's extent without a leading or trailing space.
int spanLeft(const TextSpan& s)
{
    return s.text.size() > 1 && s.text.front() == u' ' ? s.charBoxes[1].left : s.rect.left;
}

int spanRight(const TextSpan& s)
{
    return s.text.size() > 1 && s.text.back() == u' ' ? s.charBoxes[s.text.size() - 2].right
                                                      : s.rect.right;
}

} // namespace

UnderlineDetector::UnderlineDetector(float dpi, float largestFontSize)
    : dpi_(dpi), largestFontSize_(largestFontSize)
{
}

std::vector<UnderlineDetector::Candidate>
UnderlineDetector::candidates(MarkedDisplayList& list) const
{
    std::vector<Candidate> out;
    const float maxHeight = largestFontSize_ * kMaxUnderlineShare + kHairline;
    const float scale = dpi_ / 72.0f;
    auto& items = list.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const DisplayItem& it = items[i];
        if ((it.mark != MarkNone && it.mark != MarkDrawing) || !it.isPath()) continue;
        const float height = it.bbox.y1 - it.bbox.y0;
        if (height > maxHeight) continue;
        const int wanted = it.kind == ItemKind::FillPath ? kRectangleElements : kSegmentElements;
        if (PathElements::read(list.context(), it.path).classicCount() != wanted) continue;
        Candidate c{static_cast<int>(i),
                    height,
                    {roundPixel(it.bbox.x0 * scale), roundPixel(it.bbox.y0 * scale),
                     roundPixel(it.bbox.x1 * scale), roundPixel(it.bbox.y1 * scale)},
                    {channelByte(it.rgb[0]), channelByte(it.rgb[1]), channelByte(it.rgb[2])}};
        out.push_back(c);
    }
    return out;
}

bool UnderlineDetector::underlines(const Candidate& c, const TextSpan& span) const
{
    if (c.heightPoints < span.size * kMinUnderlineShare ||
        c.heightPoints > span.size * kMaxUnderlineShare + kHairline)
        return false;
    if (c.rect.left > spanLeft(span) || c.rect.right < spanRight(span)) return false;
    if (c.rect.top > span.rect.bottom) return false;
    // Its middle must not be above the span's middle (doubled to stay in integers).
    if (c.rect.top + c.rect.bottom < span.rect.top + span.rect.bottom) return false;
    return c.rgb[0] == span.red && c.rgb[1] == span.green && c.rgb[2] == span.blue;
}

bool UnderlineDetector::coveredBy(const Candidate& c, std::vector<TextSpan*>& spans) const
{
    std::sort(spans.begin(), spans.end(),
              [](const TextSpan* a, const TextSpan* b) { return spanLeft(*a) < spanLeft(*b); });
    int reached = c.rect.left;
    for (const TextSpan* span : spans) {
        const auto tolerance = static_cast<int>(span->size * kMostBareEms * dpi_ / 72.0f);
        if (spanLeft(*span) - reached > tolerance) return false;
        reached = std::max(reached, spanRight(*span));
    }
    const auto tolerance = static_cast<int>(spans.back()->size * kMostBareEms * dpi_ / 72.0f);
    return c.rect.right - reached <= tolerance;
}

void UnderlineDetector::detect(MarkedDisplayList& list, std::vector<TextLine>& lines) const
{
    const std::vector<Candidate> found = candidates(list);
    std::vector<TextSpan*> over;
    for (const Candidate& c : found) {
        over.clear();
        for (TextLine& line : lines)
            for (TextSpan& span : line.spans)
                if (underlines(c, span)) over.push_back(&span);
        if (over.empty() || !coveredBy(c, over)) continue;
        for (TextSpan* span : over)
            span->underline = 1;
        list.items()[c.item].mark = MarkUnderline;
    }
}

} // namespace veldar
