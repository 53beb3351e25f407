#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// Creates the device that splits a page in two: filled and stroked text go to `textDevice`
/// (none: dropped), every other call goes to `rasterDevice`, so the raster shows the page
/// without its text. Text used as a clip belongs to the text too: what it clips is kept out of
/// the raster. With no `rasterDevice` only text is collected. Neither device is owned.
/// Throws MuError.
fz_device* newSplitDevice(fz_context* ctx, fz_device* textDevice, fz_device* rasterDevice);

} // namespace veldar
