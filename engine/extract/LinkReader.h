#pragma once

#include "engine/extract/PageLink.h"

#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// The links of a loaded page whose destination is a URI, in the PDF library's order, with
/// their rectangles scaled to pixels at `dpi` (coordinate × dpi ÷ 72 + 0.5, truncated).
/// Links to places inside the document are left out. Throws MuError when the page's
/// annotations cannot be read.
std::vector<PageLink> readUriLinks(fz_context* ctx, fz_page* page, float dpi);

} // namespace veldar
