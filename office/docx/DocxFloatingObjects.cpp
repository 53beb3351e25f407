/*
 * Builds the run-level XML for a page's floating objects. Pictures become DrawingML anchors placed
 * in EMUs from the page's top-left corner, and text frames become VML text boxes placed in points.
 * Both kinds take their stacking order from kFloatingZBase plus the caller's per-page counter, so
 * pictures and boxes of one page share a single sequence. The caller fills a text box through a
 * callback that receives the box's "w:txbxContent", and the shape type the boxes refer to is
 * written only when the caller asks for it.
 */
#include "office/docx/DocxFloatingObjects.h"

#include "common/Units.h"

#include "layoutmodel/CFrameInfo.h"
#include "office/dml/CBrDMLPicture.h"
#include "office/xml/CBrXmlElement.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veldar {

namespace {

using units::kTwipsPerPoint;

// Returns the new run so the caller can append the object after its properties; each floating
// object gets a run of its own.
CBrXmlElement* noProofRun(CBrXmlElement* paragraph)
{
    CBrXmlElement* run = paragraph->AddChild("w:r");
    run->AddChild("w:rPr")->AddLeaf("w:noProof");
    return run;
}

// Positions are always relative to the page and given as an absolute offset in EMUs, never as an
// alignment keyword.
void writePosition(CBrXmlElement* anchor, const char* name, long long emu)
{
    anchor->AddChild(name)->Att("relativeFrom", "page")->AddChild("wp:posOffset")->SetText(emu);
}

void writeShapetype(CBrXmlElement* pict)
{
    // Each v:shape refers to this definition by its id prefixed with '#', as its type attribute.
    CBrXmlElement* type = pict->AddChild("v:shapetype")
                              ->Att("id", "_x0000_t202")
                              ->Att("coordsize", "21600,21600")
                              ->Att("o:spt", "202")
                              ->Att("path", "m,l,21600r21600,l21600,xe");
    type->AddLeaf("v:stroke")->Att("joinstyle", "miter");
    type->AddLeaf("v:path")->Att("gradientshapeok", "t")->Att("o:connecttype", "rect");
}

void appendStyleItem(CBrXmlAttNode& style, const char* name, int value, const char* unit)
{
    // A separator goes only between items, so a value that is still empty starts directly with the
    // first name.
    if (style.value()) style.AppendSeparator(';');
    style.AppendText(name);
    style.AppendNumber(value);
    style.AppendText(unit);
}

} // namespace

int twipsToPoints(int twips)
{
    // Dividing in double lets std::lround round to the nearest point, with halves going away from
    // zero, instead of truncating toward zero.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPoint));
}

void writeDrawingRun(CBrXmlElement* paragraph, const CLineInfo& line, int counter)
{
    const CRect& r = line.rect;
    // The 1LL factor makes the product long long before the scaling, so a large rectangle cannot
    // overflow int.
    const long long cx = 1LL * r.width() * units::kEmuPerTwip;
    const long long cy = 1LL * r.height() * units::kEmuPerTwip;
    CBrXmlElement* anchor = noProofRun(paragraph)->AddChild("w:drawing")->AddChild("wp:anchor");
    // relativeHeight is the base plus the counter: the third object of a page gets kFloatingZBase
    // + 3, the same value a text box with that counter gets as its z-index.
    anchor->Att("distT", 0)
        ->Att("distB", 0)
        ->Att("distL", 0)
        ->Att("distR", 0)
        ->Att("simplePos", 0)
        ->Att("relativeHeight", kFloatingZBase + counter)
        ->Att("behindDoc", line.behindText ? 1 : 0)
        ->Att("locked", 0)
        ->Att("layoutInCell", 1)
        ->Att("allowOverlap", 1);
    anchor->AddLeaf("wp:simplePos")->Att("x", 0)->Att("y", 0);
    writePosition(anchor, "wp:positionH", 1LL * r.left * units::kEmuPerTwip);
    writePosition(anchor, "wp:positionV", 1LL * r.top * units::kEmuPerTwip);
    anchor->AddLeaf("wp:extent")->Att("cx", cx)->Att("cy", cy);
    // Word refuses a document with a negative effect extent, which a picture reaching over the
    // page's left or top edge would give.
    anchor->AddLeaf("wp:effectExtent")
        ->Att("l", std::max(r.left, 0))
        ->Att("t", std::max(r.top, 0))
        ->Att("r", std::max(r.width(), 0))
        ->Att("b", 0);
    anchor->AddLeaf("wp:wrapNone");
    // The registered picture number is both the docPr id and part of the name: number 7 gives id 7
    // and "Picture 7". The graphic reuses that name and the same extents.
    const int number = line.picture->number;
    const std::string name = "Picture " + std::to_string(number);
    anchor->AddLeaf("wp:docPr")->Att("id", number)->Att("name", name);

    CBrDMLPicture picture;
    picture.name = name;
    picture.relId = line.picture->relId;
    picture.extentX = cx;
    picture.extentY = cy;
    picture.writeGraphic(anchor);
}

void writeTextBoxRun(CBrXmlElement* paragraph, const CFrameInfo& frame, int counter,
                     bool withShapetype, int pageWidth,
                     const std::function<void(CBrXmlElement* content)>& writeContent)
{
    // Readers that ignore "mso-wrap-style:none" wrap a line that comes out a little wider in
    // their font than in the PDF, and every line below it moves down. The box is neither
    // filled nor stroked, so reaching on to the page's edge changes nothing else.
    const int width = std::max(frame.rect.width(), pageWidth - frame.rect.left);
    CBrXmlElement* pict = noProofRun(paragraph)->AddChild("w:pict");
    // Pass true for the first box of a page, because every shape's type attribute names this
    // definition.
    if (withShapetype) writeShapetype(pict);

    CBrXmlElement* shape = pict->AddChild("v:shape")
                               ->Att("id", "_x0000_s" + std::to_string(frame.id))
                               ->Att("type", "#_x0000_t202");
    CBrXmlAttNode& style = shape->AddAttribute("style");
    // The frame's offset goes into margin-left and margin-top while left stays 0; an offset of
    // zero is omitted.
    style.AppendText("position:absolute;left:0");
    if (frame.rect.left != 0)
        appendStyleItem(style, "margin-left:", twipsToPoints(frame.rect.left), "pt");
    if (frame.rect.top != 0)
        appendStyleItem(style, "margin-top:", twipsToPoints(frame.rect.top), "pt");
    // Example: a frame at left 2000 twips, 3000 twips wide, on a 12000-twip page gets a width of
    // max(3000, 10000) = 10000 twips, which is converted to points.
    appendStyleItem(style, "width:", twipsToPoints(width), "pt");
    appendStyleItem(style, "height:", twipsToPoints(frame.rect.height()), "pt");
    // The z-index uses the same base and counter as a picture's relativeHeight.
    appendStyleItem(style, "z-index:", kFloatingZBase + counter, "");
    style.AppendSeparator(';');
    style.AppendText("mso-wrap-style:none");
    shape->Att("filled", "f")->Att("stroked", "f");
    // Zero insets keep the text at the frame's measured position inside the box.
    writeContent(shape->AddChild("v:textbox")->Att("inset", "0,0,0,0")->AddChild("w:txbxContent"));
}

} // namespace veldar
