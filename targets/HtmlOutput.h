#pragma once

#include "engine/OutputTarget.h"
#include "engine/assembly/PictureRecogniser.h"

#include <QString>

#include <memory>
#include <vector>

namespace veldar {

class HtmlElement;
class JobContext;
class PageProgress;

/// A static web site (mode 16) in the job's output folder: "index.html", a frame set showing
/// the page list "paging.html" beside the pages; one "page%05d.html" per page with its text
/// positioned over "bgimg/bg%05d.jpg", the page drawn without its text at 120 dpi.
///
/// index.html is written when the job begins, each page as it is converted, and paging.html
/// only when every page went well: a failed or stopped job leaves the pages written so far
/// and no page list. Each file is written under a temporary name and replaces an earlier one
/// only once complete.
///
/// Lives as long as the engine, on the conversion thread.
class HtmlOutput : public OutputTarget
{
public:
    /// `recogniser` reads the text of pictures when the job asks for OCR; without one such
    /// jobs fail.
    explicit HtmlOutput(JobContext& context,
                        std::unique_ptr<PictureRecogniser> recogniser = nullptr);

    /// False (with the reason in the context) when index.html cannot be written or the job
    /// asks for OCR in a language that cannot be recognised.
    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    /// False when the page cannot be read, a file cannot be written, or the job was stopped.
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    /// Writes paging.html.
    bool end(const ConvFileInfo& job) override;

private:
    bool failPage(std::string message, PageProgress& progress);
    bool recognisePictures(const ConvOptions& options, PageProgress& progress);
    bool writeFile(const QString& folder, const QString& name, const HtmlElement& tree);

    JobContext& context_;
    std::unique_ptr<PictureRecogniser> recogniser_;
    std::vector<int> written_; ///< pages of the running job, in conversion order
};

} // namespace veldar
