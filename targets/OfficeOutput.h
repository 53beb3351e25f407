#pragma once

#include "engine/OutputTarget.h"

#include "engine/assembly/PageAssembler.h"
#include "engine/assembly/PictureRecogniser.h"
#include "targets/JobProgressMonitor.h"
#include "targets/OfficePageBuilder.h"

#include <memory>

namespace veldar {

class COOXConverter;
class JobContext;

/// A Word document ("docx"), an Excel workbook ("xlsx") or a presentation ("pptx") built page
/// by page through its Office converter and written when the job ends. The document is saved
/// under a temporary name and replaces the output only when complete, so a failed, stopped or
/// cancelled job leaves no new file and an earlier one untouched.
///
/// Owns its converter; lives as long as the engine, on the conversion thread.
class OfficeOutput : public OutputTarget
{
public:
    /// `recogniser` recognises pictures when the job asks for OCR; without one such jobs fail.
    OfficeOutput(JobContext& context, OfficeVariant variant,
                 std::unique_ptr<PictureRecogniser> recogniser = nullptr);
    ~OfficeOutput() override;

    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    bool end(const ConvFileInfo& job) override;
    void abandon() override;

private:
    JobContext& context_;
    std::unique_ptr<COOXConverter> converter_;
    OfficeVariant variant_;
    int target_;
    int pageCount_ = 0;
    std::unique_ptr<PictureRecogniser> recogniser_;
    OfficePageBuilder builder_;
    JobProgressMonitor monitor_;
};

} // namespace veldar
