/*
 * Builds the de-duplicated style tables that cells refer to by index: each Add method returns the
 * index of an equal record found by addUnique and appends only when there is none. The constructor
 * seeds index 0 of every table, plus fill 1, so a style of all zeros refers to those defaults.
 */
#include "layoutmodel/CCellStyleTables.h"

#include "layoutmodel/AddUnique.h"

#include <algorithm>

namespace veldar {

bool CSharedString::empty() const
{
    return std::all_of(texts.begin(), texts.end(), [](const auto& t) { return t.empty(); });
}

CCellStyleTables::CCellStyleTables()
{
    CFontInfo calibri;
    calibri.fontName = QStringLiteral("Calibri");
    calibri.size = 10.0f;
    fonts.push_back(calibri);
    fills.push_back({0, PatternNone});
    fills.push_back({0, PatternGray125});
    borders.push_back(CBorderInfo{});
    cellStyles.push_back(CCellStyle{});
}

int CCellStyleTables::AddFont(const CFontInfo& font)
{
    return addUnique(fonts, font);
}

int CCellStyleTables::AddFill(int32_t color, int32_t pattern)
{
    return addUnique(fills, CFillInfo{color, pattern});
}

int CCellStyleTables::AddBorder(const CBorderInfo& border)
{
    return addUnique(borders, border);
}

int CCellStyleTables::AddCellStyle(int fontIdx, int fillIdx, int borderIdx, int hAlign, int vAlign,
                                   int wrap, int indent, int spaceBefore, int spaceAfter,
                                   int numFmtId)
{
    CCellStyle style;
    style.fontIdx = static_cast<int16_t>(fontIdx);
    style.fillIdx = fillIdx;
    style.borderIdx = borderIdx;
    // Any fill index above 0 sets the flag, the seeded gray125 at index 1 included.
    style.applyFill = fillIdx > 0;
    style.applyBorder = borderIdx > 0;
    style.wrapText = static_cast<uint8_t>(wrap);
    style.hAlign = static_cast<int16_t>(hAlign);
    style.vAlign = static_cast<int16_t>(vAlign);
    style.indent = indent;
    style.spaceBefore = spaceBefore;
    style.spaceAfter = spaceAfter;
    style.numFmtId = numFmtId;
    return addUnique(cellStyles, style);
}

int CCellStyleTables::AddNumberFormat(const std::string& code)
{
    // The first new code gets 164 and the next 165; adding the first code again returns 164,
    // because its table position is found.
    return kFirstCustomNumberFormat + addUnique(numberFormats, code);
}

int CCellStyleTables::AddSharedString(const CSharedString& text)
{
    // A string with no texts, or with only empty ones, gets -1 and nothing is stored, which is the
    // cell's marker for no string.
    if (text.empty()) return -1;
    return addUnique(sharedStrings, text);
}

} // namespace veldar
