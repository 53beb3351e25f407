/*
 * Writes the look of one font as child elements, both for the fonts of the styles part and for the
 * run properties of shared strings, which differ in element names and order; firstFontName gives
 * the name used where a font has none.
 */
#include "office/xlsx/XlsxFontElements.h"

#include "layoutmodel/CTextAttrInfo.h"
#include "office/xlsx/XlsxValues.h"
#include "office/xml/CBrXmlElement.h"

namespace veldar {

void addFontElements(CBrXmlElement* parent, const CTextAttrInfo& font, FontElements kind,
                     const QString& fallbackName)
{
    if (font.bold) parent->AddLeaf("b");
    if (font.italic) parent->AddLeaf("i");
    if (font.underline) parent->AddLeaf("u");
    // Runs never get strike, even when the font has it.
    if (kind == FontElements::Font && font.strike) parent->AddLeaf("strike");
    parent->AddLeaf("sz")->Att("val", xlsxFixed(font.size));
    const QString& name = font.fontName.isEmpty() ? fallbackName : font.fontName;
    const std::string color = xlsxOpaqueColor(redFirst(font.color));
    if (kind == FontElements::Font) {
        parent->AddLeaf("name")->Att("val", name);
        parent->AddLeaf("color")->Att("rgb", color);
    } else {
        parent->AddLeaf("color")->Att("rgb", color);
        parent->AddLeaf("rFont")->Att("val", name);
    }
}

QString firstFontName(const std::vector<CTextAttrInfo>& fonts)
{
    for (const CTextAttrInfo& font : fonts)
        if (!font.fontName.isEmpty()) return font.fontName;
    return {};
}

} // namespace veldar
