#pragma once

#include "layoutmodel/CParaAtt.h"
#include "layoutmodel/CTextAttrInfo.h"

#include <vector>

namespace veldar {

class COOXPackage;
class CBrXmlElement;

/// Adds "word/styles.xml": the defaults, the four built-in styles, one paragraph style
/// "Para<i>" per paragraph attribute and one character style "Character<j>" per text
/// attribute. False when the part cannot be written.
bool writeDocxStyles(COOXPackage& package, const std::vector<CParaAtt>& paraAtts,
                     const std::vector<CTextAttrInfo>& textAttrs);

/// Appends a "w:pPr" for `att` to a style (exposed for tests of single attributes).
void writeDocxParagraphProperties(CBrXmlElement* style, const CParaAtt& att);

/// Sizes equal to this are the document default and are not written.
inline constexpr float kDefaultRunSize = 10.0f; // points

/// A font size in the nearest whole half-points: a PDF's 9.96-point text (TeX's "10 pt") must
/// come out at 10 points, not shrink to 9.5 and run short of its line.
inline int halfPoints(float size)
{
    return static_cast<int>(size * 2 + 0.5f);
}

} // namespace veldar
