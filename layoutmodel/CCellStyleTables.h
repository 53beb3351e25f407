#pragma once

#include "layoutmodel/CTextAttrInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace veldar {

/// SpreadsheetML pattern types, in their order.
enum CFillPattern : int32_t
{
    PatternNone = 0,
    PatternSolid = 1,
    PatternGray125 = 17,
};

struct CFillInfo
{
    int32_t color = 0; ///< 0xAARRGGBB as the engine measured it
    int32_t pattern = PatternNone;
    bool operator==(const CFillInfo&) const = default;
};

/// Border styles of `CBorderInfo`.
enum CBorderStyle : int32_t
{
    BorderNone = 0,
    BorderThin = 1,
    BorderThick = 5,
};

/// The four edges of a cell; colours are 0xAARRGGBB as the engine measured them.
struct CBorderInfo
{
    int32_t leftColor = 0, leftStyle = BorderNone;
    int32_t topColor = 0, topStyle = BorderNone;
    int32_t rightColor = 0, rightStyle = BorderNone;
    int32_t bottomColor = 0, bottomStyle = BorderNone;
    bool operator==(const CBorderInfo&) const = default;
};

/// Cell alignment codes.
enum CCellHAlign : int16_t
{
    HAlignGeneral = 0,
    HAlignLeft = 1,
    HAlignCenter = 2,
    HAlignRight = 3,
    HAlignFill = 4,
    HAlignCenterContinuous = 6,
};
enum CCellVAlign : int16_t
{
    VAlignTop = 0,
    VAlignCenter = 1,
    VAlignBottom = 2
};

struct CCellStyle
{
    int16_t fontIdx = 0;
    int32_t fillIdx = 0;
    int32_t borderIdx = 0;
    uint8_t applyFill = 0;   ///< set when fillIdx > 0
    uint8_t applyBorder = 0; ///< set when borderIdx > 0
    uint8_t applyAlignment = 1;
    uint8_t wrapText = 0;
    int16_t hAlign = HAlignGeneral;
    int16_t vAlign = VAlignCenter;
    int32_t indent = 0;      ///< points
    int32_t extra = 0;       ///< Word: line height of the cell paragraph in points, 0 = auto
    int32_t spaceBefore = 0; ///< Word: twips above the cell's text (its gap from the top)
    int32_t spaceAfter = 0;  ///< Word: twips below the cell's text (its gap from the bottom)
    int32_t numFmtId = 0;    ///< worksheets: number format, 0 = General
    bool operator==(const CCellStyle&) const = default;
};

/// Rich text of one cell: runs with their own font and text.
struct CSharedString
{
    std::vector<CFontInfo> runs;
    std::vector<std::u16string> texts; ///< one per run
    bool operator==(const CSharedString&) const = default;
    bool empty() const;
};

/// The de-duplicated font, fill, border, cell-style and string tables of a table or workbook.
/// Indices stay valid for the tables' life.
class CCellStyleTables
{
public:
    /// Starts with the font "Calibri" 10 pt, the fills none and gray125, the all-none border
    /// and the cell style {font 0, fill 0, border 0, general, centre} at index 0.
    CCellStyleTables();

    int AddFont(const CFontInfo& font);
    int AddFill(int32_t color, int32_t pattern);
    int AddBorder(const CBorderInfo& border);
    int AddCellStyle(int fontIdx, int fillIdx, int borderIdx, int hAlign, int vAlign, int wrap,
                     int indent, int spaceBefore = 0, int spaceAfter = 0, int numFmtId = 0);
    /// The id of a number format with this code ("#,##0.00"): custom formats are numbered
    /// from kFirstCustomNumberFormat in the order they are added.
    int AddNumberFormat(const std::string& code);
    /// -1 for a string without text.
    int AddSharedString(const CSharedString& text);

    std::vector<CFontInfo> fonts;
    std::vector<CFillInfo> fills;
    std::vector<CBorderInfo> borders;
    std::vector<CCellStyle> cellStyles;
    std::vector<CSharedString> sharedStrings;
    std::vector<std::string> numberFormats; ///< codes of the custom formats, in id order

    /// Ids below this one are the reader's built-in formats.
    static constexpr int kFirstCustomNumberFormat = 164;
};

} // namespace veldar
