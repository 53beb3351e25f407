#pragma once

#include "common/OutputPath.h"
#include "engine/OutputTarget.h"
#include "engine/assembly/PictureRecogniser.h"

#include <QString>

#include <memory>
#include <vector>

namespace veldar {

class HtmlElement;
class JobContext;
class PageProgress;

/// A static web site ("html") in the job's output folder: "index.html", a frame set showing
/// the page list "paging.html" beside the pages; one "page%05d.html" per page with its text
/// positioned over "bgimg/bg%05d.jpg", the page drawn without its text at 120 dpi.
///
/// Each page is written as it is converted; paging.html and index.html only when every page
/// went well: a failed or stopped job leaves the pages written so far and no site entry that
/// points at pages that are missing. Each file is written under a temporary name and replaces
/// an earlier one only once complete; the site's folders are never followed as links.
///
/// Lives as long as the engine, on the conversion thread.
class HtmlOutput : public OutputTarget
{
public:
    /// `recogniser` reads the text of pictures when the job asks for OCR; without one such
    /// jobs fail.
    explicit HtmlOutput(JobContext& context,
                        std::unique_ptr<PictureRecogniser> recogniser = nullptr);

    /// False (with the reason in the context) when there is no page to write, the output
    /// folder is not a folder (a link, say) or the job asks for OCR in a language that cannot
    /// be recognised.
    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    /// False when the page cannot be read, a file cannot be written, or the job was stopped.
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    /// Writes paging.html, then index.html.
    bool end(const ConvFileInfo& job) override;

private:
    bool failPage(std::string message, PageProgress& progress);
    bool recognisePictures(const ConvOptions& options, PageProgress& progress);
    bool writeFile(const OutputPath& path, const HtmlElement& tree);

    JobContext& context_;
    std::unique_ptr<PictureRecogniser> recogniser_;
    std::vector<int> written_; ///< pages of the running job, in conversion order
};

} // namespace veldar
