#include "common/JpegErrorManager.h"
#include "engine/encoders/ImageEncoders.h"
#include "engine/encoders/RasterRows.h"
#include "engine/encoders/StagedFile.h"

#include "engine/mupdf/MuError.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace veldar {

namespace {

// Returns false with `err.message` filled when libjpeg fails. `row` holds one RGB row;
// `attach` points the compressor at where the bytes go. The settings are the same for a file
// and for memory, so a picture kept in memory has the bytes its file would have had.
template <class Attach>
bool encodeJpeg(Attach attach, const RasterRows& raster, unsigned char* row,
                JpegErrorManager& err)
{
    jpeg_compress_struct cinfo;
    cinfo.err = err.install();
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    attach(&cinfo);
    cinfo.image_width = raster.width();
    cinfo.image_height = raster.height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        raster.rgb(static_cast<int>(cinfo.next_scanline), row);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

void WriteJpeg(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path)
{
    const RasterRows raster(ctx, pixmap, path.filePath());
    StagedFile file(path);
    std::vector<unsigned char> row(static_cast<size_t>(raster.width()) * 3);
    JpegErrorManager err{};
    std::FILE* stream = file.stream();
    if (!encodeJpeg([stream](j_compress_ptr c) { jpeg_stdio_dest(c, stream); }, raster, row.data(),
                    err))
        file.fail(err.message);
    file.commit();
}

QByteArray EncodeJpeg(fz_context* ctx, fz_pixmap* pixmap, const QString& name)
{
    const RasterRows raster(ctx, pixmap, name);
    std::vector<unsigned char> row(static_cast<size_t>(raster.width()) * 3);
    JpegErrorManager err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = encodeJpeg([&](j_compress_ptr c) { jpeg_mem_dest(c, &buffer, &size); },
                               raster, row.data(), err);
    QByteArray bytes;
    if (ok) bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<int>(size));
    std::free(buffer);
    if (!ok)
        throw MuError(formatMessage("cannot save image: %s", name.toStdString()) + " (" +
                      err.message + ")");
    return bytes;
}

} // namespace veldar
