#pragma once

#include "layoutmodel/CTextAttrInfo.h"

namespace veldar {

class CBrXmlElement;

/// Appends the "w:rPr" of a text run that uses the character style "Character<index>":
/// the colour (always) and, unless it is the default 10 points, the size. `attr` is the
/// style's attribute, or null when the index is unknown (only the style is written).
void writeRunStyle(CBrXmlElement* run, int index, const CTextAttrInfo* attr);

} // namespace veldar
