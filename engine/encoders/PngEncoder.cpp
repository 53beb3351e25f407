#include "engine/encoders/ImageEncoders.h"
#include "engine/encoders/RasterRows.h"
#include "engine/encoders/StagedFile.h"

#include "engine/mupdf/MuError.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace veldar {

namespace {

// Rows handed to MuPDF's PNG writer at a time. It allocates its buffers per band (the rows
// and their deflated form), so bands keep a page's encoding from doubling its memory.
constexpr int kBandRows = 64;

// Feeds the raster to the band writer; `band` holds kBandRows rows of `n` bytes per pixel
// when the stored rows must lose their alpha first, and is empty otherwise.
void writeBands(fz_context* ctx, fz_band_writer* writer, const RasterRows& raster, int n,
                std::vector<unsigned char>& band)
{
    const int h = raster.height();
    for (int y = 0; y < h; y += kBandRows) {
        const int rows = std::min(kBandRows, h - y);
        if (band.empty()) {
            fz_write_band(ctx, writer, raster.stride(), rows, raster.row(y));
            continue;
        }
        const size_t rowBytes = static_cast<size_t>(raster.width()) * n;
        for (int r = 0; r < rows; ++r)
            raster.rgb(y + r, band.data() + r * rowBytes);
        fz_write_band(ctx, writer, int(rowBytes), rows, band.data());
    }
}

// MuPDF's output onto the staging file's stream; a short write shows in the stream's error
// state, which the commit checks.
void writeToStream(fz_context*, void* state, const void* data, size_t n)
{
    std::fwrite(data, 1, n, static_cast<std::FILE*>(state));
}

} // namespace

void WritePng(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path, bool keepAlpha)
{
    const RasterRows raster(ctx, pixmap, path.filePath());
    StagedFile file(path);
    const int alpha = keepAlpha && pixmap->alpha ? 1 : 0;
    const int n = 3 + alpha;
    std::vector<unsigned char> band;
    if (raster.components() != n) band.resize(static_cast<size_t>(raster.width()) * n * kBandRows);

    std::FILE* stream = file.stream();
    fz_output* out = nullptr;
    fz_band_writer* writer = nullptr;
    try {
        muTry(ctx, [&] {
            out = fz_new_output(ctx, 0, stream, writeToStream, nullptr, nullptr);
            writer = fz_new_png_band_writer(ctx, out);
            fz_write_header(ctx, writer, raster.width(), raster.height(), n, alpha, pixmap->xres,
                            pixmap->yres, 0, pixmap->colorspace, nullptr);
        });
        // writeBands() leaves MuPDF's scope only through a MuPDF error, so it holds nothing
        // that needs unwinding.
        muTry(ctx, [&] {
            writeBands(ctx, writer, raster, n, band);
            fz_close_band_writer(ctx, writer);
            fz_close_output(ctx, out);
        });
    } catch (const MuError& e) {
        fz_drop_band_writer(ctx, writer);
        fz_drop_output(ctx, out);
        file.fail(e.what());
    }
    fz_drop_band_writer(ctx, writer);
    fz_drop_output(ctx, out);
    file.commit();
}

} // namespace veldar
