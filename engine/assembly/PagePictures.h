#pragma once

#include "common/PageRecords.h"

#include <QString>

#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class PageBuilder;

/// Writes `raster` (the page without its text and saved pictures) as the JPEG file
/// `path` and adds it over the whole page, behind the text. The file is gone afterwards,
/// whether the builder took it or not. A picture the builder cannot load is left out, as a
/// missing picture does not spoil the page. Throws MuError when the file cannot be written.
/// Call it outside any MuPDF error scope, on the thread that uses `ctx`.
void AddPageBackground(PageBuilder& builder, fz_context* ctx, fz_pixmap* raster,
                       const PixelRect& pageBox, float resolution, const QString& path);

/// A picture goes behind the text when it has no text of its own and some text line of the
/// page crosses it: a caption or label printed over it must stay readable.
bool isBehindText(const PictureRegion& picture, const std::vector<TextLine>& pageLines);

/// Adds every picture of the page in list order, in front of or behind the text. Pictures
/// the builder cannot load are left out; their files are removed all the same.
void AddPictures(PageBuilder& builder, const std::vector<PictureRegion>& pictures,
                 const std::vector<TextLine>& pageLines, float resolution);

/// Removes the saved files of pictures that were never handed to a builder (a page that ended
/// early).
void RemovePictureFiles(const std::vector<PictureRegion>& pictures);

} // namespace veldar
