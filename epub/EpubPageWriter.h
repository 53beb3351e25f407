#pragma once

#include <QIODevice>

#include <functional>
#include <string>

namespace veldar {

class CBrXmlElement;
class CEpubDocInfo;
struct CEpubFrameInfo;
struct CEpubLineInfo;
struct CEpubPageInfo;

/// Writes one page record of a book as an XHTML document: a content page with its images,
/// running text, tables and text blocks placed as on the PDF page, or the title page with the
/// cover at full width.
///
/// Reads the book's run and paragraph tables; owns nothing. One writer serves a whole save.
class EpubPageWriter
{
public:
    /// Gives an image line its name in the package, or "" when its file cannot be shown
    /// (the image is then left off the page).
    using ImagePlacer = std::function<std::string(const CEpubLineInfo&)>;

    EpubPageWriter(const CEpubDocInfo& book, ImagePlacer placer);

    /// Writes `page` as page `number` (ignored for the title page). False when the record
    /// cannot make a page (never started, or referring to a run or paragraph that the book
    /// does not have) or the stream fails; what was written is then of no use.
    bool write(const CEpubPageInfo& page, int number, QIODevice& out);

private:
    void writeContentPage(CBrXmlElement& html, const CEpubPageInfo& page, int number);
    void writeTitlePage(CBrXmlElement& html, const CEpubPageInfo& page);
    void writeFrame(CBrXmlElement& body, const CEpubFrameInfo& frame);
    void writeImage(CBrXmlElement& body, const CEpubLineInfo& line, bool titlePage);
    void writeTextLine(CBrXmlElement& parent, const CEpubLineInfo& line);

    const CEpubDocInfo& book_;
    ImagePlacer placer_;
};

} // namespace veldar
