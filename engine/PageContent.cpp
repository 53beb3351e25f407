/*
 * Drops the page's MuPDF objects through the stored context and, when asked, empties the working
 * lists.
 */
#include "engine/PageContent.h"

namespace veldar {

PageContent::~PageContent()
{
    release(true);
}

void PageContent::release(bool clearLists)
{
    if (ctx_) {
        fz_drop_pixmap(ctx_, raster);
        fz_drop_stext_page(ctx_, textPage);
        displayList.reset();
        fz_drop_page(ctx_, page);
    }
    raster = nullptr;
    textPage = nullptr;
    page = nullptr;
    bounds = fz_empty_rect;
    // With false the lists outlive the page objects; the destructor always clears both.
    if (clearLists) {
        lines.clear();
        columns.clear();
        invisibleLines.clear();
        pictures.clear();
        cells.clear();
    }
}

} // namespace veldar
