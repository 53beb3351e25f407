/*
 * Builds a Word, PowerPoint or Excel model from one call per page element and writes it with the
 * target's writer. BeginDocument first drops any earlier model, then creates either a COOXDocument
 * (Word, PowerPoint) or a CXlsxWorkbook (Excel). BeginPage makes a page current, and AddImage,
 * AddTextFlow, AddTextBlock, AddTextColumn and AddTable all work on that page, so they return
 * false before it or after a page that failed. On a page, frame 0 holds the pictures, frame 1 the
 * running text and tables, and text boxes get frames added after them. Each operation runs inside
 * guarded together with the result it reports on failure, and SaveDocument writes whichever model
 * exists and then frees it.
 */
#include "office/COOXConverter.h"

#include "common/Guarded.h"
#include "common/Units.h"

#include "layoutmodel/COOXDocument.h"
#include "layoutmodel/COOXMonitor.h"
#include "layoutmodel/CTableInfo.h"
#include "layoutmodel/flow/TextFlowBuilder.h"
#include "office/converter/TextColumnBuilder.h"
#include "office/docx/CDocxDocument.h"
#include "office/package/OOXImageLoader.h"
#include "office/pptx/CPptxDocument.h"
#include "office/xlsx/CXlsxWorkbook.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace veldar {

namespace {

using units::kEmuPerInch;
using units::kTwipsPerInch;
// Text coordinates are converted at this fixed rate whatever resolution the page was rendered at.
constexpr float kTextResolution = units::kPageDpi; // dpi of every text coordinate the engine passes
// The spacer of a region that is not the last ends this far above the region's bottom.
constexpr float kPageBottomGap = 20.0f;            // twips left free below the last spacer
constexpr float kMinFillHeight = 20.0f; // twips: shorter spacers are not worth a paragraph
// Frame indices on every page; BeginPage creates exactly these two frames with ResetFrames(2).
constexpr int kFlowFrame = 1;
constexpr int kPictureFrame = 0;
// Worksheet edges drawn at least this many pixels wide are thick.
constexpr int kSheetThickEdgePixels = 2;

// Registered once per Word or PowerPoint document in BeginDocument; its index is the fallback
// attribute handed to TextFlowBuilder.
CTextAttrInfo defaultTextAttr()
{
    CTextAttrInfo attr;
    attr.fontName = QStringLiteral("Arial");
    attr.size = 9.5f;
    return attr;
}

int roundedTwips(int pixels, float resolution)
{
    return units::pixelsToTwips(pixels, resolution);
}

// A Word page is this much larger than the PDF page: the reader sets the text in its own fonts,
// often wider than the PDF's, and the extra room keeps lines from wrapping at the right edge.
// Positions stay those of the PDF page, so the content keeps its place and size.
constexpr float kWordPageEnlargement = 1.1f;

// Only the page size uses this; picture and table positions use roundedTwips. Example: 2550 px at
// 300 dpi gives 12240 twips, times 1.1 is 13464.
int enlargedTwips(int pixels, float resolution)
{
    return static_cast<int>(pixels * kTwipsPerInch / resolution * kWordPageEnlargement + 0.5);
}

} // namespace

COOXConverter::COOXConverter() = default;
COOXConverter::~COOXConverter() = default;

// Slides allow lower paragraphs (10 twips) than Word pages (14 twips).
float COOXConverter::minLineHeight() const
{
    return target_ == TargetPowerPoint ? kMinSlideLineHeight : kMinWordLineHeight;
}

int COOXConverter::BeginDocument(int target, int pageCount, const QString& outputPath,
                                 uint8_t oneSheetPerPage, uint8_t excelOption2)
{
    // Any model left by an earlier job that was never saved is freed here.
    DiscardDocument();
    target_ = target;
    // Reset so that an Excel job, which has no text attributes, reports -1 through defaultAttr().
    defaultAttr_ = -1;
    return guarded(-1, [&] {
        if (target == TargetExcel) {
            oneSheetPerPage_ = oneSheetPerPage;
            excelOption2_ = excelOption2;
            // With one sheet per page the workbook gets pageCount sheets, otherwise a single sheet
            // that every page fills.
            workbook_ =
                std::make_unique<CXlsxWorkbook>(outputPath, oneSheetPerPage ? pageCount : 1);
            workbook_->SetMonitor(monitor_);
            return 0;
        }
        // An unknown target returns -1 with neither model allocated.
        if (target == TargetWord)
            document_ = std::make_unique<CDocxDocument>(pageCount);
        else if (target == TargetPowerPoint)
            document_ = std::make_unique<CPptxDocument>(pageCount);
        else
            return -1;
        document_->SetMonitor(monitor_);
        defaultAttr_ = document_->AddTextAttr(defaultTextAttr());
        return defaultAttr_;
    });
}

