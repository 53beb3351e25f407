#pragma once

#include "office/xml/CBrXmlDocument.h"

#include <memory>
#include <string>

namespace veldar {

class CDocxDocument;
class COOXPackage;
class CPageInfo;
struct CFrameInfo;
struct CLineInfo;

/// Writes the main part of a Word package: one section per page. The part is streamed: after
/// each page the finished paragraphs are written out and freed, so the tree never holds more
/// than one page.
///
/// Of each page the flow frame is written; its first paragraph also anchors the page's
/// floating objects: the pictures of the picture frame and the text boxes. A page without
/// text, or one that opens or (before a section break) ends with a table, gets a paragraph
/// one point high for them.
class DocxBodyWriter
{
public:
    explicit DocxBodyWriter(CDocxDocument& document);
    ~DocxBodyWriter();

    /// Adds the part `partName` to `package` and writes it. False when a page was never
    /// begun, a write or a picture failed, or the document's monitor cancelled.
    bool write(COOXPackage& package, const std::string& partName);

private:
    bool writePage(const CPageInfo& page, bool lastPage);
    /// Writes the frame's lines into `parent`; returns the "w:pPr" of the last line when that
    /// line is a paragraph, else null. False in `ok` when cancelled or a picture failed.
    CBrXmlElement* writeLines(CBrXmlElement* parent, const CFrameInfo& frame, bool& ok);
    CBrXmlElement* writeParagraph(CBrXmlElement* parent, const CLineInfo& line, bool& ok);
    CBrXmlElement* writeCarrierParagraph(CBrXmlElement* parent, bool& ok);
    void writeTextRuns(CBrXmlElement* paragraph, const CLineInfo& line);
    /// Writes the page's floating objects into `paragraph` if they are still due.
    bool writeFloatingObjects(CBrXmlElement* paragraph);
    void writeSection(CBrXmlElement* parent, const CPageInfo& page);

    CDocxDocument& document_;
    std::unique_ptr<CBrXmlDocument> xml_;
    CBrXmlElement* body_ = nullptr;
    const CPageInfo* page_ = nullptr;
    bool floatingDue_ = false;
    int objectCounter_ = 0;
};

} // namespace veldar
