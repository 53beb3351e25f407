#include "targets/ImageOutput.h"

#include "common/OutputFolder.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/JobControl.h"

namespace veldar {

namespace {

// Share of a page's progress span reached once the page is rendered.
constexpr float kAfterRendering = 0.8f;

} // namespace

ImageOutput::ImageOutput(JobContext& context) : context_(context) {}

bool ImageOutput::begin(const ConvFileInfo& job, const ConvOptions&, int)
{
    // The folder as it is, before a page is rendered for it: a link is refused.
    const OutputFolder folder = OutputFolder::make(OutputPath(job.outputPath), false);
    if (folder.isOpen()) return true;
    context_.setLastError("cannot write the pictures: " + folder.errorString().toStdString());
    return false;
}

QString ImageOutput::pagePictureName(const QString& name, int page, const QString& extension)
{
    return QString::asprintf("%s-%04d.%s", name.toUtf8().constData(), page,
                             extension.toUtf8().constData());
}

bool ImageOutput::convertPage(const ConvFileInfo& job, int, int page, const ConvOptions& options)
{
    JobControl& shared = context_.control();
    const bool wholePage = options.imagePerPage != 0;
    ExtractRequest request;
    request.pageNumber = page;
    request.dpi = kPageDpi;
    request.imageMode = true;
    request.collectPictures = !wholePage;
    request.keepPicturesOut = true;
    request.renderWholePage = wholePage;
    request.renderBackground = false; // no picture of this output shows the background
    request.job = &job;
    request.imageExtension = options.imageExtension;
    // The lists are kept across pages: the extraction saves only the current page's pictures.
    if (!context_.extractPageData(request)) {
        context_.ReleasePage(false);
        shared.progressInPage(1);
        return false;
    }
    if (wholePage) {
        shared.progressInPage(kAfterRendering);
        // Below the output folder, which is never followed should it be swapped for a link.
        context_.writePageRaster(
            OutputPath(job.outputPath)
                .child(pagePictureName(job.outputName, page, options.imageExtension)),
            options.imageExtension);
    }
    context_.ReleasePage(false);
    shared.progressInPage(1);
    return true;
}

bool ImageOutput::end(const ConvFileInfo&)
{
    return true;
}

} // namespace veldar
