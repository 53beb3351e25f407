/*
 * Builds an HTML tree in memory and writes it out recursively. Attributes, child elements and text
 * lines are appended in call order, and children are owned through unique_ptr inside the content
 * list. serialise starts write at level 0. write emits the opening tag with escaped attribute
 * values, then each content item in order: text is escaped and indented one level deeper, and
 * child elements recurse at level + 1. It ends with the closing tag at the element's own indent.
 */
#include "targets/HtmlElement.h"

namespace veldar {

namespace {

constexpr char kLineEnd[] = "\r\n";

void indent(QByteArray& out, int level)
{
    // Appends one tab per level, so the root at level 0 gets no indent.
    out.append(QByteArray(level, '\t'));
}

void append(QByteArray& out, const std::string& s)
{
    // Copies exactly s.size() bytes, so a zero byte inside the string does not end the copy.
    out.append(s.data(), static_cast<int>(s.size()));
}

} // namespace

HtmlElement::HtmlElement(std::string name) : name_(std::move(name)) {}

HtmlElement& HtmlElement::attribute(std::string name, std::string value)
{
    attributes_.emplace_back(std::move(name), std::move(value));
    return *this;
}

HtmlElement& HtmlElement::child(std::string name)
{
    auto element = std::make_unique<HtmlElement>(std::move(name));
    // The reference is taken before the pointer moves into content_. When the vector reallocates
    // it moves only the pointer, so the child element stays where it is and the returned reference
    // stays valid.
    HtmlElement& added = *element;
    content_.emplace_back(std::move(element));
    return added;
}

HtmlElement& HtmlElement::text(std::string utf8)
{
    content_.emplace_back(std::move(utf8));
    return *this;
}

std::string HtmlElement::escape(std::string_view text)
{
    std::string out;
    // Reserve is only a lower bound, because each escaped character grows into several bytes.
    out.reserve(text.size());
    // Works byte by byte. Every byte of a multi-byte UTF-8 character is 0x80 or above and matches
    // no case, so it passes through unchanged. For example, "a<b" becomes "a&lt;b".
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray HtmlElement::serialise() const
{
    QByteArray out;
    write(out, 0);
    return out;
}

void HtmlElement::write(QByteArray& out, int level) const
{
    indent(out, level);
    out.append('<');
    append(out, name_);
    for (const auto& [name, value] : attributes_) {
        out.append(' ');
        append(out, name);
        out.append("=\"");
        append(out, escape(value));
        out.append('"');
    }
    // An element with no text and no children closes itself after its attributes, as in the head's
    // meta element.
    if (content_.empty()) {
        out.append("/>").append(kLineEnd);
        return;
    }
    out.append('>').append(kLineEnd);
    for (const auto& item : content_) {
        if (const auto* line = std::get_if<std::string>(&item)) {
            indent(out, level + 1);
            append(out, escape(*line));
            out.append(kLineEnd);
        } else {
            std::get<std::unique_ptr<HtmlElement>>(item)->write(out, level + 1);
        }
    }
    indent(out, level);
    out.append("</");
    append(out, name_);
    out.append('>').append(kLineEnd);
}

} // namespace veldar
