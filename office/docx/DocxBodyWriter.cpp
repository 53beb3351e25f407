/*
 * Streams the main document part page by page. write walks the pages, and writePage picks the
 * frame that flows and writes its lines. writeLines sends tables to DocxTableWriter and text lines
 * to writeParagraph, and the first paragraph written on a page also receives the page's floating
 * pictures and text boxes through writeFloatingObjects. The current page, the per-page object
 * counter and the floatingDue_ flag are shared by these calls and reset by writePage, so writePage
 * must start each page. Every page but the last ends with a section break inside its last
 * paragraph; the last page's section sits directly in the body.
 */
#include "office/docx/DocxBodyWriter.h"

#include "layoutmodel/CTableInfo.h"
#include "office/docx/CDocxDocument.h"
#include "office/docx/DocxFloatingObjects.h"
#include "office/docx/DocxRunProperties.h"
#include "office/docx/DocxTableWriter.h"
#include "office/package/COOXPackage.h"

#include <QStringView>

namespace veldar {

namespace {

// Frame roles by index: 0 holds the pictures, 1 is the flowing text, and 2 and above are text
// blocks written as text boxes.
constexpr int kFlowFrame = 1;
constexpr int kFirstBlockFrame = 2;
// Section geometry that Word expects; the margins are the page's own (0).
constexpr int kHeaderDistance = 851; // twips
constexpr int kFooterDistance = 992; // twips
constexpr int kLinePitch = 360;
constexpr int kCharSpace = 200;
constexpr int kPaperCode = 9;
// A paragraph that exists only to carry a section break or floating objects: 1 twip high
// with 1-point text, so that it never pushes content to another page.
constexpr int kCarrierLineHeight = 20; // twips
constexpr int kCarrierTextSize = 2;    // half-points

bool isTabPiece(const std::u16string& piece)
{
    return piece.find(u'\t') != std::u16string::npos;
}

bool needsPreserve(const std::u16string& text)
{
    // An empty text, or one with a leading or trailing space, gets xml:space="preserve" so that
    // readers do not trim it.
    return text.empty() || text.front() == u' ' || text.back() == u' ';
}

} // namespace

DocxBodyWriter::DocxBodyWriter(CDocxDocument& document) : document_(document) {}

DocxBodyWriter::~DocxBodyWriter() = default;

bool DocxBodyWriter::write(COOXPackage& package, const std::string& partName)
{
    QIODevice* stream = package.AddPart(partName, false);
    if (!stream) return false;
    xml_ = std::make_unique<CBrXmlDocument>(stream);
    CBrXmlElement* root = xml_->CreateRoot("w:document");
    for (const char* ns : {"xmlns:ve", "xmlns:o", "xmlns:r", "xmlns:m", "xmlns:v", "xmlns:wp",
                           "xmlns:w10", "xmlns:w", "xmlns:wne"})
        root->AddNamespace(ns);
    body_ = root->AddChild("w:body");
    CBrXmlElement* body = body_;

    const auto& pages = document_.pages;
    for (size_t i = 0; i < pages.size(); ++i) {
        // A page with no frames ends the write with false, and so does a cancel, which is checked
        // before each page.
        if (document_.cancelled() || pages[i]->frames.empty()) return false;
        // Set before the page is written, so the document can tell which page is under way.
        document_.currentPage = pages[i].get();
        const bool last = i + 1 == pages.size();
        if (!writePage(*pages[i], last)) return false;
        // The last page's section goes into the body before the flush, so it is written out with
        // that page.
        if (last) writeSection(body, *pages[i]);
        if (!xml_->flush(body)) return false;
        // Reports progress as a 1-based count of the pages done.
        document_.pageWritten(static_cast<int>(i) + 1);
    }
    // With no pages, the body still ends with a section, taken from a page info built from a zero
    // count.
    if (pages.empty()) {
        int noFrames = 0;
        writeSection(body, CPageInfo(noFrames));
    }
    return xml_->finish();
}

bool DocxBodyWriter::writePage(const CPageInfo& page, bool lastPage)
{
    page_ = &page;
    objectCounter_ = 0;
    floatingDue_ = true;
    // A page with one frame writes that frame; otherwise it writes frame 1. For example, frames
    // [pictures, flow, box] write index 1 here and leave 0 and 2 to writeFloatingObjects.
    const CFrameInfo& written = *page.frames[page.frames.size() == 1 ? 0 : kFlowFrame];
    bool ok = true;
    // Readers place objects anchored in a table cell relative to the cell, so a page that
    // opens with a table gets a paragraph of its own for them.
    if (!written.lines.empty() && written.lines.front()->table) {
        writeCarrierParagraph(body_, ok);
        if (!ok) return false;
    }
    CBrXmlElement* lastPPr = writeLines(body_, written, ok);
    if (!ok) return false;
    // A page whose flow frame holds no text, or ends with a table, still needs a paragraph
    // for its pictures and for its section break.
    if (floatingDue_ || (!lastPage && !lastPPr)) {
        lastPPr = writeCarrierParagraph(body_, ok);
        if (!ok) return false;
    }
    if (!lastPage) writeSection(lastPPr, page);
    return true;
}

CBrXmlElement* DocxBodyWriter::writeLines(CBrXmlElement* parent, const CFrameInfo& frame, bool& ok)
{
    CBrXmlElement* lastPPr = nullptr;
    for (const auto& line : frame.lines) {
        if (document_.cancelled()) {
            ok = false;
            return nullptr;
        }
        if (line->table) {
            DocxTableWriter(*line->table).write(parent);
            // A table has no paragraph properties to hold a section break, so the last-paragraph
            // marker is cleared.
            lastPPr = nullptr;
        } else {
            lastPPr = writeParagraph(parent, *line, ok);
        }
        if (!ok) return nullptr;
    }
    return lastPPr;
}

CBrXmlElement* DocxBodyWriter::writeParagraph(CBrXmlElement* parent, const CLineInfo& line,
                                              bool& ok)
{
    CBrXmlElement* p = parent->AddChild("w:p");
    CBrXmlElement* pPr = p->AddChild("w:pPr");
    pPr->AddLeaf("w:pStyle")->Att("w:val", "Para" + std::to_string(line.paraAtt));
    // Only the page's first paragraph actually writes objects; later calls find floatingDue_ false
    // and return true. The runs below are written even when this fails, and the caller checks ok.
    ok = writeFloatingObjects(p);
    writeTextRuns(p, line);
    return pPr;
}

CBrXmlElement* DocxBodyWriter::writeCarrierParagraph(CBrXmlElement* parent, bool& ok)
{
    CBrXmlElement* p = parent->AddChild("w:p");
    CBrXmlElement* pPr = p->AddChild("w:pPr");
    pPr->AddLeaf("w:spacing")->Att("w:line", kCarrierLineHeight)->Att("w:lineRule", "exact");
    pPr->AddChild("w:rPr")->AddLeaf("w:sz")->Att("w:val", kCarrierTextSize);
    ok = writeFloatingObjects(p);
    return pPr;
}

void DocxBodyWriter::writeTextRuns(CBrXmlElement* paragraph, const CLineInfo& line)
{
    const auto& attrs = document_.textAttrs;
    for (size_t i = 0; i < line.texts.size() && i < line.textAttrIdx.size(); ++i) {
        const int index = line.textAttrIdx[i];
        const CTextAttrInfo* attr =
            index >= 0 && index < static_cast<int>(attrs.size()) ? &attrs[index] : nullptr;
        const std::u16string& text = line.texts[i];
        if (isTabPiece(text)) {
            // One tab run is written per UTF-16 unit of the piece, so a piece of two tabs gives
            // two runs.
            for (size_t t = 0; t < text.size(); ++t) {
                CBrXmlElement* run = paragraph->AddChild("w:r");
                writeRunStyle(run, index, attr);
                run->AddLeaf("w:tab");
            }
            continue;
        }
        CBrXmlElement* run = paragraph->AddChild("w:r");
        writeRunStyle(run, index, attr);
        CBrXmlElement* t = run->AddChild("w:t");
        if (needsPreserve(text)) t->Att("xml:space", "preserve");
        t->SetText(QStringView(text.data(), static_cast<qsizetype>(text.size())));
    }
}

bool DocxBodyWriter::writeFloatingObjects(CBrXmlElement* paragraph)
{
    if (!floatingDue_) return true;
    // Cleared before the loop, so the paragraphs written inside the text boxes below do not anchor
    // the objects a second time.
    floatingDue_ = false;
    bool shapetypeWritten = false;
    for (size_t f = 0; f < page_->frames.size(); ++f) {
        const CFrameInfo& frame = *page_->frames[f];
        if (f == 0) {
            for (const auto& line : frame.lines) {
                if (!line->picture) continue;
                if (!document_.RegisterImage(*line->picture)) return false;
                // Objects are numbered from 1 on each page: pictures first, in line order, then
                // text boxes, in frame order.
                writeDrawingRun(paragraph, *line, ++objectCounter_);
            }
        } else if (f >= kFirstBlockFrame) {
            bool ok = true;
            // Only the first text box of the page is asked to write the shared shape type.
            writeTextBoxRun(paragraph, frame, ++objectCounter_, !shapetypeWritten, page_->width,
                            [this, &frame, &ok](CBrXmlElement* content) {
                                // writeLines also returns null when the frame ends with a table.
                                // Only an empty frame gets a bare paragraph, since text-box
                                // content needs at least one block.
                                if (!writeLines(content, frame, ok) && frame.lines.empty())
                                    content->AddLeaf("w:p");
                            });
            shapetypeWritten = true;
            if (!ok) return false;
        }
    }
    return true;
}

void DocxBodyWriter::writeSection(CBrXmlElement* parent, const CPageInfo& page)
{
    CBrXmlElement* sectPr = parent->AddChild("w:sectPr");
    sectPr->AddLeaf("w:pgSz")
        ->Att("w:w", page.width)
        ->Att("w:h", page.height)
        ->Att("w:orient", "portrait")
        ->Att("w:code", kPaperCode);
    sectPr->AddLeaf("w:pgMar")
        ->Att("w:top", page.marginTop)
        ->Att("w:right", page.marginRight)
        ->Att("w:bottom", page.marginBottom)
        ->Att("w:left", page.marginLeft)
        ->Att("w:header", kHeaderDistance)
        ->Att("w:footer", kFooterDistance)
        ->Att("w:gutter", 0);
    sectPr->AddLeaf("w:docGrid")->Att("w:linePitch", kLinePitch)->Att("w:charSpace", kCharSpace);
}

} // namespace veldar
