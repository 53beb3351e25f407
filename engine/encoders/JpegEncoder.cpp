#include "common/JpegErrorManager.h"
#include "engine/encoders/ImageEncoders.h"
#include "engine/encoders/RasterRows.h"
#include "engine/encoders/StagedFile.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace veldar {

namespace {

// Returns false with `err.message` filled when libjpeg fails. `row` holds one RGB row.
bool encodeJpeg(FILE* file, const RasterRows& raster, unsigned char* row, JpegErrorManager& err)
{
    jpeg_compress_struct cinfo;
    cinfo.err = err.install();
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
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
    if (!encodeJpeg(file.stream(), raster, row.data(), err)) file.fail(err.message);
    file.commit();
}

} // namespace veldar
