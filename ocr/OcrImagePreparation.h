#pragma once

#include <QByteArray>
#include <QSize>

namespace veldar {

/// Longest side, in pixels, of an image handed to recognition; the recogniser doubles it.
inline constexpr int kOcrMaxSide = 1200;

/// The size an image of `size` is recognised at: unchanged up to kOcrMaxSide on both sides,
/// else the larger side becomes kOcrMaxSide and the other keeps the aspect ratio (rounded down).
QSize ocrImageSize(const QSize& size);

/// Shrinks the encoded image `bytes`, of the kind its file suffix `format` names ("jpg",
/// "png" …, lower case), to ocrImageSize() (fast, unsmoothed scaling), encoded again in that
/// format; a format Qt cannot write (GIF) becomes PNG, and `format` says so. An image that
/// cannot be encoded again stays as it was. False when the bytes are no image.
bool PrepareOcrImage(QByteArray& bytes, QByteArray& format);

} // namespace veldar
