#pragma once

#include "office/xml/CBrXmlElement.h"

#include <QIODevice>

#include <memory>
#include <string>
#include <string_view>

namespace veldar {

/// One XML part being written to a stream: the element tree, written either at once by
/// finish() or piece by piece by flush(), so that a long part never holds more than the piece
/// being built.
///
/// Output is UTF-8 without indentation; the declaration and CR LF come first. Write errors
/// are remembered: flush() and finish() return false once the stream failed.
/// The stream is not owned and must outlive the document.
class CBrXmlDocument
{
public:
    explicit CBrXmlDocument(QIODevice* stream);
    ~CBrXmlDocument();

    /// Creates the root element (replacing any previous tree).
    CBrXmlElement* CreateRoot(std::string_view name, bool empty = false);
    CBrXmlElement* root() const { return root_.get(); }
    /// Whether the XML declaration starts the part (the default).
    void SetDeclaration(bool writeIt) { declare_ = writeIt; }
    /// Text written between the declaration and the root, such as a document type
    /// declaration; written as it stands.
    void SetProlog(std::string prolog) { prolog_ = std::move(prolog); }

    /// Writes what is complete up to `element`: on the first call the declaration and the start
    /// tags from the root down to it; every child of `element` and of its ancestors that was
    /// added before the path is written and deleted. With `closeIt` the element's end tag is
    /// written too and nothing more may be added to it.
    bool flush(CBrXmlElement* element, bool closeIt = false);
    /// Writes the rest of the tree and every end tag, then frees the tree.
    bool finish();

    bool ok() const { return ok_; }

private:
    void writeDeclarationIfPending();
    void writeStartTag(CBrXmlElement& element);
    void writeWhole(CBrXmlElement& element);
    void writeChildrenBefore(CBrXmlElement& element, const CBrXmlElement* stop);
    void put(std::string_view text);
    bool drain();

    QIODevice* stream_;
    std::unique_ptr<CBrXmlElement> root_;
    std::string buffer_;
    std::string prolog_;
    bool declare_ = true;
    bool headerPending_ = true;
    bool ok_ = true;
};

} // namespace veldar
