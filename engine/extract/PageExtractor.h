#pragma once

#include "engine/extract/ExtractRequest.h"

#include <atomic>
#include <string>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class PageContent;
class FontNameMapper;

/// Turns one page of an open document into the engine's working material in `content`: text
/// lines of styled spans, picture regions saved as files, table cells, and the page raster
/// without the text (the background). The page is interpreted once into a marked display
/// list, and every product replays that list.
class PageExtractor
{
public:
    PageExtractor(fz_context* ctx, fz_document* doc, PageContent& content, FontNameMapper& fonts,
                  const std::atomic<unsigned char>* cancel);

    /// False when MuPDF fails, an encoder fails or the job is cancelled; error() says why.
    bool extract(const ExtractRequest& request);
    const std::string& error() const { return error_; }

private:
    void run(const ExtractRequest& request);
    void loadPage(const ExtractRequest& request);
    /// Records the page again turned upright when its text mostly runs up or down the page.
    void turnUpright();
    /// The page's pixel box, text page and raster, after any turn.
    void prepareSurfaces(const ExtractRequest& request);
    void renderWholePage();
    void extractText(const ExtractRequest& request);
    /// The lines of the text drawn invisibly, into PageContent::invisibleLines.
    void extractInvisibleText(const ExtractRequest& request);
    void collectPictures(const ExtractRequest& request, bool hasText,
                         const std::vector<int>& rotatedText);
    void renderBackground(const std::vector<int>& rotatedText);
    void checkCancel() const;

    fz_context* ctx_;
    fz_document* doc_;
    PageContent& content_;
    FontNameMapper& fonts_;
    const std::atomic<unsigned char>* cancel_;
    fz_matrix transform_ = fz_identity;
    std::string error_;
};

} // namespace veldar
