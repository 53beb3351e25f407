/*
 * Writes a pixmap as an uncompressed 32-bit BMP. RasterRows first rejects an empty or non-RGB
 * raster, and the pixel data's size is checked against the header's 32-bit fields. Only then is
 * the staging file created. The 54-byte header goes first, then every row as blue, green, red,
 * alpha, starting from the bottom row. The commit finally moves the file to its real name.
 */
#include "engine/encoders/ImageEncoders.h"
#include "engine/encoders/RasterRows.h"
#include "engine/encoders/StagedFile.h"

#include "engine/mupdf/MuError.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace veldar {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
// Pixel data starts right after both headers: 14 + 40 = 54 bytes into the file.
constexpr uint32_t kPixelDataOffset = kFileHeaderBytes + kInfoHeaderBytes;
constexpr uint32_t kBytesPerPixel = 4;
constexpr uint16_t kBitsPerPixel = 32;
constexpr uint32_t kNoCompression = 0;

// Writes `value` little-endian, low byte first, in `bytes` bytes; for example 0x0102 in 2 bytes
// gives 02 01.
void put(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::vector<unsigned char> bmpHeader(uint32_t width, uint32_t height, uint32_t imageBytes)
{
    std::vector<unsigned char> h;
    h.push_back('B');
    h.push_back('M');
    // For a 10 by 2 raster, imageBytes is 80 and the file size is 54 + 80 = 134.
    put(h, kPixelDataOffset + imageBytes, 4); // file size
    put(h, 0, 4);                             // reserved
    put(h, kPixelDataOffset, 4);
    put(h, kInfoHeaderBytes, 4);
    put(h, width, 4);
    put(h, height, 4); // positive: rows are stored bottom-up
    put(h, 1, 2);      // planes
    put(h, kBitsPerPixel, 2);
    put(h, kNoCompression, 4);
    put(h, imageBytes, 4);
    // Sixteen zero bytes, the four remaining 4-byte fields, complete the 40-byte info header.
    put(h, 0, 16); // resolutions and palette counts
    return h;
}

} // namespace

void WriteBmp(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path)
{
    const RasterRows raster(ctx, pixmap, path.filePath());
    // Computed in 64 bits so that width times height times 4 cannot wrap before the limit check.
    const uint64_t imageBytes = uint64_t(raster.width()) * raster.height() * kBytesPerPixel;
    // The header holds the file size in 32 bits.
    if (imageBytes + kPixelDataOffset > std::numeric_limits<uint32_t>::max())
        throw MuError(formatMessage("cannot save image: %s", path.filePath().toStdString()) +
                      " (too large for BMP)");
    StagedFile file(path);
    std::FILE* out = file.stream();
    const std::vector<unsigned char> header =
        bmpHeader(raster.width(), raster.height(), static_cast<uint32_t>(imageBytes));
    std::fwrite(header.data(), 1, header.size(), out);
    // 32-bit rows need no padding to four bytes.
    std::vector<unsigned char> row(static_cast<size_t>(raster.width()) * kBytesPerPixel);
    // The raster's last row is written first, to match the bottom-up order the header declares.
    for (int y = raster.height() - 1; y >= 0; --y) {
        raster.bgra(y, row.data());
        std::fwrite(row.data(), 1, row.size(), out);
    }
    file.commit();
}

} // namespace veldar
