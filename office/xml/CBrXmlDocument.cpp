/*
 * Writes an element tree as XML, either in parts through flush or all at once through finish.
 * Output collects in a buffer that goes to the stream once it reaches 64 KiB and at the end of
 * every flush and finish. After one failed write, ok_ stays false and later output is thrown away.
 * Elements record whether their start and end tags are out (opened_, closed_), and written
 * children are erased from the tree, so nothing is written twice.
 */
#include "office/xml/CBrXmlDocument.h"

#include <vector>

namespace veldar {

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
// Output is collected in memory and handed to the stream in pieces of about this size.
constexpr size_t kDrainBytes = 64 * 1024;

} // namespace

CBrXmlDocument::CBrXmlDocument(QIODevice* stream) : stream_(stream) {}

CBrXmlDocument::~CBrXmlDocument() = default;

CBrXmlElement* CBrXmlDocument::CreateRoot(std::string_view name, bool empty)
{
    root_ = std::make_unique<CBrXmlElement>(std::string(name), empty, nullptr);
    headerPending_ = true;
    return root_.get();
}

void CBrXmlDocument::put(std::string_view text)
{
    buffer_ += text;
    if (buffer_.size() >= kDrainBytes) drain();
}

bool CBrXmlDocument::drain()
{
    if (ok_ && !buffer_.empty()) {
        const auto size = static_cast<qint64>(buffer_.size());
        // Fails on a null stream or a short write.
        ok_ = stream_ && stream_->write(buffer_.data(), size) == size;
    }
    buffer_.clear();
    return ok_;
}

void CBrXmlDocument::writeDeclarationIfPending()
{
    if (headerPending_) {
        if (declare_) put(kDeclaration);
        put(prolog_);
        headerPending_ = false;
    }
}

void CBrXmlDocument::writeStartTag(CBrXmlElement& element)
{
    put("<");
    put(element.name_);
    for (const auto& att : element.attributes_) {
        put(" ");
        put(att->name());
        put("=\"");
        if (att->value()) put(*att->value());
        put("\"");
    }
    put(element.empty_ ? " />" : ">");
    element.opened_ = true;
    if (element.empty_) element.closed_ = true;
}

void CBrXmlDocument::writeWhole(CBrXmlElement& element)
{
    if (element.closed_) return;
    if (!element.opened_) {
        writeStartTag(element);
        if (element.closed_) return;
    }
    for (const auto& child : element.children_)
        writeWhole(*child);
    // Text is written after the children, and only when hadChildren_ is unset.
    if (!element.hadChildren_ && element.text_) put(*element.text_);
    put("</");
    put(element.name_);
    put(">");
    element.closed_ = true;
}

void CBrXmlDocument::writeChildrenBefore(CBrXmlElement& element, const CBrXmlElement* stop)
{
    auto& children = element.children_;
    size_t written = 0;
    while (written < children.size() && children[written].get() != stop)
        writeWhole(*children[written++]);
    // The stop child, the next element of the path, stays in the tree and stays open.
    children.erase(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(written));
}

bool CBrXmlDocument::flush(CBrXmlElement* element, bool closeIt)
{
    if (!element || !root_) return false;
    std::vector<CBrXmlElement*> path;
    for (CBrXmlElement* e = element; e; e = e->parent_)
        path.insert(path.begin(), e);
    // The element must belong to this document's tree.
    if (path.front() != root_.get()) return false;

    writeDeclarationIfPending();
    for (size_t i = 0; i < path.size(); ++i) {
        CBrXmlElement& node = *path[i];
        if (node.closed_) return false;
        if (!node.opened_) writeStartTag(node);
        if (node.closed_) // an empty-element tag on the path: nothing more to write
            return drain();
        writeChildrenBefore(node, i + 1 < path.size() ? path[i + 1] : nullptr);
    }
    // After closeIt the element is closed, so children added to it later are never written.
    if (closeIt) {
        put("</");
        put(element->name_);
        put(">");
        element->closed_ = true;
    }
    return drain();
}

bool CBrXmlDocument::finish()
{
    writeDeclarationIfPending();
    if (root_) writeWhole(*root_);
    // Destroys the tree; element pointers handed out earlier must not be used after finish.
    root_.reset();
    return drain();
}

} // namespace veldar
