#pragma once

#include "office/dml/CBrDMLParagraph.h"
#include "office/package/CXmlRelItemArray.h"

#include <string>
#include <vector>

namespace veldar {

class CBrXmlElement;
class COOXPackage;
class CPageInfo;
class CPptxDocument;
struct CFrameInfo;
struct CLineInfo;
struct COOXImage;
struct CRect;

/// Writes one page as a slide part with its relationships: the page's background render as
/// the slide background (white without one), then each frame in order: pictures as picture
/// shapes, running text and text blocks as text boxes (ids from 2050), tables as graphic
/// frames. The parts of a line that the page sets further right follow as text boxes of their
/// own at the line's height.
class PptxSlideWriter
{
public:
    /// The first id of a slide's text boxes.
    static constexpr int kFirstTextBoxId = 2050;

    PptxSlideWriter(CPptxDocument& document, const CPageInfo& page, int number);

    /// Adds the slide `number` and its relationships to `package`. False when a part or a
    /// picture cannot be written.
    bool write(COOXPackage& package);

private:
    /// The page's background render: the first picture, when it lies behind the text and
    /// covers the page.
    COOXImage* background() const;
    void writeBackground(CBrXmlElement* cSld, const COOXImage* image) const;
    bool writePictures(CBrXmlElement* tree, const CFrameInfo& frame, const COOXImage* skip);
    void writeTextFrame(CBrXmlElement* tree, const CFrameInfo& frame);
    /// `column`: its text wraps into a column one character wide.
    void writeTextBox(CBrXmlElement* tree, const CRect& rect,
                      std::vector<CBrDMLParagraph> paragraphs, bool column);
    void writeTable(CBrXmlElement* tree, const CLineInfo& line, long long left, long long top);
    int nextShapeId();

    CPptxDocument& document_;
    const CPageInfo& page_;
    int number_;
    std::string part_;
    CXmlRelItemArray rels_;
    int textBoxes_ = 0;
    int shapeId_ = 1;
    bool ok_ = true;
};

} // namespace veldar
