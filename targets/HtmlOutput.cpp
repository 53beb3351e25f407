/*
 * Implements the HTML target through the engine's begin, convertPage and end sequence. begin
 * clears the pages written so far and checks the recogniser, the page list and the site folder.
 * Each convertPage extracts one page, optionally recognises its pictures, then cleans the lines.
 * It writes the background JPEG and the page file, recording the page in written_. end builds
 * paging.html and index.html from written_ alone. Every per-page failure goes through failPage,
 * which releases the page and finishes progress before returning false.
 */
#include "targets/HtmlOutput.h"

#include "common/OutputFolder.h"
#include "common/StagedOutput.h"
#include "common/Units.h"
#include "engine/JobControl.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/PageContent.h"
#include "engine/assembly/PageProgress.h"
#include "engine/assembly/InvisibleText.h"
#include "engine/assembly/PictureRecognition.h"
#include "engine/assembly/WordEraser.h"
#include "engine/layout/TextCleanup.h"
#include "targets/HtmlElement.h"
#include "targets/HtmlPage.h"
#include "targets/HtmlSite.h"

namespace veldar {

HtmlOutput::HtmlOutput(JobContext& context, std::unique_ptr<PictureRecogniser> recogniser)
    : context_(context), recogniser_(std::move(recogniser))
{
}

bool HtmlOutput::writeFile(const OutputPath& path, const HtmlElement& tree)
{
    StagedOutput file(path);
    const QByteArray text = tree.serialise();
    // The condition short-circuits, so commit is reached only when the file is open, has a device,
    // and took every byte. A short write therefore never replaces an earlier file.
    if (file.isOpen() && file.device() && file.device()->write(text) == text.size() &&
        file.commit())
        return true;
    context_.setLastError("cannot write " + path.filePath().toStdString() + ": " +
                          file.errorString().toStdString());
    return false;
}

bool HtmlOutput::begin(const ConvFileInfo& job, const ConvOptions& options, int)
{
    // The object outlives single jobs, so the last job's pages are dropped here; otherwise they
    // would appear in this job's page list.
    written_.clear();
    if (!RecogniserReady(context_, options, recogniser_.get())) return false;
    const std::vector<int>& pages = context_.control().pageList;
    // An empty page list fails before any folder is created.
    if (pages.empty()) {
        context_.setLastError("no page to write");
        return false;
    }
    // The site's folder as it is, before a page is rendered for it: a link is refused.
    const OutputFolder site = OutputFolder::make(OutputPath(job.outputPath), false);
    if (!site.isOpen()) {
        context_.setLastError("cannot write the site " + site.errorString().toStdString());
        return false;
    }
    return true;
}

bool HtmlOutput::failPage(std::string message, PageProgress& progress)
{
    // An empty message keeps whatever error the failing step already recorded in the context.
    if (!message.empty()) context_.setLastError(std::move(message));
    context_.ReleasePage(true);
    progress.finish();
    return false;
}

bool HtmlOutput::recognisePictures(const ConvOptions& options, PageProgress& progress)
{
    PageContent& page = context_.page();
    // Marks where newly added lines start. The eraser then sees only the invisible-text and
    // recognised lines, not the page's extracted text.
    const size_t before = page.lines.size();
    InvisibleText::intoLines(page.invisibleLines, page.pictures, options.ocrForce,
                             recogniser_->fontFor(options.ocrLanguage), page.lines);
    if (!RecognisePicturesIntoText(*recogniser_, options, page.pictures, page.lines,
                                   units::kHtmlDpi, progress, &context_.control().cancelFlag))
        return false;
    // The words stand over the page picture, which shows each of them once, as text.
    WordEraser::eraseFromRaster(page.raster,
                                std::span<const TextLine>(page.lines).subspan(before));
    return true;
}

bool HtmlOutput::convertPage(const ConvFileInfo& job, int, int page, const ConvOptions& options)
{
    JobControl& shared = context_.control();
    PageProgress progress(shared);
    const bool ocr = options.ocrEnabled != 0;
    ExtractRequest request;
    request.pageNumber = page;
    request.dpi = units::kHtmlDpi;
    request.collectPictures = ocr;   // pictures matter only for recognising their text
    request.pictureDpi = PictureDpiFor(options);
    request.keepPicturesOut = false; // they stay visible in the background picture
    if (!context_.extractPageData(request)) return failPage({}, progress);
    // Ignoring images blanks the raster rather than skipping it; the background file is still
    // written further down.
    if (options.htmlIgnoreImages) context_.clearPageRaster();
    // The stage names differ with and without OCR, so the progress steps match the work actually
    // done.
    progress.reach(ocr ? PageProgress::kExtractedWithOcr : PageProgress::kExtracted);
    if (ocr) {
        if (!recognisePictures(options, progress)) return failPage({}, progress);
        progress.reach(PageProgress::kRecognised);
    }

    std::vector<TextLine>& lines = context_.pageLines();
    CleanWhiteSpace(lines);
    // Overlaps are resolved after white space is cleaned, at the same 120 dpi the page is laid out
    // in.
    ResolveOverlaps(lines, &shared.cancelFlag, units::kHtmlDpi);

    // The picture is written even without images, white, so that the site has every file.
    const OutputPath site(job.outputPath);
    const OutputFolder backgrounds =
        OutputFolder::make(site.child(HtmlSite::backgroundFolder()), false);
    if (!backgrounds.isOpen())
        return failPage("cannot create " + backgrounds.errorString().toStdString(), progress);
    context_.writePageRaster(site.child(HtmlSite::backgroundFileName(page)), QStringLiteral("jpg"));
    // Without OCR, kRecognised is first reached here. With OCR it was reached before, so the later
    // kTextReadyWithOcr stage is used instead.
    progress.reach(ocr ? PageProgress::kTextReadyWithOcr : PageProgress::kRecognised);

    HtmlPage::Settings settings;
    settings.page = page;
    const PixelRect box = context_.pageBox();
    // Width and height are the page box's right and bottom edges, which is why the settings
    // describe them as edges.
    settings.width = box.right;
    settings.height = box.bottom;
    settings.dpi = units::kHtmlDpi;
    settings.background = !options.htmlIgnoreImages;
    settings.links = !options.htmlIgnoreLinks;
    // Links are fetched only when the page will use them; otherwise linkSpans is never called and
    // an empty list is passed.
    const std::vector<PageLink> links =
        settings.links ? context_.pageLinks() : std::vector<PageLink>{};
    const std::optional<HtmlElement> tree =
        HtmlPage::tree(lines, links, settings, &shared.cancelFlag);
    // tree returns nothing only when the cancel flag was set, so the page fails without a message
    // of its own.
    if (!tree) return failPage({}, progress);
    if (!writeFile(site.child(HtmlSite::pageFileName(page)), *tree)) return failPage({}, progress);
    // The page is recorded only after its file is committed, so the page list never names a page
    // that has no file.
    written_.push_back(page);
    context_.ReleasePage(true);
    progress.finish();
    return true;
}

bool HtmlOutput::end(const ConvFileInfo& job)
{
    // The entry last: it exists only for a site whose every page is there.
    const OutputPath site(job.outputPath);
    if (written_.empty()) {
        context_.setLastError("no page could be written");
        return false;
    }
    // && short-circuits, so index.html is written only after paging.html succeeded. Its content
    // frame opens the first page written, e.g. pages {3, 4, 5} open page00003.html.
    return writeFile(site.child(QStringLiteral("paging.html")), HtmlSite::pagingTree(written_)) &&
           writeFile(site.child(QStringLiteral("index.html")),
                     HtmlSite::indexTree(written_.front()));
}

} // namespace veldar
