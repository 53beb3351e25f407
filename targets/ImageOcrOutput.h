#pragma once

#include "engine/OutputTarget.h"
#include "targets/JobOcrObserver.h"

#include <QStringList>
#include <memory>

namespace veldar {

class ImageRecogniser;
class JobContext;

/// The text of an image file ("ocr"): a UTF-8 text file that starts with a byte-order mark.
/// The job's source is the engine's scratch copy of the image, which recognition shrinks in
/// place; its one "page" is the image. Lives as long as the engine, on the conversion thread.
class ImageOcrOutput : public OutputTarget
{
public:
    explicit ImageOcrOutput(JobContext& context);
    ~ImageOcrOutput() override;

    /// The file suffixes (lower case, without the dot) of the pictures this target reads.
    static const QStringList& readableSuffixes();

    /// False (with the reason in the context) when the job's language cannot be recognised.
    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    /// Recognises the image and writes the text file.
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    bool end(const ConvFileInfo& job) override;

private:
    JobContext& context_;
    JobOcrObserver observer_;
    std::unique_ptr<ImageRecogniser> recogniser_; ///< kept for the next job
};

} // namespace veldar
