/*
 * Wraps libjpeg to read a JPEG's header and to re-encode the image at a DCT scale. readJpeg
 * decodes from memory into a malloc'd pixel buffer. encode compresses those pixels into a memory
 * block that libjpeg allocates. rescaleJpeg chains the two and frees both buffers. A library error
 * jumps back through setjmp to code that destroys the codec object and returns false.
 */
#include "office/package/JpegCodec.h"
#include "common/JpegErrorManager.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace veldar {

namespace {

constexpr int kDpcmUnit = 2;         // JFIF density given in dots per centimetre
constexpr int kDpiUnit = 1;          // JFIF density given in dots per inch
constexpr int kDefaultDpi = 96;      // JFIF without units
constexpr int kScaleDenominator = 8; // DCT scaling works in eighths

int densityToDpi(int unit, int density)
{
    if (unit == kDpiUnit) return density;
    if (unit == kDpcmUnit) return density * 100 / 254;
    // Any other unit, including 0 (JFIF's aspect-ratio-only case), reports 96 dpi.
    return kDefaultDpi;
}

// Decoded pixels: rows of width × components bytes.
struct Pixels
{
    unsigned char* data = nullptr;
    int width = 0, height = 0, components = 0;
    J_COLOR_SPACE space = JCS_UNKNOWN;
};

void fillInfo(const jpeg_decompress_struct& cinfo, JpegInfo& info)
{
    info.width = static_cast<int>(cinfo.image_width);
    info.height = static_cast<int>(cinfo.image_height);
    info.components = cinfo.num_components;
    // Reports 8 bits for one component and 24 for any other component count.
    info.bitsPerPixel = cinfo.num_components == 1 ? 8 : 24;
    info.dpiX = densityToDpi(cinfo.density_unit, cinfo.X_density);
    info.dpiY = densityToDpi(cinfo.density_unit, cinfo.Y_density);
}

// Reads the header into `info` and, with `px`, the pixels at scaleEighths/8.
bool readJpeg(const QByteArray& bytes, JpegInfo& info, int scaleEighths, Pixels* px)
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = err.install();
    // setjmp returns nonzero when the error manager jumps back after a libjpeg error. The
    // decompressor is then destroyed and false is returned.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    fillInfo(cinfo, info);
    // Without a pixel target the function stops after the header; this is how probeJpeg reads the
    // size without decoding.
    if (!px) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // libjpeg scales the output by scale_num/scale_denom, so scaleEighths 4 halves each side. A
    // 1000×800 image, for example, decodes at 500×400.
    cinfo.scale_num = static_cast<unsigned>(scaleEighths);
    cinfo.scale_denom = kScaleDenominator;
    jpeg_start_decompress(&cinfo);
    px->width = static_cast<int>(cinfo.output_width);
    px->height = static_cast<int>(cinfo.output_height);
    px->components = cinfo.output_components;
    px->space = cinfo.out_color_space;
    // Rows are packed with no padding, width × components bytes each, and the buffer holds every
    // output row.
    const size_t stride = static_cast<size_t>(px->width) * px->components;
    px->data = static_cast<unsigned char*>(std::malloc(stride * px->height));
    if (!px->data) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Each call reads one scanline straight into its row of the buffer, indexed by the scanline
    // counter that libjpeg advances.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = px->data + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool encode(const Pixels& px, int quality, unsigned char** out, unsigned long* outSize)
{
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = err.install();
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // jpeg_mem_dest allocates the output block itself and stores its address and size through out
    // and outSize.
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = static_cast<JDIMENSION>(px.width);
    cinfo.image_height = static_cast<JDIMENSION>(px.height);
    cinfo.input_components = px.components;
    // The encoder takes the decoder's output colour space and component count unchanged.
    cinfo.in_color_space = px.space;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantization tables to baseline-compatible values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(px.width) * px.components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = px.data + stride * cinfo.next_scanline;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool probeJpeg(const QByteArray& bytes, JpegInfo& info)
{
    // Reads the header with no pixels. A zero width or height also counts as failure.
    return !bytes.isEmpty() && readJpeg(bytes, info, 0, nullptr) && info.width > 0 &&
           info.height > 0;
}

bool rescaleJpeg(const QByteArray& bytes, int scaleEighths, int quality, QByteArray& out)
{
    Pixels px;
    JpegInfo info;
    if (!readJpeg(bytes, info, scaleEighths, &px)) {
        // readJpeg can fail after allocating the pixels, when an error jumps out of the scanline
        // loop, so they are freed on this path too.
        std::free(px.data);
        return false;
    }
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    const bool ok = encode(px, quality, &encoded, &encodedSize);
    std::free(px.data);
    // On success the bytes are copied into out; otherwise out is left untouched. The libjpeg block
    // is freed in both cases.
    if (ok)
        out =
            QByteArray(reinterpret_cast<const char*>(encoded), static_cast<qsizetype>(encodedSize));
    std::free(encoded);
    return ok;
}

} // namespace veldar
