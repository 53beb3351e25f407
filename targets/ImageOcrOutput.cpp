#include "targets/ImageOcrOutput.h"

#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "ocr/ImageRecogniser.h"
#include "ocr/OcrLanguage.h"

namespace veldar {

const QStringList& ImageOcrOutput::readableSuffixes()
{
    // What the image reader decodes, with the plug-ins setup-deps.sh installs (TIFF).
    static const QStringList suffixes = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("bmp"),
        QStringLiteral("gif"), QStringLiteral("tif"),  QStringLiteral("tiff")};
    return suffixes;
}

ImageOcrOutput::ImageOcrOutput(JobContext& context)
    : context_(context), observer_(context.shared())
{
}

bool ImageOcrOutput::begin(const ConvFileInfo&, const ConvOptions& options, int)
{
    std::string problem = OcrLanguage::problem(
        OcrLanguage::dataFolder(context_.applicationFolder()), options.ocrLanguage);
    if (problem.empty()) return true;
    context_.setLastError(std::move(problem));
    return false;
}

bool ImageOcrOutput::convertPage(const ConvFileInfo& job, int, int, const ConvOptions& options)
{
    ImageRecogniser recogniser(OcrLanguage::dataFolder(context_.applicationFolder()),
                               options.ocrLanguage, &observer_);
    std::string error;
    if (RecogniseImageFile(job.sourcePath, job.outputPath, recogniser, error)) return true;
    if (!error.empty()) context_.setLastError(std::move(error));
    return false;
}

bool ImageOcrOutput::end(const ConvFileInfo&)
{
    return true;
}

} // namespace veldar
