/*
 * Converts one page for an office-like output. It extracts the page through the engine, extracts a
 * wide page again smaller when recognition is on, and recognises its pictures. It then hands the
 * background, pictures and text to the page builder. Each failure goes through endEarly(), which
 * deletes the page's picture files, releases the page and finishes the progress; success also
 * releases the page. A book page that is only its picture skips analysis and recognition.
 */
#include "OfficePageConverter.h"

#include "../ConvEngine.h"
#include "../ConvTypes.h"
#include "PageBuilder.h"
#include "PagePictures.h"
#include "PageProgress.h"
#include "PictureRecogniser.h"
#include "PictureRecognition.h"
#include "ShapeRegions.h"
#include "TextAssembly.h"

namespace veldar {

namespace {

constexpr int kTwipsPerInch = 1440;

} // namespace

OfficePageConverter::OfficePageConverter(ConvEngine& engine, PageBuilder& builder,
                                         OfficeVariant variant, PictureRecogniser* recogniser)
    : engine_(engine), builder_(builder), variant_(variant), recogniser_(recogniser)
{
}

// Only with recognition can a page be scaled. Its width in twips is widthPx × kTwipsPerInch ÷
// kDpi, computed in 64 bits before truncating to int. Beyond kWidePageTwips the scale is that
// width ÷ kScaledPageTwips; otherwise it is 1.
float OfficePageConverter::pageScale(int widthPx, bool ocr)
{
    if (!ocr) return 1;
    const auto twips = static_cast<int>(static_cast<long long>(widthPx) * kTwipsPerInch / kDpi);
    return twips > kWidePageTwips ? float(twips) / kScaledPageTwips : 1.0f;
}

bool OfficePageConverter::extract(int pageNumber, float dpi, bool pictureOnly)
{
    ExtractRequest request;
    request.pageNumber = pageNumber;
    request.dpi = dpi;
    if (pictureOnly) {
        // The page is its picture: rendered whole, text included, nothing taken out of it.
        request.imageMode = true;
        request.renderWholePage = true;
        return engine_.extractPageData(request);
    }
    // Ruling lines are analysed for every variant but PowerPoint.
    request.analyseRules = variant_ != OfficeVariant::PowerPoint;
    request.collectPictures = true;
    request.keepPicturesOut = true;
    request.rotatedTextInBackground = true;
    return engine_.extractPageData(request);
}

bool OfficePageConverter::endEarly(PageProgress& progress)
{
    // Picture files are removed before the page is released, so a failed page leaves none on disk.
    RemovePictureFiles(engine_.page().pictures);
    engine_.ReleasePage(true);
    progress.finish();
    return false;
}

bool OfficePageConverter::convert(int position, int pageNumber, const ConvOptions& options)
{
    ConvShared& shared = convShared();
    PageProgress progress(shared);
    const bool epub = variant_ == OfficeVariant::Epub;
    const bool pictureOnly = epub && !options.epubTextAndImages;
    // A book page that is only its picture has nothing to recognise.
    const bool ocr = options.ocrEnabled != 0 && !pictureOnly;
    // Recognition is asked for but there is no recogniser, so the page fails before extraction,
    // with kOcrNotAvailable as the error.
    if (ocr && !recogniser_) {
        engine_.setLastError(kOcrNotAvailable);
        return endEarly(progress);
    }
    if (!extract(pageNumber, kDpi, pictureOnly)) return endEarly(progress);
    // Book pages keep their size: a reader scales them, not the page's analysis.
    const float scale = epub ? 1.0f : pageScale(engine_.page().box.width(), ocr);
    // The first extraction's picture files and page objects are freed, then the page is extracted
    // again at kDpi ÷ scale so its pixel width matches the scaled page.
    if (scale != 1) {
        RemovePictureFiles(engine_.page().pictures);
        engine_.ReleasePage(true);
        if (!extract(pageNumber, kDpi / scale, false)) return endEarly(progress);
    }
    progress.reach(ocr ? PageProgress::kExtractedWithOcr : PageProgress::kExtracted);

    PageContent& page = engine_.page();
    PrepareShapeRegions(page.lines, page.pictures);
    // A recognition failure, including a cancel seen through the flag, ends the page.
    if (ocr &&
        !RecognisePictures(*recogniser_, page.pictures, kDpi, scale, progress, &shared.cancelFlag))
        return endEarly(progress);
    progress.reach(PageProgress::kRecognised);
    // A cancel that arrives after recognition still stops the page before anything of it is
    // written.
    if (shared.cancelled()) return endEarly(progress);
    try {
        if (!assemble(position, pageNumber, scale, ocr, pictureOnly, progress))
            return endEarly(progress);
    } catch (const std::exception& e) {
        // The background could not be written, or memory ran out.
        engine_.setLastError(e.what());
        return endEarly(progress);
    }

    engine_.ReleasePage(true);
    progress.finish();
    return true;
}

QString OfficePageConverter::backgroundPath(int pageNumber) const
{
    // A book keeps every page's picture until it is saved: each has a name of its own.
    const QString name = variant_ == OfficeVariant::Epub
                             ? QString::asprintf(kBookBackgroundFile, pageNumber, 1)
                             : QLatin1String(kBackgroundFile);
    // The file lies in the engine's temporary folder.
    return ConvEngine::TempFolderPath() + name;
}

bool OfficePageConverter::assemble(int position, int pageNumber, float scale, bool ocr,
                                   bool pictureOnly, PageProgress& progress)
{
    PageContent& page = engine_.page();
    const PixelRect box = page.box;
    builder_.BeginPage(position, kDpi, box.width(), box.height());
    AddPageBackground(builder_, engine_.context(), page.raster, box, kDpi,
                      backgroundPath(pageNumber));
    if (pictureOnly) return true;
    AddPictures(builder_, page.pictures, page.lines, kDpi);
    // Every picture file is consumed now; the regions stay for their text.
    for (PictureRegion& picture : page.pictures)
        picture.filePath.clear();

    TextAssembly::Settings settings;
    settings.pageWidth = box.width();
    settings.pageHeight = box.height();
    settings.scale = scale;
    settings.overlapsOnly = variant_ == OfficeVariant::PowerPoint;
    TextAssembly text(builder_, settings, &convShared().cancelFlag);
    std::vector<PictureRegion> blocks;
    // addBands writes the text bands and fills `blocks`; a false result fails the page.
    if (!text.addBands(page.lines, page.cells, blocks)) return false;
    if (ocr) progress.reach(PageProgress::kTextReadyWithOcr);
    // The pictures' text blocks go first, then those from the bands, both with the ruled cells;
    // the second list is written only if the first succeeded.
    return text.addTextBlocks(page.pictures, page.cells) && text.addTextBlocks(blocks, page.cells);
}

} // namespace veldar
