/*
 * Builder methods for one element of an XML part. Each call appends an owned attribute or child,
 * or sets the element's character content, and returns the element (or the new child) so that
 * calls chain. Attribute values are handed to CBrXmlAttNode as text, as a number, or as a number
 * with a base. Character content is escaped here, when it is set.
 */
#include "office/xml/CBrXmlElement.h"

#include "office/xml/XmlNamespaces.h"
#include "office/xml/XmlText.h"

namespace veldar {

namespace {

// Number base given to colour attributes; AttColor hands the RGB value to the attribute as a
// number in this base.
constexpr int kColorBase = 16;

} // namespace

CBrXmlElement::CBrXmlElement(std::string name, bool empty, CBrXmlElement* parent)
    : name_(std::move(name)), parent_(parent), empty_(empty)
{
}

CBrXmlElement* CBrXmlElement::AddChild(std::string_view name, bool empty)
{
    children_.push_back(std::make_unique<CBrXmlElement>(std::string(name), empty, this));
    // Set here and never cleared, so the element still counts as having had children after a flush
    // has deleted them and emptied children_.
    hadChildren_ = true;
    return children_.back().get();
}

CBrXmlAttNode& CBrXmlElement::AddAttribute(std::string_view name)
{
    attributes_.push_back(std::make_unique<CBrXmlAttNode>(std::string(name)));
    return *attributes_.back();
}

CBrXmlElement* CBrXmlElement::Att(std::string_view name, QStringView text)
{
    AddAttribute(name).SetText(text);
    return this;
}

CBrXmlElement* CBrXmlElement::Att(std::string_view name, const char* utf8)
{
    AddAttribute(name).SetText(std::string_view(utf8));
    return this;
}

CBrXmlElement* CBrXmlElement::Att(std::string_view name, const std::string& utf8)
{
    AddAttribute(name).SetText(std::string_view(utf8));
    return this;
}

CBrXmlElement* CBrXmlElement::Att(std::string_view name, int value)
{
    // Widened to long long so that both integer overloads reach SetNumber through one path.
    return Att(name, static_cast<long long>(value));
}

CBrXmlElement* CBrXmlElement::Att(std::string_view name, long long value)
{
    AddAttribute(name).SetNumber(value);
    return this;
}

CBrXmlElement* CBrXmlElement::AttColor(std::string_view name, uint32_t rgb)
{
    CBrXmlAttNode& att = AddAttribute(name);
    att.numberBase = kColorBase;
    // The mask drops the top byte, so 0xFF336699 is written as the digits of 0x336699.
    att.SetNumber(rgb & 0xFFFFFF);
    return this;
}

CBrXmlElement* CBrXmlElement::AddNamespace(std::string_view attributeName, int kind)
{
    // A prefix that the table does not know gives an empty view, and the attribute is still added
    // with that empty value.
    AddAttribute(attributeName).SetText(namespaceUri(attributeName, kind));
    return this;
}

CBrXmlElement* CBrXmlElement::SetText(QStringView text)
{
    // emplace() replaces any earlier content with an empty string before escaping, so SetText
    // overwrites rather than appends.
    text_.emplace();
    appendXmlEscaped(*text_, text);
    return this;
}

CBrXmlElement* CBrXmlElement::SetText(const char* utf8)
{
    text_.emplace();
    appendXmlEscaped(*text_, std::string_view(utf8));
    return this;
}

CBrXmlElement* CBrXmlElement::SetText(long long value)
{
    // Digits and a minus sign need no escaping, so the number's text is stored directly.
    text_ = std::to_string(value);
    return this;
}

CBrXmlElement* CBrXmlElement::AppendText(QStringView text)
{
    // Starts the content when none was set yet, so a first AppendText acts like SetText.
    if (!text_) text_.emplace();
    appendXmlEscaped(*text_, text);
    return this;
}

} // namespace veldar
