/*
 * Adapts the EPUB writer to the OutputTarget sequence. begin() checks the recogniser and opens the
 * book, convertPage() assembles each page into it through builder_, and end() saves it or
 * abandon() discards it. The job's progress monitor is attached to the writer from begin() and
 * detached by end() or abandon().
 */
#include "targets/EpubOutput.h"

#include "engine/JobControl.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/assembly/PageAssembler.h"
#include "engine/assembly/PictureRecognition.h"
#include "epub/BookMetadata.h"

#include <QFileInfo>

namespace veldar {

// builder_ is handed writer_, which is declared before it and so constructed first; reordering
// these members would give the builder an unconstructed writer.
EpubOutput::EpubOutput(JobContext& context, std::unique_ptr<PictureRecogniser> recogniser)
    : context_(context), recogniser_(std::move(recogniser)), builder_(writer_), monitor_(context)
{
}

EpubOutput::~EpubOutput()
{
    // Runs whether or not end() ran, so a target destroyed in the middle of a job drops its
    // unfinished book.
    abandon();
}

bool EpubOutput::begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount)
{
    // A book of page pictures has nothing to recognise.
    if (options.epubTextAndImages && !RecogniserReady(context_, options, recogniser_.get()))
        return false;
    writer_.SetMonitor(&monitor_);
    const bool cover = !options.epubNoCover;
    if (!writer_.BeginDocument(pageCount, cover, options.epubCoverPath)) {
        // When a cover is asked for, a failed start is reported as the cover picture being
        // unreadable.
        context_.setLastError(cover ? "cannot read the cover picture " +
                                          options.epubCoverPath.toStdString()
                                    : std::string("cannot start the book"));
        return false;
    }
    setMetadata(job);
    return true;
}

void EpubOutput::setMetadata(const ConvFileInfo& job)
{
    PdfInfoEntries info;
    info.title = context_.documentInfo("info:Title");
    info.author = context_.documentInfo("info:Author");
    info.subject = context_.documentInfo("info:Subject");
    info.creator = context_.documentInfo("info:Creator");
    info.producer = context_.documentInfo("info:Producer");
    info.creationDate = context_.documentInfo("info:CreationDate");
    SetBookMetadata(writer_, info);
    // Sets the book title to the source file's name without its last suffix; for example,
    // "report.final.pdf" gives "report.final".
    writer_.SetBookTitle(QFileInfo(job.sourcePath).completeBaseName());
    writer_.SetSourceFile(job.sourcePath);
}

bool EpubOutput::convertPage(const ConvFileInfo&, int position, int page,
                             const ConvOptions& options)
{
    // Builds a fresh PageAssembler for each page, and it writes through builder_ into the same
    // book; the job argument is not used.
    return PageAssembler(context_, builder_, OfficeVariant::Epub, recogniser_.get())
        .convert(position, page, options);
}

bool EpubOutput::end(const ConvFileInfo& job)
{
    // SaveBook() counts as success only when it returns 1.
    const bool ok = writer_.SaveBook(job.outputPath) == 1;
    writer_.SetMonitor(nullptr);
    // A cancelled job gets no write error, so cancelling is not reported as a failed save.
    if (!ok && !context_.control().cancelled())
        context_.setLastError("cannot write " + job.outputPath.toStdString());
    return ok;
}

void EpubOutput::abandon()
{
    writer_.DiscardBook();
    writer_.SetMonitor(nullptr);
}

} // namespace veldar
