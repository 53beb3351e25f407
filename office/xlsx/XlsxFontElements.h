#pragma once

#include <QString>

#include <vector>

namespace veldar {

class CBrXmlElement;
struct CTextAttrInfo;

/// The children that give a font of the styles part or a rich-text run its look.
enum class FontElements
{
    Font, ///< b, i, u, strike, sz, name, color
    Run,  ///< b, i, u, sz, color, rFont
};

/// Appends the elements of `font` to `parent` in the order of `kind`; an empty font name is
/// written as `fallbackName`.
void addFontElements(CBrXmlElement* parent, const CTextAttrInfo& font, FontElements kind,
                     const QString& fallbackName);

/// The first non-empty font name of `fonts` (readers need a name for every font).
QString firstFontName(const std::vector<CTextAttrInfo>& fonts);

} // namespace veldar
