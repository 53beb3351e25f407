/*
 * Converts one page for an office-like output through the job context. It extracts the page, and
 * for a wide page under recognition extracts it again smaller. The invisible text layer is given
 * to the pictures it covers, the remaining candidates are recognised and the font sizes are shrunk
 * by the scale. Background, pictures, text bands, text blocks and vertical columns then go to the
 * page builder. Every failure ends through EndPageEarly(); success releases the page and finishes
 * the progress.
 */
#include "engine/assembly/PageAssembler.h"

#include "common/Units.h"

#include "engine/JobControl.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/PageContent.h"
#include "engine/assembly/InvisibleText.h"
#include "engine/assembly/PageBuilder.h"
#include "engine/assembly/PagePictures.h"
#include "engine/assembly/PageProgress.h"
#include "engine/assembly/PictureRecogniser.h"
#include "engine/assembly/PictureRecognition.h"
#include "engine/assembly/ShapeRegions.h"
#include "engine/assembly/TextAssembly.h"

namespace veldar {

namespace {

// A wide page is drawn 1 ÷ scale of its size: its letters shrink with it, or the text would
// no longer fit the places the page gives it.
void shrinkFonts(std::vector<TextLine>& lines, float scale)
{
    // At scale 1.5, for example, a 12-point span becomes 8 points.
    for (TextLine& line : lines)
        for (TextSpan& span : line.spans)
            span.size /= scale;
}

// Text held by pictures shrinks too; the invisible layer is left as it is.
void shrinkFonts(PageContent& page, float scale)
{
    shrinkFonts(page.lines, scale);
    shrinkFonts(page.columns, scale);
    for (PictureRegion& picture : page.pictures)
        if (picture.textLines) shrinkFonts(*picture.textLines, scale);
}

} // namespace

PageAssembler::PageAssembler(JobContext& context, PageBuilder& builder, OfficeVariant variant,
                             PictureRecogniser* recogniser)
    : context_(context), builder_(builder), variant_(variant), recogniser_(recogniser)
{
}

float PageAssembler::pageScale(int widthPx, bool ocr)
{
    if (!ocr) return 1;
    // The width is converted to twips in 64-bit arithmetic and then truncated to int. Only past
    // kWidePageTwips does the scale become twips ÷ kScaledPageTwips.
    const auto twips = static_cast<int>(static_cast<long long>(widthPx) *
                                        static_cast<long long>(units::kTwipsPerInch) / kDpi);
    return twips > kWidePageTwips ? float(twips) / kScaledPageTwips : 1.0f;
}

bool PageAssembler::extract(int pageNumber, float dpi, bool pictureOnly, float pictureDpi)
{
    ExtractRequest request;
    request.pageNumber = pageNumber;
    request.dpi = dpi;
    if (pictureOnly) {
        // The page is its picture: rendered whole, text included, nothing taken out of it.
        request.imageMode = true;
        request.renderWholePage = true;
        return context_.extractPageData(request);
    }
    request.analyseRules = variant_ != OfficeVariant::PowerPoint;
    request.collectPictures = true;
    // The pictures' resolution comes from the options, apart from the page's own dpi.
    request.pictureDpi = pictureDpi;
    request.keepPicturesOut = true;
    request.rotatedTextInBackground = true;
    // Only the PowerPoint variant asks for vertical writing as text.
    request.verticalWritingAsText = variant_ == OfficeVariant::PowerPoint;
    return context_.extractPageData(request);
}

bool PageAssembler::convert(int position, int pageNumber, const ConvOptions& options)
{
    JobControl& shared = context_.control();
    PageProgress progress(shared);
    const bool epub = variant_ == OfficeVariant::Epub;
    const bool pictureOnly = epub && !options.epubTextAndImages;
    // A book page that is only its picture has nothing to recognise.
    const bool ocr = options.ocrEnabled != 0 && !pictureOnly;
    // If RecogniserReady says recognition cannot run, the page ends before any extraction.
    if (ocr && !RecogniserReady(context_, options, recogniser_))
        return EndPageEarly(context_, progress);
    if (!extract(pageNumber, kDpi, pictureOnly, PictureDpiFor(options))) return EndPageEarly(context_, progress);
    // Book pages keep their size: a reader scales them, not the page's analysis.
    const float scale = epub ? 1.0f : pageScale(context_.page().box.width(), ocr);
    if (scale != 1) {
        // The first extraction is released before the page is extracted again at kDpi ÷ scale.
        context_.ReleasePage(true);
        if (!extract(pageNumber, kDpi / scale, false, PictureDpiFor(options)))
            return EndPageEarly(context_, progress);
    }
    progress.reach(ocr ? PageProgress::kExtractedWithOcr : PageProgress::kExtracted);

    PageContent& page = context_.page();
    PrepareShapeRegions(page.lines, page.pictures);
    // The layer is used first, so the pictures it covers stop being candidates before
    // RecognisePictures runs. Its lines are shown in the recogniser's font for the chosen
    // language.
    if (ocr)
        InvisibleText::intoPictures(page.invisibleLines, page.pictures, options.ocrForce,
                                    recogniser_->fontFor(options.ocrLanguage));
    if (ocr &&
        !RecognisePictures(*recogniser_, options, page.pictures, kDpi, scale, progress,
                           &shared.cancelFlag))
        return EndPageEarly(context_, progress);
    progress.reach(PageProgress::kRecognised);
    if (shared.cancelled()) return EndPageEarly(context_, progress);
    // Shrinking after recognition also covers the text that recognition put into pictures.
    if (scale != 1) shrinkFonts(page, scale);
    try {
        if (!assemble(position, pageNumber, scale, ocr, pictureOnly, progress))
            return EndPageEarly(context_, progress);
    } catch (const std::exception& e) {
        // The background could not be written, or memory ran out.
        context_.setLastError(e.what());
        return EndPageEarly(context_, progress);
    }

    context_.ReleasePage(true);
    progress.finish();
    return true;
}

QString PageAssembler::backgroundName(int pageNumber) const
{
    // A book names each page's picture in its package.
    return variant_ == OfficeVariant::Epub ? QString::asprintf(kBookBackgroundFile, pageNumber, 1)
                                           : QLatin1String(kBackgroundFile);
}

bool PageAssembler::assemble(int position, int pageNumber, float scale, bool ocr, bool pictureOnly,
                             PageProgress& progress)
{
    PageContent& page = context_.page();
    const PixelRect box = page.box;
    builder_.BeginPage(position, kDpi, box.width(), box.height());
    // The raster is written with the page's own MuPDF context.
    AddPageBackground(builder_, context_.page().context(), page.raster, box, kDpi,
                      backgroundName(pageNumber));
    // A page that is only its picture gets just its background.
    if (pictureOnly) return true;
    AddPictures(builder_, page.pictures, page.lines, kDpi);

    TextAssembly::Settings settings;
    settings.pageWidth = box.width();
    settings.pageHeight = box.height();
    settings.scale = scale;
    settings.overlapsOnly = variant_ == OfficeVariant::PowerPoint;
    TextAssembly text(builder_, settings, &context_.control().cancelFlag);
    std::vector<PictureRegion> blocks;
    if (!text.addBands(page.lines, page.cells, blocks)) return false;
    if (ocr) progress.reach(PageProgress::kTextReadyWithOcr);
    // The pictures' blocks come before the bands' blocks, and the first block the builder refuses
    // fails the page.
    if (!text.addTextBlocks(page.pictures, page.cells) || !text.addTextBlocks(blocks, page.cells))
        return false;
    // Vertical columns go last, one at a time, and the first one the builder refuses fails the
    // page.
    for (const TextLine& column : page.columns)
        if (!builder_.AddTextColumn(column, kDpi)) return false;
    return true;
}

} // namespace veldar