void COOXConverter::BeginPage(int pageNumber, float resolution, int widthPx, int heightPx,
                              int target)
{
    if (!document_) return;
    // Cleared first, so an out-of-range page or a bad resolution leaves no page current and the
    // Add calls that follow return false.
    document_->currentPage = nullptr;
    // pageNumber is 1-based, the model's pages 0-based.
    CPageInfo* page = document_->page(pageNumber - 1);
    if (!page || resolution <= 0) return;
    guarded(false, [&] {
        const bool word = target == TargetWord;
        page->width = word ? enlargedTwips(widthPx, resolution) : roundedTwips(widthPx, resolution);
        page->height =
            word ? enlargedTwips(heightPx, resolution) : roundedTwips(heightPx, resolution);
        if (target == TargetPowerPoint) {
            // The presentation has one slide size, so it grows to the largest page seen; the EMUs
            // per pixel are truncated to a whole number before multiplying.
            const int emuPerPixel = static_cast<int>(kEmuPerInch / resolution);
            document_->slideWidthEmu = std::max(document_->slideWidthEmu, widthPx * emuPerPixel);
            document_->slideHeightEmu = std::max(document_->slideHeightEmu, heightPx * emuPerPixel);
        }
        // Zero margins because every position is measured from the page's own edge.
        page->marginTop = page->marginBottom = page->marginLeft = page->marginRight = 0;
        page->ResetFrames(2);
        document_->currentPage = page;
        return true;
    });
}

bool COOXConverter::AddImage(const PixelRect& rect, float resolution,
                             const EncodedPicture& picture, int, uint8_t behindText)
{
    // Pictures always go to frame 0; its kind is set again on each call.
    CPageInfo* page = document_ ? document_->currentPage : nullptr;
    if (!page || resolution <= 0) return false;
    return guarded(false, [&] {
        CFrameInfo& frame = *page->frames[kPictureFrame];
        frame.kind = FramePictures;
        std::unique_ptr<COOXImage> image = LoadOOXImage(picture);
        if (!image) return false;
        // Each picture becomes a line of its own with the same twip rectangle as the image, and a
        // fresh default paragraph attribute.
        auto line = std::make_unique<CLineInfo>();
        line->rect = {roundedTwips(rect.left, resolution), roundedTwips(rect.top, resolution),
                      roundedTwips(rect.right, resolution), roundedTwips(rect.bottom, resolution)};
        image->rect = line->rect;
        line->picture = std::move(image);
        line->behindText = behindText;
        line->paraAtt = document_->AddParaAtt(CParaAtt{});
        frame.lines.push_back(std::move(line));
        return true;
    });
}

// Returns true whenever it gets through; failures come up as exceptions to the caller's guarded.
// The builder starts at `top` and, when `fillBottom` is given, pads down to it unless the gap is
// under kMinFillHeight.
bool COOXConverter::addText(CFrameInfo& frame, const std::vector<TextLine>& lines,
                            const std::vector<GridCell>& refs, float resolution, float top,
                            std::optional<float> fillBottom)
{
    TextFlowBuilder builder(*document_, frame, defaultAttr_, minLineHeight());
    // Word gaps are handled per page only for slides.
    builder.setPageWordGaps(target_ == TargetPowerPoint);
    builder.reset(top);
    builder.addLines(lines, refs, resolution);
    if (fillBottom) builder.fillTo(*fillBottom, kMinFillHeight);
    return true;
}

bool COOXConverter::AddTextFlow(const std::vector<TextLine>& lines,
                                const std::vector<GridCell>& refs, const PixelRect& band, int,
                                bool isLastRegion)
{
    CPageInfo* page = document_ ? document_->currentPage : nullptr;
    if (!page) return false;
    return guarded(false, [&] {
        // Every region of the page builds into frame 1, which spans the whole page.
        CFrameInfo& flow = *page->frames[kFlowFrame];
        flow.kind = FrameText;
        flow.rect = {0, 0, page->width, page->height};
        // Example: a band top of 600 px becomes 600 * 1440 / 300 = 2880 twips.
        const auto toTwips = [](int px) { return float(px * kTwipsPerInch / kTextResolution); };
        std::optional<float> fillBottom;
        // Only regions that are not the last get a spacer, so the next region starts at its own
        // band.
        if (!isLastRegion) fillBottom = toTwips(band.bottom) - kPageBottomGap;
        return addText(flow, lines, refs, kTextResolution, toTwips(band.top), fillBottom);
    });
}

