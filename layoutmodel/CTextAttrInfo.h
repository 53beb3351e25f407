#pragma once

#include <QString>

#include <cstdint>

namespace veldar {

/// The character look of a run of text. Documents keep these in a de-duplicated table and
/// runs refer to them by index; table cells use the same record as their font (`CFontInfo`).
struct CTextAttrInfo
{
    QString fontName;  ///< family as the PDF names it
    float size = 0;    ///< points
    int32_t color = 0; ///< 0x00BBGGRR, 0 = black
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t reserved = 0;
    uint8_t strike = 0;
    uint8_t underline = 0; ///< 1 = single underline
    uint8_t rtl = 0;       ///< 1 = the text runs right to left (stored in reading order)

    bool operator==(const CTextAttrInfo&) const = default;
};

using CFontInfo = CTextAttrInfo;

/// Packs colour channels the way the model stores colours: red in the low byte.
constexpr int32_t packModelColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<int32_t>(red | (green << 8) | (blue << 16));
}

/// A model colour (0x00BBGGRR) as the 0xRRGGBB number that XML writers print red first.
constexpr uint32_t redFirst(int32_t modelColor)
{
    const auto c = static_cast<uint32_t>(modelColor);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

} // namespace veldar
