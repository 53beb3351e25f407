#pragma once

#include <QStringView>

#include <string>
#include <string_view>

namespace veldar {

/// Appends `text` to `out` as UTF-8 ready for an XML part: quotation mark, ampersand,
/// less-than and greater-than become entities; a NUL ends the text; characters that XML 1.0
/// forbids (controls other than tab, line feed and carriage return, lone surrogates, U+FFFE,
/// U+FFFF) are dropped, because one of them makes readers refuse the whole part; a surrogate
/// pair becomes the one character it encodes.
void appendXmlEscaped(std::string& out, QStringView text);
/// The same for 8-bit text given as UTF-8.
void appendXmlEscaped(std::string& out, std::string_view utf8);

} // namespace veldar
