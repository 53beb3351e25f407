#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace veldar {

/// What the header of a JPEG file says.
struct JpegInfo
{
    int width = 0, height = 0;
    int components = 0;
    int bitsPerPixel = 0; ///< 8 for one component, else 24
    int dpiX = 96, dpiY = 96;
};

/// Reads the header of JPEG `bytes`. False when they are not a JPEG libjpeg can read.
bool probeJpeg(const QByteArray& bytes, JpegInfo& info);

/// Decodes JPEG `bytes` at the scale `scaleEighths`/8 (1–16, the decoder's DCT scaling) and
/// encodes the pixels again as a JPEG of `quality`. False when libjpeg fails.
/// Thread-safe (no shared state).
bool rescaleJpeg(const QByteArray& bytes, int scaleEighths, int quality, QByteArray& out);

} // namespace veldar
