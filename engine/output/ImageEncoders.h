#pragma once

#include <QString>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

// The picture encoders of every output. Each takes an RGB pixmap (with or without alpha),
// writes the whole file at `path` and throws MuError "File Open Error : <path>" when the
// file cannot be created. Must be called outside any MuPDF error scope.

/// Baseline JPEG, quality 75, RGB; alpha dropped.
void WriteJpeg(fz_context* ctx, fz_pixmap* pixmap, const QString& path);
/// PNG through MuPDF's writer; alpha kept only with `keepAlpha`.
void WritePng(fz_context* ctx, fz_pixmap* pixmap, const QString& path, bool keepAlpha = false);
/// 32-bit BMP, rows bottom-up, pixels blue, green, red, alpha.
void WriteBmp(fz_context* ctx, fz_pixmap* pixmap, const QString& path);
/// Uncompressed RGBA TIFF, one row per strip.
void WriteTiff(fz_context* ctx, fz_pixmap* pixmap, const QString& path);
/// GIF with a 256-colour palette.
void WriteGif(fz_context* ctx, fz_pixmap* pixmap, const QString& path);

/// Encodes by `extension` ("jpg", "png", "bmp", "tiff", "gif", compared exactly).
/// Returns false, writing nothing, for any other extension.
bool writeImageByExtension(fz_context* ctx, fz_pixmap* pixmap, const QString& path,
                           const QString& extension);

} // namespace veldar
