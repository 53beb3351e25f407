#include "engine/encoders/RasterRows.h"

#include "engine/mupdf/MuError.h"

namespace veldar {

namespace {

// Alpha byte written for every pixel of a pixmap that stores no alpha.
constexpr unsigned char kOpaque = 255;

} // namespace

RasterRows::RasterRows(fz_context* ctx, const fz_pixmap* pixmap, const QString& path)
    : pixmap_(pixmap)
{
    const char* problem = nullptr;
    // Accepted: positive width and height, an RGB colourspace, no spot channels, and 3 bytes per
    // pixel plus one for alpha.
    if (!pixmap || pixmap->w <= 0 || pixmap->h <= 0)
        problem = "empty raster";
    else if (fz_colorspace_type(ctx, pixmap->colorspace) != FZ_COLORSPACE_RGB || pixmap->s != 0 ||
             pixmap->n != 3 + pixmap->alpha)
        problem = "not an RGB raster";
    if (problem)
        throw MuError(formatMessage("cannot save image: %s", path.toStdString()) + " (" + problem +
                      ")");
}

const unsigned char* RasterRows::row(int y) const
{
    // Steps by the stored stride, which can exceed width times components; the size_t cast keeps y
    // times stride from overflowing int.
    return pixmap_->samples + static_cast<size_t>(y) * pixmap_->stride;
}

void RasterRows::rgb(int y, unsigned char* out) const
{
    const unsigned char* src = row(y);
    const int n = pixmap_->n;
    for (int x = 0; x < pixmap_->w; ++x, src += n, out += 3) {
        out[0] = src[0];
        out[1] = src[1];
        out[2] = src[2];
    }
}

void RasterRows::rgba(int y, unsigned char* out) const
{
    withAlpha(y, out, false);
}

void RasterRows::bgra(int y, unsigned char* out) const
{
    withAlpha(y, out, true);
}

void RasterRows::withAlpha(int y, unsigned char* out, bool blueFirst) const
{
    const unsigned char* src = row(y);
    const int n = pixmap_->n;
    // With blueFirst, bytes 0 and 2 swap places: out[0] takes src[2] (blue) and out[2] takes
    // src[0] (red).
    const int first = blueFirst ? 2 : 0;
    for (int x = 0; x < pixmap_->w; ++x, src += n, out += 4) {
        out[0] = src[first];
        out[1] = src[1];
        out[2] = src[2 - first];
        // Copies the stored alpha when there are 4 components, else writes 255.
        out[3] = n == 4 ? src[3] : kOpaque;
    }
}

} // namespace veldar
