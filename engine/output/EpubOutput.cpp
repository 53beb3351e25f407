/*
 * Adapts the EPUB book writer to the engine's per-job output steps. begin starts a book, with an
 * optional cover page, and fills its metadata from the PDF's information entries. convertPage
 * hands each page to an Office page converter in EPUB mode, which writes through the page builder.
 * end saves the book. The writer, builder and progress monitor live here for one job; the monitor
 * is attached to the writer in begin and detached in end or abandon.
 */
#include "EpubOutput.h"

#include "../ConvEngine.h"
#include "../assembly/OfficePageConverter.h"
#include "../assembly/PictureRecogniser.h"
#include "epub/BookMetadata.h"

#include <QFileInfo>

namespace veldar {

EpubOutput::EpubOutput(ConvEngine& engine, PictureRecogniser* recogniser)
    : engine_(engine), recogniser_(recogniser), builder_(writer_), monitor_(convShared())
{
}

EpubOutput::~EpubOutput()
{
    // Drops any unsaved book; after end the writer holds no book, so this does nothing then.
    abandon();
}

bool EpubOutput::begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount)
{
    // OCR needs a recogniser only when the book keeps both text and images; other EPUB jobs run
    // without one.
    if (options.ocrEnabled && options.epubTextAndImages && !recogniser_) {
        engine_.setLastError(kOcrNotAvailable);
        return false;
    }
    writer_.SetMonitor(&monitor_);
    const bool cover = !options.epubNoCover;
    if (!writer_.BeginDocument(pageCount, cover, options.epubCoverPath)) {
        engine_.setLastError(cover ? "cannot read the cover picture " +
                                         options.epubCoverPath.toStdString()
                                   : std::string("cannot start the book"));
        return false;
    }
    // Metadata is set only after BeginDocument succeeds, since the writer ignores metadata while
    // it holds no book.
    setMetadata(job);
    return true;
}

void EpubOutput::setMetadata(const ConvFileInfo& job)
{
    PdfInfoEntries info;
    info.title = engine_.documentInfo("info:Title");
    info.author = engine_.documentInfo("info:Author");
    info.subject = engine_.documentInfo("info:Subject");
    info.creator = engine_.documentInfo("info:Creator");
    info.producer = engine_.documentInfo("info:Producer");
    info.creationDate = engine_.documentInfo("info:CreationDate");
    SetBookMetadata(writer_, info);
    writer_.SetBookTitle(QFileInfo(job.sourcePath).completeBaseName());
    writer_.SetSourceFile(job.sourcePath);
}

bool EpubOutput::convertPage(const ConvFileInfo&, int position, int page,
                             const ConvOptions& options)
{
    return OfficePageConverter(engine_, builder_, OfficeVariant::Epub, recogniser_)
        .convert(position, page, options);
}

bool EpubOutput::end(const ConvFileInfo& job)
{
    const bool ok = writer_.SaveBook(job.outputPath) == 1;
    writer_.SetMonitor(nullptr);
    // A cancelled job keeps whatever error the cancellation left instead of reporting a write
    // failure.
    if (!ok && !convShared().cancelled())
        engine_.setLastError("cannot write " + job.outputPath.toStdString());
    return ok;
}

void EpubOutput::abandon()
{
    writer_.DiscardBook();
    writer_.SetMonitor(nullptr);
}

} // namespace veldar
