#pragma once

#include "common/OutputPath.h"

#include <QByteArray>
#include <QString>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

// The picture encoders of every output. Each takes an RGB pixmap (4 bytes per pixel with
// alpha, or 3 without; rows top to bottom), which it only reads, and writes the whole file at
// `path`: under a temporary name first (see StagedOutput), so that an existing file is replaced
// only by a complete one and nothing planted in the folder is written through. They throw MuError
// "File Open Error : <path>" when the file cannot be created, and "cannot save image: <path> ..."
// when the raster is not RGB or the writing fails. Call them outside any MuPDF error scope, on the
// thread that uses `ctx`.

/// Baseline JPEG, quality 75, RGB; alpha dropped.
void WriteJpeg(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path);
/// The same JPEG in memory: the bytes of the file WriteJpeg would write. Throws MuError
/// "cannot save image: <name> (...)" when the raster is not RGB or the encoding fails.
QByteArray EncodeJpeg(fz_context* ctx, fz_pixmap* pixmap, const QString& name);
/// PNG through MuPDF's writer; alpha kept only with `keepAlpha`.
void WritePng(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path, bool keepAlpha = false);
/// 32-bit BMP, rows bottom-up, pixels blue, green, red, alpha.
void WriteBmp(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path);
/// Uncompressed RGBA TIFF, one row per strip.
void WriteTiff(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path);
/// GIF with a 256-colour palette made by giflib's quantiser; it also throws MuError
/// "Failed quantize." and "Failed to allocate memory required, aborted.".
void WriteGif(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path);

/// Encodes by `extension` ("jpg", "png", "bmp", "tiff", "gif", compared exactly).
/// Returns false, writing nothing, for any other extension.
bool writeImageByExtension(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path,
                           const QString& extension);

} // namespace veldar
