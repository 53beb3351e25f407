#pragma once

#include <cstdint>
#include <string>

namespace veldar {

/// How one run of a book looks. Books keep these in a de-duplicated table; two records are
/// the same attribute only when every field is equal.
struct CEpubTextAttrInfo
{
    std::string fontName; ///< compared, never written: readers choose the fonts
    float size = 0;       ///< points
    int32_t color = 0;    ///< 0xRRGGBB
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t reserved = 0;
    uint8_t spare = 0;
    uint8_t underline = 0;

    bool operator==(const CEpubTextAttrInfo&) const = default;
};

} // namespace veldar
