#include "engine/encoders/ImageEncoders.h"
#include "engine/encoders/RasterRows.h"
#include "engine/encoders/StagedFile.h"

#include "engine/mupdf/MuError.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace veldar {

namespace {

constexpr int kPaletteColours = 256;
constexpr int kColourResolutionBits = 8;
constexpr int kBackgroundIndex = 0;
// GIF stores sizes in 16 bits.
constexpr int kMaxSide = std::numeric_limits<uint16_t>::max();

using Plane = std::unique_ptr<GifByteType[]>;

Plane newPlane(size_t size)
{
    Plane plane(new (std::nothrow) GifByteType[size]);
    if (!plane) throw MuError("Failed to allocate memory required, aborted.");
    return plane;
}

// The raster quantised to `palette`: one palette index per pixel, rows top to bottom.
Plane quantise(const RasterRows& raster, GifColorType* palette)
{
    const size_t w = raster.width(), h = raster.height();
    Plane red = newPlane(w * h), green = newPlane(w * h), blue = newPlane(w * h);
    Plane indices = newPlane(w * h);
    const int n = raster.components();
    for (size_t y = 0; y < h; ++y) {
        const unsigned char* src = raster.row(int(y));
        for (size_t x = 0; x < w; ++x, src += n) {
            red[y * w + x] = src[0];
            green[y * w + x] = src[1];
            blue[y * w + x] = src[2];
        }
    }
    int colours = kPaletteColours;
    if (GifQuantizeBuffer(unsigned(w), unsigned(h), &colours, red.get(), green.get(), blue.get(),
                          indices.get(), palette) == GIF_ERROR)
        throw MuError("Failed quantize.");
    return indices;
}

// giflib's quantiser builds its palette from colours cut to 5 bits per channel, so white
// becomes (248, 248, 248) and a white page turns grey. Each entry becomes the mean of the
// pixels actually mapped to it; the partition of the colours stays the quantiser's.
void refinePalette(const RasterRows& raster, const GifByteType* indices, GifColorType* palette)
{
    std::array<std::array<uint64_t, 4>, kPaletteColours> sums{}; // red, green, blue, count
    const int n = raster.components();
    for (int y = 0; y < raster.height(); ++y) {
        const unsigned char* src = raster.row(y);
        for (int x = 0; x < raster.width(); ++x, src += n, ++indices) {
            auto& sum = sums[*indices];
            sum[0] += src[0];
            sum[1] += src[1];
            sum[2] += src[2];
            ++sum[3];
        }
    }
    for (int i = 0; i < kPaletteColours; ++i) {
        const auto& sum = sums[i];
        if (sum[3] == 0) continue;
        palette[i].Red = GifByteType((sum[0] + sum[3] / 2) / sum[3]);
        palette[i].Green = GifByteType((sum[1] + sum[3] / 2) / sum[3]);
        palette[i].Blue = GifByteType((sum[2] + sum[3] / 2) / sum[3]);
    }
}

// Returns the giflib error code, or D_GIF_SUCCEEDED.
// giflib closes the descriptor it writes to: it gets a copy of the staging file's.
int encodeGif(int handle, const RasterRows& raster, ColorMapObject* palette, GifByteType* indices)
{
    int error = D_GIF_SUCCEEDED;
    const int copy = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return E_GIF_ERR_OPEN_FAILED;
    GifFileType* gif = EGifOpenFileHandle(copy, &error);
    if (!gif) {
        ::close(copy);
        return error;
    }
    const int w = raster.width(), h = raster.height();
    bool ok = EGifPutScreenDesc(gif, w, h, kColourResolutionBits, kBackgroundIndex, palette) !=
                  GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, indices + size_t(y) * w, w) != GIF_ERROR;
    if (!ok) error = gif->Error;
    int closeError = D_GIF_SUCCEEDED;
    if (EGifCloseFile(gif, &closeError) == GIF_ERROR && ok) error = closeError;
    return error;
}

} // namespace

void WriteGif(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path)
{
    const RasterRows raster(ctx, pixmap, path.filePath());
    if (raster.width() > kMaxSide || raster.height() > kMaxSide)
        throw MuError(formatMessage("cannot save image: %s", path.filePath().toStdString()) +
                      " (too large for GIF)");
    StagedFile file(path);
    GifColorType colours[kPaletteColours] = {};
    const Plane indices = quantise(raster, colours);
    refinePalette(raster, indices.get(), colours);
    ColorMapObject* palette = GifMakeMapObject(kPaletteColours, colours);
    if (!palette) throw MuError("Failed to allocate memory required, aborted.");
    const int error = encodeGif(file.handle(), raster, palette, indices.get());
    GifFreeMapObject(palette);
    if (error != D_GIF_SUCCEEDED) {
        const char* text = GifErrorString(error);
        file.fail(text ? text : "GIF error");
    }
    file.commit();
}

} // namespace veldar
