#pragma once

#include "engine/OutputTarget.h"

#include "engine/assembly/PictureRecogniser.h"

#include "epub/CEpubWriter.h"
#include "targets/EpubPageBuilder.h"
#include "targets/JobProgressMonitor.h"

namespace veldar {

class JobContext;

/// An EPUB book ("epub") built page by page and written when the job ends, with the PDF's
/// title, author, subject, creator and producer, and creation date as its metadata. The book
/// is saved under a temporary name and replaces the output only when complete, so a failed,
/// stopped or cancelled job leaves no new file and an earlier one untouched.
///
/// Lives as long as the engine, on the conversion thread; each job starts a new book.
class EpubOutput : public OutputTarget
{
public:
    /// `recogniser` recognises pictures when the job asks for OCR; without one such jobs fail.
    explicit EpubOutput(JobContext& context,
                        std::unique_ptr<PictureRecogniser> recogniser = nullptr);
    ~EpubOutput() override;

    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    bool end(const ConvFileInfo& job) override;
    void abandon() override;

private:
    void setMetadata(const ConvFileInfo& job);

    JobContext& context_;
    std::unique_ptr<PictureRecogniser> recogniser_;
    CEpubWriter writer_;
    EpubPageBuilder builder_;
    JobProgressMonitor monitor_;
};

} // namespace veldar
