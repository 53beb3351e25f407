#pragma once

#include "common/PageRecords.h"

#include <QRect>

#include <span>
#include <vector>

class QImage;

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// Takes recognised words out of the picture they were read from, so that a page shows each
/// word once: as text, where the picture had it. Each word's box is filled with the paper
/// around it (the median colour of a thin ring outside the box), which on scans and on flat
/// backgrounds leaves no trace of the letters.
class WordEraser
{
public:
    /// Fills each of `boxes` (pixels of `image`), widened by a margin for the letters' soft
    /// edges, with the colour around it. The boxes are erased in order, so that a word's ring
    /// no longer holds the letters of the words before it.
    static void erase(QImage& image, const std::vector<QRect>& boxes);

    /// Erases the words of `region`'s text lines (pixels relative to the region's top-left,
    /// at the resolution of its rectangle) from its picture, which is encoded again as JPEG.
    /// False, leaving the picture as it was, when it cannot be decoded or encoded.
    static bool eraseFromPicture(PictureRegion& region);

    /// Erases the words of `lines` (pixels of the raster) from an RGB raster with alpha, the
    /// page picture of outputs that show the words over it.
    static void eraseFromRaster(fz_pixmap* raster, std::span<const TextLine> lines);
};

} // namespace veldar
