#pragma once

#include "common/PageRecords.h"

#include <atomic>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class MarkedDisplayList;

/// Finds table cells in a page's ruling lines (thin filled bars, stroked segments) and the
/// filled boxes behind them, and tells whether the page draws any text at all.
///
/// Marks the display list's path items on the way: 1 for ruling lines and boxes taken into
/// cells (left out of the background), 4 for every other path (a drawing, left to the picture
/// collection). Appends the cells to `cells` in pixels at `dpi`, vertical values shifted by
/// `verticalOffset`, then lines up nearly equal edges over the whole of `cells` (cells of
/// earlier pages included). Pages without text, and pages with too many rule points, give no
/// cells.
///
/// Returns false when `cancel` was set (then no cells are added). Runs on the conversion
/// thread; throws MuError when MuPDF cannot read a path, std::bad_alloc when memory runs out.
bool AnalyseRules(fz_context* ctx, MarkedDisplayList& list, std::vector<RuledCell>& cells,
                  float dpi, int verticalOffset, bool& hasText,
                  const std::atomic<unsigned char>* cancel = nullptr);

} // namespace veldar
