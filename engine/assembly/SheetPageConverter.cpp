/*
 * Converts one page into a spreadsheet sheet. It extracts the page at kDpi and, when OCR is on,
 * moves the words recognised in its pictures into the page's lines. With one sheet for all pages,
 * every page but the last only adds its height to the vertical offset. The last page, or each page
 * when every page gets its own sheet, has its grid built, joined by SheetGrid and handed to the
 * builder with a white page picture. The engine holds the page content between calls, and each
 * return path finishes the progress span.
 */
#include "engine/assembly/SheetPageConverter.h"

#include "engine/ConvEngine.h"
#include "engine/ConvShared.h"
#include "engine/ConvTypes.h"
#include "engine/assembly/FileGuard.h"
#include "engine/assembly/PageBuilder.h"
#include "engine/assembly/PagePictures.h"
#include "engine/assembly/PageProgress.h"
#include "engine/assembly/PictureRecogniser.h"
#include "engine/assembly/PictureRecognition.h"
#include "engine/assembly/SheetGrid.h"
#include "engine/assembly/TextAssembly.h"
#include "engine/layout/GridBuilder.h"
#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/PageLayoutAnalyser.h"
#include "engine/mupdf/MuError.h"
#include "engine/output/ImageEncoders.h"

#include <algorithm>

namespace veldar {

namespace {

// A line counts as part of a table when its rectangle meets any ruled cell's rectangle; with no
// ruled cells, no line does.
bool inAnyCell(const TextLine& line, const std::vector<RuledCell>& cells)
{
    return std::any_of(cells.begin(), cells.end(),
                       [&](const RuledCell& c) { return intersectsRect(line.rect, cellRect(c)); });
}

// The recognised words of the pictures join the page's text where they stand on the page.
void takeRecognisedLines(std::vector<PictureRegion>& pictures, std::vector<TextLine>& lines)
{
    // Only text-block regions with recognised lines give words, and their lines are moved by the
    // region's top-left corner onto the page.
    for (PictureRegion& region : pictures) {
        if (region.type != PictureTextBlock || !region.textLines) continue;
        for (TextLine& line : *region.textLines) {
            translateLine(line, region.rect.left, region.rect.top);
            lines.push_back(std::move(line));
        }
    }
    // The picture list is emptied whatever was recognised, so no region is handed on after this.
    pictures.clear();
}

} // namespace

SheetPageConverter::SheetPageConverter(ConvEngine& engine, PageBuilder& builder,
                                       PictureRecogniser* recogniser)
    : engine_(engine), builder_(builder), recogniser_(recogniser)
{
}

bool SheetPageConverter::analyseRules(const ConvOptions& options)
{
    // A sheet per page reads the rules unless formatting is off; one sheet reads them only when it
    // keeps just the tables, since the rules then decide which lines stay.
    return options.excelSheetPerPage ? !options.excelWithoutFormatting
                                     : options.excelOnlyTables != 0;
}

bool SheetPageConverter::extract(int pageNumber, const ConvOptions& options)
{
    ExtractRequest request;
    request.pageNumber = pageNumber;
    request.dpi = kDpi;
    request.analyseRules = analyseRules(options);
    request.collectPictures = options.ocrEnabled != 0; // only to recognise them
    request.keepPicturesOut = true;
    request.wholeSizes = true;
    return engine_.extractPageData(request);
}

// Every failure leaves through here: picture files are removed, the page is released, the progress
// span is completed and false goes to the caller.
bool SheetPageConverter::endEarly(PageProgress& progress)
{
    RemovePictureFiles(engine_.page().pictures);
    engine_.ReleasePage(true);
    progress.finish();
    return false;
}

bool SheetPageConverter::recognise(PageProgress& progress)
{
    PageContent& page = engine_.page();
    // The files are removed and the recognised lines taken in even when recognition failed; only
    // the result reports the failure.
    const bool ok =
        RecognisePictures(*recogniser_, page.pictures, kDpi, 1, progress, &convShared().cancelFlag);
    RemovePictureFiles(page.pictures);
    takeRecognisedLines(page.pictures, page.lines);
    return ok;
}

bool SheetPageConverter::convert(int position, int pageNumber, int pageCount,
                                 const ConvOptions& options)
{
    ConvShared& shared = convShared();
    PageProgress progress(shared);
    const bool ocr = options.ocrEnabled != 0;
    // OCR asked for without a recogniser fails before anything is extracted, with the error set on
    // the engine.
    if (ocr && !recogniser_) {
        engine_.setLastError(kOcrNotAvailable);
        return endEarly(progress);
    }
    if (!extract(pageNumber, options)) return endEarly(progress);
    progress.reach(ocr ? PageProgress::kExtractedWithOcr : PageProgress::kExtracted);
    if (ocr && !recognise(progress)) return endEarly(progress);
    progress.reach(PageProgress::kRecognised);
    if (shared.cancelled()) return endEarly(progress);

    PageContent& page = engine_.page();
    const bool oneSheet = !options.excelSheetPerPage;
    // With three pages in one sheet, positions 1 and 2 each add their page height to the offset
    // and return here, and position 3 builds the grid over the offset plus its own height.
    if (oneSheet && position < pageCount) {
        // The next page is read below this one; the grid is built with the last page.
        page.verticalOffset += page.box.height();
        engine_.ReleasePage(false);
        progress.finish();
        return true;
    }
    // The table filter applies only with one sheet for all pages, after the last page has been
    // read.
    if (oneSheet && options.excelOnlyTables)
        std::erase_if(page.lines, [&](const TextLine& l) { return !inAnyCell(l, page.cells); });

    bool added = false;
    // addSheet throws when the page has no picture or the grid cannot be built; the error text
    // goes to the engine.
    try {
        added = addSheet(position, pageNumber);
    } catch (const std::exception& e) {
        // The grid ran out of memory, or the page picture could not be written.
        engine_.setLastError(e.what());
        return endEarly(progress);
    }
    engine_.ReleasePage(true);
    progress.finish();
    return added;
}

bool SheetPageConverter::addSheet(int position, int pageNumber)
{
    PageContent& page = engine_.page();
    const std::atomic<unsigned char>* cancel = &convShared().cancelFlag;
    PageLayoutAnalyser::Settings settings;
    settings.dpi = kDpi;
    if (!PageLayoutAnalyser(settings, cancel).prepareLines(page.lines, page.cells)) return false;

    GridResult grid;
    std::vector<GridCell> cells;
    // The grid runs from 0 down to the offset plus this page's height, so it covers every page
    // read one under the other.
    if (!BuildGrid(0, 0, page.box.width(), page.verticalOffset + page.box.height(), page.lines,
                   page.cells, grid, cells, cancel))
        return false;
    SheetGrid::join(grid, cells);

    // The sheet shows the grid alone: its picture is the page cleared to white.
    if (!page.raster) throw MuError("the page has no picture");
    muTry(engine_.context(),
          [&] { fz_clear_pixmap_with_value(engine_.context(), page.raster, 255); });
    const QString path = ConvEngine::TempFolderPath() + QLatin1String(kPictureFile);
    const FileGuard guard(path);
    WriteJpeg(engine_.context(), page.raster, path);
    // Cells that no box fills get the Office "no fill" value before they reach the builder.
    const std::vector<RuledCell> ruled = withOfficeFills(page.cells);
    return builder_.AddSheetPage(position, pageNumber, {grid, cells, page.lines, ruled}, path,
                                 kDpi);
}

} // namespace veldar
