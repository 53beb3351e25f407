/*
 * Escapes text for XML and produces UTF-8. UTF-16 input is walked one code unit at a time, and
 * surrogate pairs are joined into code points. Each code point then becomes an entity, is dropped
 * when XML 1.0 forbids it, or is encoded to UTF-8 by hand. UTF-8 input is first converted to a
 * QString, so both overloads share one path.
 */
#include "office/xml/XmlText.h"

#include <QString>

namespace veldar {

namespace {

bool allowedInXml(char32_t c)
{
    // Below 0x20 only tab, line feed and carriage return pass; from 0x20 up, DEL and the C1
    // controls are kept.
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF;
}

// Encodes one code point. A lone surrogate never gets here, because allowedInXml rejects it.
// Example: U+20AC is below 0x10000 and gives 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendCharacter(std::string& out, char32_t c)
{
    switch (c) {
    // The quotation mark is escaped but the apostrophe is not, so the output suits values
    // delimited by double quotes.
    case '"':
        out += "&quot;";
        return;
    case '&':
        out += "&amp;";
        return;
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    default:
        if (allowedInXml(c)) appendUtf8(out, c);
    }
}

} // namespace

void appendXmlEscaped(std::string& out, QStringView text)
{
    const qsizetype n = text.size();
    out.reserve(out.size() + static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        // A NUL ends the whole text, not just that character: everything after it is lost.
        if (c == 0) return;
        // A high surrogate followed by a low one becomes one code point (D83D DE00 gives U+1F600).
        // An unpaired surrogate keeps its surrogate value and is then dropped.
        if (QChar::isHighSurrogate(c) && i + 1 < n &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[i + 1].unicode());
            ++i;
        }
        appendCharacter(out, c);
    }
}

void appendXmlEscaped(std::string& out, std::string_view utf8)
{
    appendXmlEscaped(out, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace veldar
