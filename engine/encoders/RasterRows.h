#pragma once

#include <QString>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// Reads the rows of an RGB pixmap, with or without alpha, in the byte orders that the picture
/// encoders write. Holds the pixmap without owning it; the pixmap must outlive the object.
class RasterRows
{
public:
    /// Throws MuError "cannot save image: <path> (...)" when `pixmap` is empty or not RGB:
    /// every encoder reads three colour bytes per pixel.
    RasterRows(fz_context* ctx, const fz_pixmap* pixmap, const QString& path);

    int width() const { return pixmap_->w; }
    int height() const { return pixmap_->h; }
    /// Bytes per pixel as stored: 3, or 4 with alpha.
    int components() const { return pixmap_->n; }
    /// Bytes from one stored row to the next.
    int stride() const { return static_cast<int>(pixmap_->stride); }
    /// Row `y` (0 is the top) as stored.
    const unsigned char* row(int y) const;

    /// Red, green, blue of each pixel of row `y`.
    void rgb(int y, unsigned char* out) const;
    /// Red, green, blue, alpha (255 when the pixmap has none).
    void rgba(int y, unsigned char* out) const;
    /// Blue, green, red, alpha (255 when the pixmap has none).
    void bgra(int y, unsigned char* out) const;

private:
    void withAlpha(int y, unsigned char* out, bool blueFirst) const;

    const fz_pixmap* pixmap_;
};

} // namespace veldar
