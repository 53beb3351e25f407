#include "targets/TextOutput.h"

#include "engine/ConvShared.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/assembly/PictureRecogniser.h"
#include "engine/layout/TextCleanup.h"

#include <QSaveFile>

namespace veldar {

namespace {

// Shares of a page's progress span.
constexpr float kAfterExtraction = 0.4f;
constexpr float kAfterCleanup = 0.8f;
// Hyphens on each side of the "Page N" separator line.
constexpr int kSeparatorDashes = 53;

void appendUtf16(QByteArray& out, const std::u16string& text)
{
    for (char16_t unit : text) {
        out.append(static_cast<char>(unit & 0xFF));
        out.append(static_cast<char>(unit >> 8));
    }
}

} // namespace

TextOutput::TextOutput(JobContext& context) : context_(context) {}

TextOutput::~TextOutput()
{
    abandon();
}

bool TextOutput::begin(const ConvFileInfo& job, const ConvOptions& options, int)
{
    if (options.ocrEnabled) {
        context_.setLastError(kOcrNotAvailable);
        return false;
    }
    file_ = std::make_unique<QSaveFile>(job.outputPath);
    if (!file_->open(QIODevice::WriteOnly)) {
        context_.setLastError("cannot create " + job.outputPath.toStdString() + ": " +
                              file_->errorString().toStdString());
        file_.reset();
        return false;
    }
    return true;
}

void TextOutput::skipPage()
{
    context_.ReleasePage(true);
    context_.shared().progressInPage(1);
}

QByteArray TextOutput::pageBlock(const std::vector<TextLine>& lines, int pageNumber,
                                 const std::atomic<unsigned char>* cancel)
{
    QByteArray out("\xFF\xFE", 2);
    for (const TextLine& line : lines) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        for (const TextSpan& span : line.spans)
            appendUtf16(out, span.text);
        appendUtf16(out, u"\r\n");
    }
    const QByteArray dashes(kSeparatorDashes, '-');
    const QByteArray separator =
        dashes + "Page " + QByteArray::number(pageNumber) + dashes + "\r\n";
    appendUtf16(out, std::u16string(separator.begin(), separator.end()));
    return out;
}

bool TextOutput::convertPage(const ConvFileInfo&, int, int page, const ConvOptions&)
{
    ExtractRequest request;
    request.pageNumber = page;
    request.dpi = 300;
    request.collectPictures = false; // pictures matter only for recognising their text
    request.renderBackground = false;
    // A page that cannot be read is left out and the rest of the document still converts.
    if (!context_.extractPageData(request)) {
        skipPage();
        return true;
    }
    ConvShared& shared = context_.shared();
    shared.progressInPage(kAfterExtraction);

    std::vector<TextLine>& lines = context_.pageLines();
    CleanWhiteSpace(lines);
    ResolveOverlaps(lines, &shared.cancelFlag);
    shared.progressInPage(kAfterCleanup);

    file_->write(pageBlock(lines, page, &shared.cancelFlag));
    context_.ReleasePage(true);
    shared.progressInPage(1);
    return true;
}

bool TextOutput::end(const ConvFileInfo& job)
{
    if (!file_) return false;
    const bool ok = file_->commit();
    if (!ok)
        context_.setLastError("cannot write " + job.outputPath.toStdString() + ": " +
                              file_->errorString().toStdString());
    file_.reset();
    return ok;
}

void TextOutput::abandon()
{
    if (file_) file_->cancelWriting();
    file_.reset();
}

} // namespace veldar
