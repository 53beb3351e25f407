#pragma once

#include "../PageRecords.h"

#include <atomic>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class MarkedDisplayList;

/// Finds table cells in a page's ruling lines and boxes, marking the drawing items it takes,
/// and tells whether the page draws any text at all.
///
/// Appends the cells to `cells` (pixels at `dpi`, vertical values shifted by
/// `verticalOffset`). Returns false when cancelled (then no cells are added).
bool AnalyseRules(fz_context* ctx, MarkedDisplayList& list, std::vector<RuledCell>& cells,
                  float dpi, int verticalOffset, bool& hasText,
                  const std::atomic<unsigned char>* cancel = nullptr);

} // namespace veldar
