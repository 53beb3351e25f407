#include "engine/encoders/ImageEncoders.h"
#include "engine/encoders/RasterRows.h"
#include "engine/encoders/StagedFile.h"

#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>
#include <vector>

namespace veldar {

namespace {

constexpr uint16_t kSamplesPerPixel = 4; // red, green, blue, alpha
constexpr uint16_t kBitsPerSample = 8;
const uint16_t kExtraSample = EXTRASAMPLE_ASSOCALPHA;

// libtiff's messages for this file go into its failure message instead of onto stderr.
struct TiffMessages
{
    char last[256] = {};
};

int keepTiffError(TIFF*, void* data, const char* module, const char* format, va_list args)
{
    auto* messages = static_cast<TiffMessages*>(data);
    char text[sizeof messages->last - 32];
    std::vsnprintf(text, sizeof text, format, args);
    std::snprintf(messages->last, sizeof messages->last, "%s: %s", module ? module : "TIFF", text);
    return 1;
}

int ignoreTiffWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// libtiff closes the descriptor it writes to: it gets a copy of the staging file's.
TIFF* openTiff(int handle, const QString& name, TiffMessages& messages)
{
    const int copy = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepTiffError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreTiffWarning, nullptr);
    TIFF* tif = TIFFFdOpenExt(copy, name.toUtf8().constData(), "w", options);
    TIFFOpenOptionsFree(options);
    if (!tif) ::close(copy);
    return tif;
}

bool setTags(TIFF* tif, const RasterRows& raster)
{
    return TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(raster.width())) &&
           TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(raster.height())) &&
           TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, kSamplesPerPixel) &&
           TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, kBitsPerSample) &&
           TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
           TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
           TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
           // The fourth sample must be declared, or readers warn and guess; MuPDF's alpha is
           // premultiplied, that is associated.
           TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), &kExtraSample) &&
           TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(1)) &&
           TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
}

// One strip per row, the row's bytes as they are.
bool writeRows(TIFF* tif, const RasterRows& raster)
{
    std::vector<unsigned char> row(static_cast<size_t>(raster.width()) * kSamplesPerPixel);
    for (int y = 0; y < raster.height(); ++y) {
        raster.rgba(y, row.data());
        if (TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) < 0) return false;
    }
    return true;
}

} // namespace

void WriteTiff(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path)
{
    const RasterRows raster(ctx, pixmap, path.filePath());
    StagedFile file(path);
    TiffMessages messages;
    TIFF* tif = openTiff(file.handle(), file.path(), messages);
    if (!tif) file.fail(messages.last);
    const bool written = setTags(tif, raster) && writeRows(tif, raster) && TIFFFlush(tif);
    TIFFClose(tif);
    if (!written) file.fail(messages.last);
    file.commit();
}

} // namespace veldar
