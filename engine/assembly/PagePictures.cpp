/*
 * Shared helpers that hand a page's pictures to a PageBuilder. The page raster is encoded as a
 * JPEG and laid over the whole page behind the text. Each picture region goes in front of or
 * behind the text depending on whether page lines cross it. An early end releases the page and
 * completes its progress span.
 */
#include "engine/assembly/PagePictures.h"

#include "engine/JobContext.h"
#include "engine/PageContent.h"
#include "engine/assembly/PageBuilder.h"
#include "engine/assembly/PageProgress.h"
#include "engine/encoders/ImageEncoders.h"
#include "engine/layout/LayoutGeometry.h"

#include <algorithm>

namespace veldar {

EncodedPicture EncodePagePicture(fz_context* ctx, fz_pixmap* raster, float resolution,
                                 const QString& name)
{
    // Rounds to the nearest whole dpi: 299.6 becomes 300.
    const int dpi = static_cast<int>(resolution + 0.5f);
    // A null raster gives a size of 0 × 0.
    return {EncodeJpeg(ctx, raster, name), "jpg", name, raster ? raster->w : 0,
            raster ? raster->h : 0, dpi};
}

void AddPageBackground(PageBuilder& builder, fz_context* ctx, fz_pixmap* raster,
                       const PixelRect& pageBox, float resolution, const QString& name)
{
    // Without a raster nothing is encoded and the builder is not called.
    if (!raster) return;
    // The final 1 puts the picture behind the text. AddImage's result is not checked, so a picture
    // the builder refuses is left out.
    builder.AddImage({0, 0, pageBox.width(), pageBox.height()}, resolution,
                     EncodePagePicture(ctx, raster, resolution, name), 1);
}

bool isBehindText(const PictureRegion& picture, const std::vector<TextLine>& pageLines)
{
    // A picture that holds its own words is never put behind the text.
    if (picture.textLines && !picture.textLines->empty()) return false;
    return std::any_of(pageLines.begin(), pageLines.end(), [&](const TextLine& line) {
        return intersectsRect(picture.rect, line.rect);
    });
}

void AddPictures(PageBuilder& builder, std::vector<PictureRegion>& pictures,
                 const std::vector<TextLine>& pageLines, float resolution)
{
    for (PictureRegion& picture : pictures) {
        if (picture.picture.empty()) continue;
        builder.AddImage(picture.rect, resolution, picture.picture,
                         isBehindText(picture, pageLines) ? 1 : 0);
        // Clears the handed-over picture so a second call skips this region; its rect and text
        // stay.
        picture.picture = {};
    }
}

bool EndPageEarly(JobContext& context, PageProgress& progress)
{
    context.ReleasePage(true);
    // Restores any span an OCR picture narrowed and sets the value to the span's end.
    progress.finish();
    return false;
}

} // namespace veldar
