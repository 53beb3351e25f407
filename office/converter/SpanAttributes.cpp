/*
 * Copies a span's font name (read as Latin-1), size, packed RGB colour and bold, italic and
 * underline flags into a model text attribute.
 */
#include "SpanAttributes.h"

namespace veldar {

CTextAttrInfo textAttrOf(const TextSpan& span)
{
    CTextAttrInfo attr;
    attr.fontName =
        QString::fromLatin1(span.fontName.data(), static_cast<qsizetype>(span.fontName.size()));
    attr.size = span.size;
    attr.color = packModelColor(span.red, span.green, span.blue);
    attr.bold = span.bold;
    attr.italic = span.italic;
    attr.underline = span.underline;
    return attr;
}

} // namespace veldar
