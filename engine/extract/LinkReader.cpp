/*
 * Reads a page's links through MuPDF and keeps only those that point to an external URI. Each kept
 * link's rectangle is scaled from points to pixels at the given resolution. The loaded link list
 * is dropped on both the normal and the throwing path.
 */
#include "engine/extract/LinkReader.h"

#include "common/Units.h"
#include "engine/mupdf/MuError.h"

#include <cmath>

namespace veldar {

namespace {

int scaled(float points, float dpi)
{
    // Points become pixels by dpi over 72 and are then rounded: 72 points at 300 dpi give 300
    // pixels.
    return units::roundPixel(points * dpi / units::kPointsPerInch);
}

} // namespace

std::vector<PageLink> readUriLinks(fz_context* ctx, fz_page* page, float dpi)
{
    fz_link* volatile links = nullptr;
    muTry(ctx, [&] { links = fz_load_links(ctx, page); });
    std::vector<PageLink> result;
    try {
        for (fz_link* link = links; link; link = link->next) {
            // Internal destinations come as "#page=..." or named ones; only URIs go out.
            if (!link->uri || !fz_is_external_link(ctx, link->uri)) continue;
            const fz_rect r = link->rect;
            result.push_back(
                {{scaled(r.x0, dpi), scaled(r.y0, dpi), scaled(r.x1, dpi), scaled(r.y1, dpi)},
                 link->uri});
        }
    } catch (...) {
        // A throw while building the result, such as a failed allocation, still releases the
        // loaded links before passing on.
        fz_drop_link(ctx, links);
        throw;
    }
    fz_drop_link(ctx, links);
    return result;
}

} // namespace veldar
