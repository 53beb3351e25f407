/*
 * Keeps an attribute's value as escaped UTF-8 text. The Set methods replace any earlier value,
 * while the Append methods extend it, so a compound value can be built in pieces. Numbers follow
 * numberBase as it is when each one is added.
 */
#include "office/xml/CBrXmlAttNode.h"

#include "office/xml/XmlText.h"

#include <cstdio>

namespace veldar {

namespace {

constexpr int kColorBase = 16;

void appendNumber(std::string& out, long long value, int base)
{
    char digits[32];
    if (base == kColorBase)
        std::snprintf(digits, sizeof digits, "%06llX", static_cast<unsigned long long>(value));
    else
        std::snprintf(digits, sizeof digits, "%lld", value);
    out += digits;
}

} // namespace

std::string& CBrXmlAttNode::valueText()
{
    // Appending to a value that was never set starts from empty text rather than failing.
    if (!value_) value_.emplace();
    return *value_;
}

void CBrXmlAttNode::SetText(QStringView text)
{
    value_.emplace();
    appendXmlEscaped(*value_, text);
}

void CBrXmlAttNode::SetText(std::string_view utf8)
{
    value_.emplace();
    appendXmlEscaped(*value_, utf8);
}

void CBrXmlAttNode::SetNumber(long long value)
{
    value_.emplace();
    appendNumber(*value_, value, numberBase);
}

void CBrXmlAttNode::AppendText(std::string_view utf8)
{
    appendXmlEscaped(valueText(), utf8);
}

void CBrXmlAttNode::AppendNumber(long long value)
{
    appendNumber(valueText(), value, numberBase);
}

void CBrXmlAttNode::AppendSeparator(char separator)
{
    valueText() += separator;
}

} // namespace veldar
