#include "engine/assembly/SheetAssembler.h"

#include "engine/JobControl.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/PageContent.h"
#include "engine/assembly/PageBuilder.h"
#include "engine/assembly/PagePictures.h"
#include "engine/assembly/PageProgress.h"
#include "engine/assembly/InvisibleText.h"
#include "engine/assembly/PictureRecogniser.h"
#include "engine/assembly/PictureRecognition.h"
#include "engine/assembly/RuledBoxCells.h"
#include "engine/assembly/SheetGrid.h"
#include "engine/assembly/TextAssembly.h"
#include "engine/encoders/ImageEncoders.h"
#include "engine/layout/GridBuilder.h"
#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/PageLayoutAnalyser.h"
#include "engine/mupdf/MuError.h"

#include <algorithm>

namespace veldar {

namespace {

bool inAnyCell(const TextLine& line, const std::vector<RuledCell>& cells)
{
    return std::any_of(cells.begin(), cells.end(),
                       [&](const RuledCell& c) { return intersectsRect(line.rect, cellRect(c)); });
}

} // namespace

SheetAssembler::SheetAssembler(JobContext& context, PageBuilder& builder,
                               PictureRecogniser* recogniser)
    : context_(context), builder_(builder), recogniser_(recogniser)
{
}

bool SheetAssembler::keepsFormatting(const ConvOptions& options)
{
    return options.excelSheetPerPage ? !options.excelWithoutFormatting
                                     : options.excelOnlyTables != 0;
}

bool SheetAssembler::extract(int pageNumber, const ConvOptions& options)
{
    ExtractRequest request;
    request.pageNumber = pageNumber;
    request.dpi = kDpi;
    // The ruling lines give the tables their cells even where their look is not kept.
    request.analyseRules = true;
    request.collectPictures = options.ocrEnabled != 0; // only to recognise them
    request.pictureDpi = PictureDpiFor(options);
    request.keepPicturesOut = true;
    request.wholeSizes = true;
    request.uprightTurnedPages = true; // a sheet wants the table's rows across
    return context_.extractPageData(request);
}

bool SheetAssembler::recognise(const ConvOptions& options, PageProgress& progress)
{
    PageContent& page = context_.page();
    InvisibleText::intoLines(page.invisibleLines, page.pictures, options.ocrForce,
                             recogniser_->fontFor(options.ocrLanguage), page.lines);
    return RecognisePicturesIntoText(*recogniser_, options, page.pictures, page.lines, kDpi,
                                     progress, &context_.control().cancelFlag);
}

bool SheetAssembler::convert(int position, int pageNumber, int pageCount,
                             const ConvOptions& options)
{
    JobControl& shared = context_.control();
    PageProgress progress(shared);
    const bool ocr = options.ocrEnabled != 0;
    if (!RecogniserReady(context_, options, recogniser_)) return EndPageEarly(context_, progress);
    if (!extract(pageNumber, options)) return EndPageEarly(context_, progress);
    progress.reach(ocr ? PageProgress::kExtractedWithOcr : PageProgress::kExtracted);
    if (ocr && !recognise(options, progress)) return EndPageEarly(context_, progress);
    progress.reach(PageProgress::kRecognised);
    if (shared.cancelled()) return EndPageEarly(context_, progress);

    PageContent& page = context_.page();
    const bool oneSheet = !options.excelSheetPerPage;
    if (oneSheet && position < pageCount) {
        // The next page is read below this one; the grid is built with the last page.
        page.verticalOffset += page.box.height();
        context_.ReleasePage(false);
        progress.finish();
        return true;
    }
    if (oneSheet && options.excelOnlyTables)
        std::erase_if(page.lines, [&](const TextLine& l) { return !inAnyCell(l, page.cells); });

    bool added = false;
    try {
        added = addSheet(position, pageNumber, keepsFormatting(options));
    } catch (const std::exception& e) {
        // The grid ran out of memory, or the page picture could not be written.
        context_.setLastError(e.what());
        return EndPageEarly(context_, progress);
    }
    context_.ReleasePage(true);
    progress.finish();
    return added;
}

bool SheetAssembler::addSheet(int position, int pageNumber, bool keepFormatting)
{
    PageContent& page = context_.page();
    const std::atomic<unsigned char>* cancel = &context_.control().cancelFlag;
    // Open boxes would only draw their rules; without the formatting they would cut the
    // table's columns where no line stands.
    if (!keepFormatting)
        std::erase_if(page.cells, [](const RuledCell& c) { return !RuledBoxCells::closed(c); });
    PageLayoutAnalyser::Settings settings;
    settings.dpi = kDpi;
    if (!PageLayoutAnalyser(settings, cancel).prepareLines(page.lines, page.cells)) return false;

    GridResult grid;
    std::vector<GridCell> cells;
    if (!BuildGrid(0, 0, page.box.width(), page.verticalOffset + page.box.height(), page.lines,
                   page.cells, grid, cells, cancel))
        return false;
    SheetGrid::join(grid, cells, page.cells);

    // The sheet shows the grid alone: its picture is the page cleared to white.
    if (!page.raster) throw MuError("the page has no picture");
    muTry(page.context(), [&] { fz_clear_pixmap_with_value(page.context(), page.raster, 255); });
    const EncodedPicture picture =
        EncodePagePicture(page.context(), page.raster, kDpi, QLatin1String(kPictureFile));
    // Without the formatting the grid still knows its ruled boxes, but the sheet is given
    // none: no borders, no fills.
    const std::vector<RuledCell> ruled =
        keepFormatting ? withOfficeFills(page.cells) : std::vector<RuledCell>{};
    return builder_.AddSheetPage(position, pageNumber, {grid, cells, page.lines, ruled}, picture,
                                 kDpi);
}

} // namespace veldar
