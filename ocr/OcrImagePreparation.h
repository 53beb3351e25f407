#pragma once

#include <QSize>
#include <QString>

namespace veldar {

/// Longest side, in pixels, of an image handed to recognition; the recogniser doubles it.
inline constexpr int kOcrMaxSide = 1200;

/// The size an image of `size` is recognised at: unchanged up to kOcrMaxSide on both sides,
/// else the larger side becomes kOcrMaxSide and the other keeps the aspect ratio (rounded down).
QSize ocrImageSize(const QSize& size);

/// Shrinks the image file at `path` in place to ocrImageSize() (fast, unsmoothed scaling).
/// A format Qt cannot write (GIF) is stored as PNG under the same name; readers find it by its
/// content. False when the image cannot be loaded or the file is missing or empty afterwards.
bool PrepareOcrImage(const QString& path);

} // namespace veldar
