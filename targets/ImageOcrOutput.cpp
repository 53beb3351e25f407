/*
 * Recognises the text of image files, one source file per job. begin checks only that the OCR
 * language data is usable, convertPage reads the image and writes its text, and end has nothing
 * left to finish. The recogniser is kept across jobs and rebuilt only when the language or mode
 * changes.
 */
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

ImageOcrOutput::ImageOcrOutput(JobContext& context) : context_(context), observer_(context) {}

ImageOcrOutput::~ImageOcrOutput() = default;

bool ImageOcrOutput::begin(const ConvFileInfo&, const ConvOptions& options, int)
{
    std::string problem = OcrLanguage::jobProblem(
        OcrLanguage::dataFolder(context_.applicationFolder()), options.ocrLanguage);
    // An empty problem text means the language data can be used.
    if (problem.empty()) return true;
    context_.setLastError(std::move(problem));
    return false;
}

bool ImageOcrOutput::convertPage(const ConvFileInfo& job, int, int, const ConvOptions& options)
{
    const auto mode = options.ocrAccurate ? ImageRecogniser::Mode::Accurate
                                          : ImageRecogniser::Mode::Default;
    // Jobs in the same language and mode share one Tesseract instance.
    if (!recogniser_ || recogniser_->language() != options.ocrLanguage ||
        recogniser_->mode() != mode)
        recogniser_ = std::make_unique<ImageRecogniser>(
            OcrLanguage::dataFolder(context_.applicationFolder()), options.ocrLanguage,
            &observer_, mode);
    std::string error;
    if (RecogniseImageFile(job.sourcePath, job.outputPath, *recogniser_, error)) return true;
    // An empty error keeps whatever the context already held.
    if (!error.empty()) context_.setLastError(std::move(error));
    return false;
}

bool ImageOcrOutput::end(const ConvFileInfo&)
{
    // Each file is complete once convertPage returns, so nothing remains to write here.
    return true;
}

} // namespace veldar
