#pragma once

#include "OutputTarget.h"

#include "../assembly/EpubPageBuilder.h"
#include "../assembly/SharedProgressMonitor.h"
#include "epub/CEpubWriter.h"

namespace veldar {

class ConvEngine;
class PictureRecogniser;

/// An EPUB book (mode 32) built page by page and written when the job ends, with the PDF's
/// title, author, subject, creator and producer, and creation date as its metadata. The book
/// is saved under a temporary name and replaces the output only when complete, so a failed,
/// stopped or cancelled job leaves no new file and an earlier one untouched.
///
/// Lives for one job on the conversion thread; the engine outlives it.
class EpubOutput : public OutputTarget
{
public:
    /// `recogniser` recognises pictures when the job asks for OCR; without one such jobs fail.
    explicit EpubOutput(ConvEngine& engine, PictureRecogniser* recogniser = nullptr);
    ~EpubOutput() override;

    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    bool end(const ConvFileInfo& job) override;
    void abandon() override;

private:
    void setMetadata(const ConvFileInfo& job);

    ConvEngine& engine_;
    PictureRecogniser* recogniser_;
    CEpubWriter writer_;
    EpubPageBuilder builder_;
    SharedProgressMonitor monitor_;
};

} // namespace veldar
