/*
 * Helpers on page records: rectangle unions, re-bounding a line from its spans, Wingdings bullet
 * detection and packing float channels into ARGB words.
 */
#include "common/PageRecords.h"

#include <algorithm>

namespace veldar {

bool isWingdingsBullet(const TextSpan& span)
{
    constexpr char16_t kBullets[] = {131, 132};
    // A span qualifies only when all three hold: the font name contains "Wingdings", the text is
    // exactly one UTF-16 unit, and that unit is one of the two codes.
    return span.fontName.find("Wingdings") != std::string::npos && span.text.size() == 1 &&
           (span.text[0] == kBullets[0] || span.text[0] == kBullets[1]);
}

PixelRect unite(const PixelRect& a, const PixelRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void TextLine::rebound()
{
    // A line with no spans keeps the rect it had instead of collapsing to the origin.
    if (spans.empty()) return;
    rect = spans.front().rect;
    for (const TextSpan& s : spans)
        rect = unite(rect, s.rect);
}

uint8_t channelByte(float c)
{
    // Clamping first keeps out-of-range channels at 0 or 255; the added 0.5 then rounds, so 0.5
    // gives 128.
    return static_cast<uint8_t>(static_cast<int>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f));
}

uint32_t packArgb(float r, float g, float b, float a)
{
    return (uint32_t(channelByte(a)) << 24) | (uint32_t(channelByte(r)) << 16) |
           (uint32_t(channelByte(g)) << 8) | channelByte(b);
}

} // namespace veldar
