#pragma once

#include "engine/OutputTarget.h"

#include <QByteArray>

#include "common/PageRecords.h"
#include "engine/assembly/PictureRecogniser.h"

#include <atomic>
#include <memory>
#include <vector>

namespace veldar {

class JobContext;
class StagedOutput;
class PageProgress;
struct TextLine;

/// Plain text ("txt"): every text line of the selected pages as one line of a UTF-16LE
/// file, each page opened by FF FE and closed by a "Page N" separator line.
///
/// The file is written under a temporary name and takes the output's place only when the
/// whole job went well, so a failed or stopped job leaves an earlier file untouched. A page
/// that cannot be read is left out; a job none of whose pages could be read fails.
class TextOutput : public OutputTarget
{
public:
    /// `recogniser` reads the text of pictures when the job asks for OCR; without one such
    /// jobs fail.
    explicit TextOutput(JobContext& context,
                        std::unique_ptr<PictureRecogniser> recogniser = nullptr);
    ~TextOutput() override;

    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    bool end(const ConvFileInfo& job) override;
    void abandon() override;

    /// The bytes one page contributes: FF FE, each line's spans and CR LF, the separator.
    /// Stops adding lines (but still closes the page) when `cancel` is set.
    static QByteArray pageBlock(const std::vector<TextLine>& lines, int pageNumber,
                                const std::atomic<unsigned char>* cancel = nullptr);

private:
    void skipPage(PageProgress& progress);
    bool recognisePictures(const ConvOptions& options, PageProgress& progress);

    JobContext& context_;
    std::unique_ptr<PictureRecogniser> recogniser_;
    std::unique_ptr<StagedOutput> file_;
    int pagesWritten_ = 0;
};

} // namespace veldar