bool COOXConverter::AddTextBlock(const std::vector<TextLine>& lines,
                                 const std::vector<GridCell>& refs, const CRect& rectTwips, int,
                                 float scale)
{
    // An empty block is accepted as done before even checking for a current page.
    if (lines.empty() || refs.empty()) return true;
    CPageInfo* page = document_ ? document_->currentPage : nullptr;
    if (!page || scale <= 0) return false;
    return guarded(false, [&] {
        // A negative index means the page takes no more frames.
        const int index = page->AddFrame(1);
        if (index < 0) return false;
        CFrameInfo& box = *page->frames[index];
        box.kind = FrameTextBox;
        box.rect = rectTwips;
        // The lines are relative to the box, so the builder starts at 0; a scale of 2 reads them
        // at 150 dpi.
        return addText(box, lines, refs, kTextResolution / scale, 0.0f, std::nullopt);
    });
}

bool COOXConverter::AddTextColumn(const TextLine& column, float resolution, int)
{
    CPageInfo* page = document_ ? document_->currentPage : nullptr;
    if (!page || resolution <= 0) return false;
    return guarded(false,
                   [&] { return TextColumnBuilder(*document_, *page).build(column, resolution); });
}

bool COOXConverter::AddTable(const TableInput& table, int leftPx, float resolution, int)
{
    CPageInfo* page = document_ ? document_->currentPage : nullptr;
    if (!page || resolution <= 0) return false;
    return guarded(false, [&] {
        // Tables share frame 1 with the running text and go in as one line each, holding the table
        // and no paragraph attribute (-1).
        CFrameInfo& flow = *page->frames[kFlowFrame];
        flow.kind = FrameTable;
        auto info = std::make_unique<CTableInfo>();
        info->left = roundedTwips(leftPx, resolution);
        TableFillRules rules;
        rules.resolution = resolution;
        rules.alignment = CellAlignmentRule::WordPowerPoint;
        // The table info serves both as the cell grid and as the style tables.
        fillCellGrid(*info, *info, table, rules);
        auto line = std::make_unique<CLineInfo>();
        line->paraAtt = -1;
        line->table = std::move(info);
        flow.lines.push_back(std::move(line));
        return true;
    });
}

bool COOXConverter::AddSheetPage(int position, int pageNumber, const TableInput& table,
                                 const EncodedPicture& picture, float resolution)
{
    if (!workbook_ || resolution <= 0) return false;
    return guarded(false, [&] {
        // `position` is 1-based; with a single shared sheet every page goes to sheet 0.
        CSheet* sheet = workbook_->sheet(oneSheetPerPage_ ? position - 1 : 0);
        if (!sheet) return false;
        std::unique_ptr<COOXImage> image = LoadOOXImage(picture);
        if (!image) return false;
        sheet->picture = workbook_->AddImage(std::move(image));
        sheet->name = oneSheetPerPage_ ? QStringLiteral("Page %1").arg(pageNumber)
                                       : QStringLiteral("All Page");
        TableFillRules rules;
        rules.resolution = resolution;
        // Sheet edges are thick only from 2 px up, and number-like texts become values.
        rules.thickEdgeFromWidth = kSheetThickEdgePixels;
        rules.alignment = CellAlignmentRule::Excel;
        rules.numbersAsValues = true;
        fillCellGrid(*sheet, *workbook_, table, rules);
        return true;
    });
}

bool COOXConverter::SaveDocument(int, const QString& outputPath)
{
    bool ok = false;
    // A writer result of 1 means success; any other value or an exception gives false.
    if (workbook_)
        ok = guarded(false, [&] { return workbook_->Save() == 1; });
    else if (document_)
        ok = guarded(false, [&] { return document_->Save(outputPath) == 1; });
    // Freed whether or not writing succeeded, so the next job starts with no model.
    DiscardDocument();
    return ok;
}

void COOXConverter::DiscardDocument()
{
    document_.reset();
    workbook_.reset();
}

} // namespace veldar
