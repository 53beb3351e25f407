#pragma once

#include <array>
#include <cstdint>

namespace veldar {

/// Paragraph border and shading. The converter never sets them; the Word writer reads the
/// flags and the shading colour.
struct CParaAttBorder
{
    uint8_t flags = 0;               ///< bit 0 top, 1 left, 2 bottom, 3 right
    std::array<int32_t, 4> widths{}; ///< eighths of a point, same order
    int32_t shadingPattern = 0;
    int32_t shadingColor = -1; ///< 0x00BBGGRR; -1 = no shading
    int32_t background = 0xFFFFFF;

    bool operator==(const CParaAttBorder&) const = default;
};

/// How a paragraph's lines are set, whatever a format calls it.
enum class ParaAlignment
{
    Left,
    Right,
    Center,
    Justify,
    Distribute,
};

/// The look of a paragraph. Documents keep these in a de-duplicated table; two records are
/// the same attribute only when every field is equal.
struct CParaAtt
{
    static constexpr int kMaxTabs = 10;

    // `align` bits 0–3: alignment codes.
    static constexpr uint8_t AlignLeft = 0;
    static constexpr uint8_t AlignRight = 1;
    static constexpr uint8_t AlignCenter = 2;
    static constexpr uint8_t AlignJustifyFirst = 3;    ///< codes 3–5 justify
    static constexpr uint8_t AlignDistributeFirst = 6; ///< codes 6–7 distribute
    static constexpr uint8_t AlignUnknownFirst = 8;    ///< from here on: left
    static constexpr uint8_t AlignMask = 0x0F;
    static constexpr uint8_t AlignWrap = 0x80; ///< when clear, Word gets wordWrap false

    // `lineRule` values.
    static constexpr uint8_t LineSingle = 1;
    static constexpr uint8_t LineExact = 2;
    static constexpr uint8_t LineAtLeast = 3;

    // `vAlign` value that is not written.
    static constexpr uint8_t VAlignAuto = 1;

    // `flags` bits.
    static constexpr uint16_t FlagWidowControl = 1 << 1;
    static constexpr uint16_t FlagKeepNext = 1 << 2;
    static constexpr uint16_t FlagKeepLines = 1 << 3;
    static constexpr uint16_t FlagPageBreakBefore = 1 << 4;
    static constexpr uint16_t FlagRightToLeft = 1 << 11;

    uint8_t align = 0x40;
    uint8_t vAlign = VAlignAuto;
    int32_t firstIndent = 0; ///< twips; negative = hanging indent of that size
    int32_t leftIndent = 0;  ///< twips
    int32_t rightIndent = 0; ///< twips
    uint8_t lineRule = LineSingle;
    double lineHeight = 150.0;              ///< twips, read for exact and at-least rules
    int32_t spaceBefore = 0;                ///< twips
    int32_t spaceAfter = 0;                 ///< twips
    std::array<int32_t, kMaxTabs> tabPos{}; ///< twips; the list ends at the first 0
    std::array<uint8_t, kMaxTabs> tabAlign{};
    int32_t defaultTab = 24; ///< twips
    CParaAttBorder border;
    uint16_t flags = 0;

    bool operator==(const CParaAtt&) const = default;

    /// The alignment code of `align`; left and right swap in a right-to-left paragraph.
    ParaAlignment alignment() const
    {
        const int code = align & AlignMask;
        const bool rtl = flags & FlagRightToLeft;
        if (code == AlignLeft) return rtl ? ParaAlignment::Right : ParaAlignment::Left;
        if (code == AlignRight) return rtl ? ParaAlignment::Left : ParaAlignment::Right;
        if (code == AlignCenter) return ParaAlignment::Center;
        if (code >= AlignJustifyFirst && code < AlignDistributeFirst) return ParaAlignment::Justify;
        if (code >= AlignDistributeFirst && code < AlignUnknownFirst)
            return ParaAlignment::Distribute;
        return ParaAlignment::Left;
    }

    /// A paragraph of exactly `height` twips, without space around it.
    static CParaAtt exactHeight(double height)
    {
        CParaAtt a;
        a.lineRule = LineExact;
        a.lineHeight = height;
        return a;
    }
};

} // namespace veldar
