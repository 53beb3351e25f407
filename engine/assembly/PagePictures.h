#pragma once

#include "common/PageRecords.h"

#include <QString>

#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class JobContext;
class PageBuilder;
class PageProgress;

/// Encodes `raster` (the page without its text and taken pictures) as a JPEG picture named
/// `name` and adds it over the whole page, behind the text. A picture the builder cannot take
/// is left out, as a missing picture does not spoil the page. Throws MuError when the raster
/// cannot be encoded. Call it outside any MuPDF error scope, on the thread that uses `ctx`.
void AddPageBackground(PageBuilder& builder, fz_context* ctx, fz_pixmap* raster,
                       const PixelRect& pageBox, float resolution, const QString& name);

/// The page picture `raster` as a JPEG named `name`, at `resolution`. Throws MuError when it
/// cannot be encoded. Call it outside any MuPDF error scope, on the thread that uses `ctx`.
EncodedPicture EncodePagePicture(fz_context* ctx, fz_pixmap* raster, float resolution,
                                 const QString& name);

/// A picture goes behind the text when it has no text of its own and some text line of the
/// page crosses it: a caption or label printed over it must stay readable.
bool isBehindText(const PictureRegion& picture, const std::vector<TextLine>& pageLines);

/// Hands every picture of the page to the builder in list order, in front of or behind the
/// text; the regions keep their text but no longer their pictures. Pictures the builder cannot
/// take are left out.
void AddPictures(PageBuilder& builder, std::vector<PictureRegion>& pictures,
                 const std::vector<TextLine>& pageLines, float resolution);

/// Ends a page early: releases it with its lists and pictures and completes its progress
/// span. Returns false, the page's result.
bool EndPageEarly(JobContext& context, PageProgress& progress);

} // namespace veldar
