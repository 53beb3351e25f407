#pragma once

#include "OutputTarget.h"

#include "../assembly/OfficePageBuilder.h"
#include "../assembly/OfficePageConverter.h"
#include "../assembly/SharedProgressMonitor.h"

namespace veldar {

class ConvEngine;
class PictureRecogniser;

/// A Word document (mode 1) or a presentation (mode 8) built page by page through the engine's Office converter and
/// written when the job ends. The document is saved under a temporary name and replaces the
/// output only when complete, so a failed, stopped or cancelled job leaves no new file and an
/// earlier one untouched.
///
/// Lives for one job on the conversion thread; the engine (and its converter) outlive it.
class OfficeOutput : public OutputTarget
{
public:
    /// `recogniser` recognises pictures when the job asks for OCR; without one such jobs fail.
    OfficeOutput(ConvEngine& engine, OfficeVariant variant,
                 PictureRecogniser* recogniser = nullptr);
    ~OfficeOutput() override;

    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    bool end(const ConvFileInfo& job) override;
    void abandon() override;

private:
    ConvEngine& engine_;
    OfficeVariant variant_;
    int target_;
    PictureRecogniser* recogniser_;
    OfficePageBuilder builder_;
    SharedProgressMonitor monitor_;
};

} // namespace veldar
