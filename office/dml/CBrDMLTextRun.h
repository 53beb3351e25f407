#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veldar {

class CBrXmlElement;
struct CTextAttrInfo;

/// The character properties of a DrawingML run ("a:rPr"), of a paragraph's end mark
/// ("a:endParaRPr") or of a level's default ("a:defRPr").
struct CBrDMLTextRunPro
{
    std::string lang; ///< empty = not written
    int size = 0;     ///< hundredths of a point; 0 = not written
    std::optional<bool> bold, italic;
    bool underline = false;
    int kern = -1;   ///< hundredths of a point from which text is kerned; -1 = not written
    int spacing = 0; ///< hundredths of a point added after each character ("spc"); 0 = none
    std::optional<uint32_t> color; ///< 0xRRGGBB
    std::string schemeColor;       ///< used when `color` is unset; empty = no fill written
    QString latin, eastAsian, complexScript; ///< type faces; empty = not written

    /// The properties of a run of the layout model: size, styles, colour and the font name
    /// for all three scripts.
    static CBrDMLTextRunPro fromTextAttr(const CTextAttrInfo& attr);

    CBrXmlElement* write(CBrXmlElement* parent, std::string_view name = "a:rPr") const;
};

/// A run of text. Line feeds in the text become line breaks ("a:br").
struct CBrDMLTextRun
{
    CBrDMLTextRunPro pro;
    std::u16string text;

    void write(CBrXmlElement* paragraph) const;
};

/// A text field: the slide number or a date that the reader fills in.
struct CBrDMLField
{
    std::string id;   ///< "{GUID}"
    std::string type; ///< "slidenum", "datetimeFigureOut" …
    CBrDMLTextRunPro pro;
    std::u16string text; ///< what shows until the reader updates it

    void write(CBrXmlElement* paragraph) const;
};

/// DrawingML font sizes run from 1 to 4000 points; a size outside makes the whole part
/// unreadable, so it is clamped.
int drawingMLFontSize(float points);

} // namespace veldar
