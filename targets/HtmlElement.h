#pragma once

#include <QByteArray>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace veldar {

/// One element of an HTML page and everything inside it, kept in the order it was added, and
/// its serialisation: UTF-8 without declaration, CR LF line ends, one tab per level, "/>"
/// closing an element without content, each text on its own line one level deeper.
///
/// Every value is escaped on output, text and attributes alike, so nothing a PDF carries can
/// open or close markup. Texts are UTF-8.
class HtmlElement
{
public:
    explicit HtmlElement(std::string name);

    /// Appends an attribute (attributes keep the order they were set in).
    HtmlElement& attribute(std::string name, std::string value);
    /// Appends a child element and returns it; it lives as long as this element.
    HtmlElement& child(std::string name);
    /// Appends a text line.
    HtmlElement& text(std::string utf8);

    /// The element, as the root at level 0.
    QByteArray serialise() const;

    /// "&", "<", ">", the double quote and the apostrophe as character references. Every "&"
    /// is escaped, one starting a reference included: span text "&#169;" stays those six
    /// characters on the page.
    static std::string escape(std::string_view text);

private:
    void write(QByteArray& out, int level) const;

    std::string name_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::vector<std::variant<std::string, std::unique_ptr<HtmlElement>>> content_;
};

} // namespace veldar
