#pragma once

#include "common/PageRecords.h"
#include "engine/mupdf/MarkedDisplayList.h"

#include <memory>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// Everything the engine holds for the page being converted: MuPDF's page objects (created by
/// the extraction, freed by release()) and the working lists the analysis fills.
/// Lives on the conversion thread.
class PageContent
{
public:
    explicit PageContent(fz_context* ctx = nullptr) : ctx_(ctx) {}
    ~PageContent();
    PageContent(const PageContent&) = delete;
    PageContent& operator=(const PageContent&) = delete;

    void setContext(fz_context* ctx) { ctx_ = ctx; }
    fz_context* context() const { return ctx_; }

    /// Frees the page objects; with `clearLists` also empties the working lists.
    void release(bool clearLists);

    // Page objects
    fz_page* page = nullptr;
    fz_rect bounds = fz_empty_rect; ///< points
    std::unique_ptr<MarkedDisplayList> displayList;
    fz_stext_page* textPage = nullptr;
    fz_pixmap* raster = nullptr; ///< RGB with alpha, the page box; the background after extraction
    PixelRect box;               ///< the page in pixels at `dpi`
    float dpi = 300;
    fz_cookie cookie{}; ///< MuPDF's abort switch for the page's interpretation

    // Working lists
    std::vector<TextLine> lines;
    /// Columns of vertical writing, when the extraction was asked to keep them apart.
    std::vector<TextLine> columns;
    /// Text drawn invisibly (render mode 3): the layer that scanners and OCR programs lay over
    /// a page's picture. Never shown as it stands; used instead of recognising the picture.
    std::vector<TextLine> invisibleLines;
    std::vector<PictureRegion> pictures;
    std::vector<RuledCell> cells;
    float largestFontSize = 0;
    int verticalOffset = 0; ///< pixels the page's content is shifted down (all pages in one sheet)

private:
    fz_context* ctx_;
};

} // namespace veldar
