#pragma once

#include "office/xml/CBrXmlAttNode.h"

#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldar {

class CBrXmlDocument;

/// One element of an XML part being built. Owns its attributes and children.
///
/// The builder calls return the element itself (or the new child) so that a part reads as a
/// sequence of nested calls. Children that CBrXmlDocument::flush() wrote are deleted: do not
/// keep pointers to them across a flush.
class CBrXmlElement
{
public:
    /// `empty`: written as an empty-element tag, whatever children or text it gets.
    CBrXmlElement(std::string name, bool empty, CBrXmlElement* parent);

    /// Appends a child element and returns it.
    CBrXmlElement* AddChild(std::string_view name, bool empty = false);
    /// Appends an empty-element child ("<name />") and returns it.
    CBrXmlElement* AddLeaf(std::string_view name) { return AddChild(name, true); }
    /// Appends an attribute without a value yet.
    CBrXmlAttNode& AddAttribute(std::string_view name);

    CBrXmlElement* Att(std::string_view name, QStringView text);
    CBrXmlElement* Att(std::string_view name, const char* utf8);
    CBrXmlElement* Att(std::string_view name, const std::string& utf8);
    CBrXmlElement* Att(std::string_view name, int value);
    CBrXmlElement* Att(std::string_view name, long long value);
    /// A colour 0xRRGGBB as six hexadecimal digits.
    CBrXmlElement* AttColor(std::string_view name, uint32_t rgb);
    /// An "xmlns" or "xmlns:prefix" attribute with the namespace the table gives it.
    CBrXmlElement* AddNamespace(std::string_view attributeName, int kind = -1);

    /// Sets the character content (written only when the element has no children).
    CBrXmlElement* SetText(QStringView text);
    CBrXmlElement* SetText(const char* utf8);
    CBrXmlElement* SetText(long long value);
    /// Appends to the character content.
    CBrXmlElement* AppendText(QStringView text);

    const std::string& name() const { return name_; }
    CBrXmlElement* parent() const { return parent_; }
    bool isEmptyTag() const { return empty_; }
    const std::vector<std::unique_ptr<CBrXmlAttNode>>& attributes() const { return attributes_; }
    const std::vector<std::unique_ptr<CBrXmlElement>>& children() const { return children_; }
    const std::optional<std::string>& text() const { return text_; }

private:
    friend class CBrXmlDocument;

    std::string name_;
    CBrXmlElement* parent_;
    std::vector<std::unique_ptr<CBrXmlAttNode>> attributes_;
    std::vector<std::unique_ptr<CBrXmlElement>> children_;
    std::optional<std::string> text_;
    bool empty_;
    // Streaming state: the start tag went out; the element went out completely; it had
    // children (which a flush may have deleted since).
    bool opened_ = false;
    bool closed_ = false;
    bool hadChildren_ = false;
};

} // namespace veldar
