/*
 * Turns one laid-out page into a slide part. write adds the slide's layout relationship, picks a
 * page-covering picture of the first frame as the background and registers it, then builds the
 * shape tree. In that tree, the first frame's other pictures become picture shapes, and text,
 * text-box and table frames become text boxes and graphic frames. Shape ids come from two
 * counters: text boxes count up from kFirstTextBoxId, and other shapes count up from 2 through
 * nextShapeId. ok_ carries a picture failure out of the XML callback, and the relationships part
 * is written only after every image has been registered.
 */
#include "office/pptx/PptxSlideWriter.h"

#include "common/Units.h"
#include "layoutmodel/CTableInfo.h"
#include "office/dml/CBrDMLPicture.h"
#include "office/dml/CBrDMLShape.h"
#include "office/package/XmlPart.h"
#include "office/pptx/CPptxDocument.h"
#include "office/pptx/PptxFixedParts.h"
#include "office/pptx/PptxSlideContent.h"

#include <numeric>

namespace veldar {

namespace {

// Index of the frame that holds the page's pictures; its first picture is the only candidate for
// the background.
constexpr int kPictureFrame = 0;
// How far the background render may miss the page's edges, twips (rounding of pixels).
constexpr int kBackgroundTolerance = 20;
// Other shapes count up from 2; should a slide have so many that they would reach the text
// boxes' ids, they go on far above them.
constexpr int kShapeIdsAfterTextBoxes = 1000000;

// Frames of any other kind after the picture frame produce no shape.
bool isTextFrame(const CFrameInfo& frame)
{
    return frame.kind == FrameText || frame.kind == FrameTextBox || frame.kind == FrameTable;
}

// Height of a line of the flow, twips: a paragraph its line height, a table its rows.
double flowHeight(const CLineInfo& line, const COOXDocument& document)
{
    // A table line is as tall as its rows together, e.g. rows of 300 and 400 twips give 700.
    if (line.table)
        return std::accumulate(line.table->rows.begin(), line.table->rows.end(), 0.0,
                               [](double sum, const CRowInfo& row) { return sum + row.height; });
    const int index = line.paraAtt;
    // An out-of-range paragraph attribute gives height 0, so the line takes no room in the flow.
    if (index < 0 || index >= static_cast<int>(document.paraAtts.size())) return 0;
    return document.paraAtts[index].lineHeight;
}

} // namespace

PptxSlideWriter::PptxSlideWriter(CPptxDocument& document, const CPageInfo& page, int number)
    : document_(document), page_(page), number_(number), part_(pptxSlidePart(number)),
      rels_("ppt/slides/_rels/slide" + std::to_string(number) + ".xml.rels")
{
}

bool PptxSlideWriter::write(COOXPackage& package)
{
    // Every slide refers to the same layout, CPptxDocument::kSlideLayout.
    rels_.Add(RelSlideLayout,
              "../slideLayouts/slideLayout" + std::to_string(CPptxDocument::kSlideLayout) + ".xml");
    COOXImage* image = background();
    // The background is registered before the part is built, because writeBackground uses the
    // image's relId.
    if (image && !document_.RegisterImage(*image, rels_, part_)) return false;
    const bool written = writeXmlPart(
        package, part_,
        [&](CBrXmlDocument& doc) {
            CBrXmlElement* root = createPresentationRoot(doc, "p:sld");
            CBrXmlElement* cSld = root->AddChild("p:cSld");
            writeBackground(cSld, image);
            CBrXmlElement* tree = cSld->AddChild("p:spTree");
            writeShapeTreeGroup(tree);
            // Stops at the first picture that cannot be registered; ok_ then makes write return
            // false.
            for (size_t f = 0; f < page_.frames.size() && ok_; ++f) {
                const CFrameInfo& frame = *page_.frames[f];
                // The background image is passed as the picture to skip, so it is not drawn a
                // second time as a shape.
                if (f == kPictureFrame)
                    ok_ = writePictures(tree, frame, image);
                else if (isTextFrame(frame))
                    writeTextFrame(tree, frame);
            }
            root->AddChild("p:clrMapOvr")->AddLeaf("a:masterClrMapping");
        },
        false);
    return written && ok_ && rels_.Write(package);
}

COOXImage* PptxSlideWriter::background() const
{
    const CFrameInfo* frame = page_.frame(kPictureFrame);
    if (!frame) return nullptr;
    for (const auto& line : frame->lines) {
        if (!line->picture) continue;
        // When the engine could not give the page's render, the first picture is an ordinary
        // one: stretched over the slide it would hide the page.
        const CRect& r = line->rect;
        // With a tolerance of 20 twips, a render ending at 12225 on a page 12240 wide still counts
        // as covering it.
        const bool coversPage = r.left <= kBackgroundTolerance && r.top <= kBackgroundTolerance &&
                                r.right >= page_.width - kBackgroundTolerance &&
                                r.bottom >= page_.height - kBackgroundTolerance;
        // Only the first picture decides: a later picture is never the background, even when it
        // covers the page.
        return line->behindText && coversPage ? line->picture.get() : nullptr;
    }
    return nullptr;
}

void PptxSlideWriter::writeBackground(CBrXmlElement* cSld, const COOXImage* image) const
{
    CBrXmlElement* bgPr = cSld->AddChild("p:bg")->AddChild("p:bgPr");
    if (image)
        CBrDMLPicture::writeBlipFill(bgPr, "a:blipFill", image->relId);
    else
        bgPr->AddChild("a:solidFill")->AddLeaf("a:srgbClr")->Att("val", "ffffff");
    bgPr->AddLeaf("a:effectLst");
}

bool PptxSlideWriter::writePictures(CBrXmlElement* tree, const CFrameInfo& frame,
                                    const COOXImage* skip)
{
    for (const auto& line : frame.lines) {
        if (!line->picture || line->picture.get() == skip) continue;
        if (!document_.RegisterImage(*line->picture, rels_, part_)) return false;
        CBrDMLPicture picture;
        picture.id = nextShapeId();
        // The name counts from 1 while ids start at 2, so the first picture is "Picture 1".
        picture.name = "Picture " + std::to_string(picture.id - 1);
        picture.relId = line->picture->relId;
        picture.offsetX = units::twipsToEmu(line->rect.left);
        picture.offsetY = units::twipsToEmu(line->rect.top);
        picture.extentX = units::twipsToEmu(line->rect.width());
        picture.extentY = units::twipsToEmu(line->rect.height());
        picture.writePicture(tree, "p");
    }
    return true;
}

// A frame's paragraphs follow each other from its top; a table among them takes the height of
// its rows. Text boxes cannot hold tables, so a frame with tables becomes text boxes between
// graphic frames, each placed where the flow puts it; so are the placed parts of its lines.
void PptxSlideWriter::writeTextFrame(CBrXmlElement* tree, const CFrameInfo& frame)
{
    // Only a frame with a table is split into several boxes; otherwise all its paragraphs share
    // one box.
    const bool hasTable = std::any_of(frame.lines.begin(), frame.lines.end(),
                                      [](const auto& line) { return line->table != nullptr; });
    struct PlacedBox
    {
        CRect rect;
        CBrDMLParagraph paragraph;
    };
    std::vector<PlacedBox> placed;
    std::vector<CBrDMLParagraph> pending;
    // y runs down the frame in twips, advanced by each line's flowHeight; segmentTop is where the
    // current run of text began.
    double y = frame.rect.top;
    double segmentTop = y;
    // Writes the paragraphs gathered since the last table as one box spanning segmentTop to y.
    const auto flushText = [&] {
        if (pending.empty()) return;
        CRect rect = frame.rect;
        rect.top = static_cast<int32_t>(segmentTop);
        rect.bottom = static_cast<int32_t>(y);
        writeTextBox(tree, rect, std::move(pending), frame.column);
        pending.clear();
    };
    for (const auto& line : frame.lines) {
        const double height = flowHeight(*line, document_);
        if (line->table) {
            flushText();
            writeTable(tree, *line, units::twipsToEmu(frame.rect.left + line->table->left),
                       units::twipsToEmu(static_cast<long long>(y)));
            // Text after the table starts below its rows.
            segmentTop = y + height;
        } else {
            SlideParagraph paragraph = slideParagraph(*line, document_);
            pending.push_back(std::move(paragraph.paragraph));
            for (SlideParagraph::Placed& part : paragraph.placed) {
                const int32_t left = frame.rect.left + part.left;
                // A placed part reaches from its own left edge to the frame's right and is one
                // line tall. Frame left 1440 and part.left 2880 give left 4320; a frame right
                // smaller than that yields a box of width 0.
                const auto top = static_cast<int32_t>(y);
                placed.push_back({{left, top, std::max(frame.rect.right, left),
                                   top + static_cast<int32_t>(height)},
                                  std::move(part.paragraph)});
            }
        }
        y += height;
    }
    // Without tables the box takes the frame's own rectangle rather than the summed line heights.
    if (hasTable)
        flushText();
    else
        writeTextBox(tree, frame.rect, std::move(pending), frame.column);
    for (PlacedBox& box : placed)
        writeTextBox(tree, box.rect, {std::move(box.paragraph)}, false);
}

void PptxSlideWriter::writeTextBox(CBrXmlElement* tree, const CRect& rect,
                                   std::vector<CBrDMLParagraph> paragraphs, bool column)
{
    CBrDMLShape box;
    // The id is taken before the counter advances and the name after it, so the first box is id
    // 2050, "TextBox 1".
    box.id = kFirstTextBoxId + textBoxes_++;
    box.name = "TextBox " + std::to_string(textBoxes_);
    box.textBox = true;
    box.transform =
        CBrDMLTransform{units::twipsToEmu(rect.left), units::twipsToEmu(rect.top),
                        units::twipsToEmu(rect.width()), units::twipsToEmu(rect.height())};
    box.geometry = "rect";
    box.noFill = true;
    box.noLine = true;
    CBrDMLTextBody body;
    body.wrap = column ? "square" : "none";
    // Zero insets put the text exactly at the rectangle taken from the page.
    body.insets = 0;
    body.anchor = "t";
    body.paragraphs = std::move(paragraphs);
    box.body = std::move(body);
    box.write(tree);
}

void PptxSlideWriter::writeTable(CBrXmlElement* tree, const CLineInfo& line, long long left,
                                 long long top)
{
    const CBrDMLTable table = slideTable(*line.table);
    CBrDMLGraphicFrame frame;
    frame.id = nextShapeId();
    frame.name = "Table " + std::to_string(frame.id - 1);
    // The frame is as wide as the columns together and as tall as the rows, both in EMU.
    const long long width = std::accumulate(table.columns.begin(), table.columns.end(), 0LL);
    frame.transform = {left, top, width,
                       units::twipsToEmu(static_cast<long long>(flowHeight(line, document_)))};
    frame.data.table = &table;
    frame.write(tree);
}

int PptxSlideWriter::nextShapeId()
{
    ++shapeId_;
    // Ids run 2, 3, …; on reaching 2050 they jump to 1000000 so they never collide with text-box
    // ids.
    if (shapeId_ == kFirstTextBoxId) shapeId_ = kShapeIdsAfterTextBoxes;
    return shapeId_;
}

} // namespace veldar
