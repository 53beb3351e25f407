/*
 * Builds a span's text attribute, giving its PDF family the name Office readers know and packing
 * its three colour channels into one model colour.
 */
#include "layoutmodel/flow/SpanAttributes.h"

#include "layoutmodel/flow/OfficeFontNames.h"

namespace veldar {

CTextAttrInfo textAttrOf(const TextSpan& span)
{
    CTextAttrInfo attr;
    attr.fontName = officeFontFamily(span.fontName);
    attr.size = span.size;
    attr.color = packModelColor(span.red, span.green, span.blue);
    attr.bold = span.bold;
    attr.italic = span.italic;
    attr.underline = span.underline;
    attr.rtl = span.rtl;
    return attr;
}

} // namespace veldar
