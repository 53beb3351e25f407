/*
 * Writes a job's text into a staged file, one page block at a time. begin checks the recogniser
 * and opens the staged output. convertPage extracts a page, optionally recognises its pictures and
 * folds the invisible text layer into the page lines. It then cleans the lines and appends the
 * page's UTF-16LE block. end commits the file only if at least one page was written. An unreadable
 * or unrecognisable page is skipped without failing the job, while a write error fails it;
 * PageProgress advances on every path.
 */
#include "targets/TextOutput.h"

#include "common/StagedOutput.h"
#include "common/Units.h"
#include "engine/JobControl.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/PageContent.h"
#include "engine/assembly/PageProgress.h"
#include "engine/assembly/InvisibleText.h"
#include "engine/assembly/PictureRecognition.h"
#include "engine/layout/TextCleanup.h"

namespace veldar {

namespace {

// Hyphens on each side of the "Page N" separator line.
constexpr int kSeparatorDashes = 53;

void appendUtf16(QByteArray& out, const std::u16string& text)
{
    // Each UTF-16 code unit is written low byte first: 'A' (0x0041) becomes 41 00, and surrogate
    // pairs pass through unit by unit.
    for (char16_t unit : text) {
        out.append(static_cast<char>(unit & 0xFF));
        out.append(static_cast<char>(unit >> 8));
    }
}

} // namespace

TextOutput::TextOutput(JobContext& context, std::unique_ptr<PictureRecogniser> recogniser)
    : context_(context), recogniser_(std::move(recogniser))
{
}

// Drops any staged file left by a job that did not reach end.
TextOutput::~TextOutput()
{
    abandon();
}

bool TextOutput::begin(const ConvFileInfo& job, const ConvOptions& options, int)
{
    if (!RecogniserReady(context_, options, recogniser_.get())) return false;
    // Reset so that end judges only this job's pages.
    pagesWritten_ = 0;
    file_ = std::make_unique<StagedOutput>(OutputPath(job.outputPath));
    if (!file_->isOpen()) {
        context_.setLastError("cannot create " + job.outputPath.toStdString() + ": " +
                              file_->errorString().toStdString());
        // Dropped so that a later end sees no file and fails.
        file_.reset();
        return false;
    }
    return true;
}

void TextOutput::skipPage(PageProgress& progress)
{
    // Releases the page data and finishes its progress span, so a skipped page still advances the
    // job.
    context_.ReleasePage(true);
    progress.finish();
}

QByteArray TextOutput::pageBlock(const std::vector<TextLine>& lines, int pageNumber,
                                 const std::atomic<unsigned char>* cancel)
{
    // Each block opens with the FF FE byte-order mark, so a file of several pages carries one mark
    // per page.
    QByteArray out("\xFF\xFE", 2);
    for (const TextLine& line : lines) {
        // Checked before each line: a cancel ends the lines, but the separator is still added.
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        for (const TextSpan& span : line.spans)
            appendUtf16(out, span.text);
        appendUtf16(out, u"\r\n");
    }
    // For page 7 this gives 53 dashes, "Page 7", 53 more dashes and CR LF.
    const QByteArray dashes(kSeparatorDashes, '-');
    const QByteArray separator =
        dashes + "Page " + QByteArray::number(pageNumber) + dashes + "\r\n";
    // The separator is ASCII, so widening each byte to a char16_t gives its UTF-16 form.
    appendUtf16(out, std::u16string(separator.begin(), separator.end()));
    return out;
}

bool TextOutput::recognisePictures(const ConvOptions& options, PageProgress& progress)
{
    PageContent& page = context_.page();
    // Runs before recognition and writes into the same page lines that the recognised text joins.
    InvisibleText::intoLines(page.invisibleLines, page.pictures, options.ocrForce,
                             recogniser_->fontFor(options.ocrLanguage), page.lines);
    return RecognisePicturesIntoText(*recogniser_, options, page.pictures, page.lines,
                                     units::kPageDpi, progress, &context_.control().cancelFlag);
}

bool TextOutput::convertPage(const ConvFileInfo& job, int, int page, const ConvOptions& options)
{
    const bool ocr = options.ocrEnabled != 0;
    ExtractRequest request;
    request.pageNumber = page;
    request.dpi = units::kPageDpi;
    request.collectPictures = ocr; // pictures matter only for recognising their text
    request.pictureDpi = PictureDpiFor(options);
    request.keepPicturesOut = true;
    request.renderBackground = false;
    request.textStyles = false; // plain text shows no fonts and no underlines
    JobControl& shared = context_.control();
    PageProgress progress(shared);
    // A page that cannot be read (or whose pictures cannot be) is left out and the rest of
    // the document still converts.
    if (!context_.extractPageData(request)) {
        skipPage(progress);
        return true;
    }
    progress.reach(ocr ? PageProgress::kExtractedWithOcr : PageProgress::kExtracted);
    if (ocr) {
        if (!recognisePictures(options, progress)) {
            skipPage(progress);
            return true;
        }
        progress.reach(PageProgress::kRecognised);
    }

    std::vector<TextLine>& lines = context_.pageLines();
    // Plain text is what a reader would copy from the page: an invisible layer is text too.
    std::vector<TextLine>& layer = context_.page().invisibleLines;
    // The layer's lines are moved, then the layer is cleared so its moved-from entries are not
    // reused.
    lines.insert(lines.end(), std::make_move_iterator(layer.begin()),
                 std::make_move_iterator(layer.end()));
    layer.clear();
    // Cleanup runs after the merge, so invisible lines are cleaned and de-overlapped along with
    // the rest.
    CleanWhiteSpace(lines);
    ResolveOverlaps(lines, &shared.cancelFlag);
    progress.reach(ocr ? PageProgress::kTextReadyWithOcr : PageProgress::kRecognised);

    const QByteArray block = pageBlock(lines, page, &shared.cancelFlag);
    // A short write fails the job, unlike an unreadable page, and the page is still released.
    if (file_->device()->write(block) != block.size()) {
        context_.setLastError("cannot write " + job.outputPath.toStdString());
        context_.ReleasePage(true);
        return false;
    }
    // Counted only after a successful write; end relies on this count.
    ++pagesWritten_;
    context_.ReleasePage(true);
    progress.finish();
    return true;
}

bool TextOutput::end(const ConvFileInfo& job)
{
    if (!file_) return false;
    if (pagesWritten_ == 0) {
        // An empty file would pass for the document's text: the job fails as the other
        // formats do, with the reason the last page gave.
        const std::string cause = context_.lastError();
        // With a last error of "bad page" the message becomes "no page could be converted (bad
        // page)"; with none, the parenthesis is left out.
        context_.setLastError("no page could be converted" +
                              (cause.empty() ? std::string() : " (" + cause + ")"));
        abandon();
        return false;
    }
    const bool ok = file_->commit();
    if (!ok)
        context_.setLastError("cannot write " + job.outputPath.toStdString() + ": " +
                              file_->errorString().toStdString());
    // Reset whether or not the commit worked, so a later abandon or the destructor has nothing
    // left to drop.
    file_.reset();
    return ok;
}

void TextOutput::abandon()
{
    file_.reset(); // the staged file goes with it
}

} // namespace veldar
