/*
 * Writes pixmaps as picture files: JPEG through libjpeg into a file opened here, PNG through
 * MuPDF's own writer after a test open, and a dispatcher that picks the encoder by extension.
 * Files are held by a unique_ptr that closes them on every exit path, exceptions included. A file
 * that cannot be created always surfaces as the same MuError message. libjpeg errors return
 * through setjmp/longjmp into encodeJpeg and become a MuError in WriteJpeg.
 */
#include "ImageEncoders.h"

#include "../mupdf/MuError.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace veldar {

namespace {

// Deleter for FilePtr: closes the stream when the pointer is reset or leaves scope, also when an
// exception unwinds past it.
struct FileCloser
{
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

[[noreturn]] void raiseOpenError(const QString& path)
{
    throw MuError(formatMessage("File Open Error : %s", path.toStdString()));
}

FilePtr openForWriting(const QString& path)
{
    // The path goes through QFile::encodeName so that non-ASCII names reach fopen in the
    // platform's encoding; "wb" creates or truncates the file.
    FilePtr f(std::fopen(QFile::encodeName(path).constData(), "wb"));
    if (!f)
        raiseOpenError(path);
    return f;
}

// libjpeg reports errors through a callback that must not return: it jumps back to
// encodeJpeg(), whose frame holds nothing with a destructor.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // Jumps to the setjmp in encodeJpeg, which then destroys the compressor and returns false;
    // error_exit must not return to libjpeg.
    longjmp(err->jump, 1);
}

// Returns false with `err.message` filled when libjpeg fails.
bool encodeJpeg(FILE* file, const fz_pixmap* pixmap, unsigned char* row, JpegErrorManager& err)
{
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegError;
    // setjmp returns 0 on the first pass and 1 after jpegError jumps back.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = pixmap->w;
    cinfo.image_height = pixmap->h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // n is the pixmap's component count; only the first three components of each pixel are copied,
    // so alpha is dropped. For example, with n = 4, pixel x = 2 reads samples 8, 9 and 10 into row
    // bytes 6, 7 and 8.
    const int n = pixmap->n;
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are addressed by stride, which may be larger than w * n.
        const unsigned char* src = pixmap->samples + cinfo.next_scanline * pixmap->stride;
        for (int x = 0; x < pixmap->w; ++x) {
            row[x * 3] = src[x * n];
            row[x * 3 + 1] = src[x * n + 1];
            row[x * 3 + 2] = src[x * n + 2];
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

void WriteJpeg(fz_context*, fz_pixmap* pixmap, const QString& path)
{
    FilePtr file = openForWriting(path);
    // One RGB scanline buffer, three bytes per pixel, reused for every row.
    std::vector<unsigned char> row(static_cast<size_t>(pixmap->w) * 3);
    JpegErrorManager err{};
    if (!encodeJpeg(file.get(), pixmap, row.data(), err))
        throw MuError(std::string("cannot save image: ") + err.message);
    // Buffered bytes are flushed here, so a failed write is reported before FilePtr closes the
    // file.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        throw MuError(formatMessage("cannot save image: %s", path.toStdString()));
}

void WritePng(fz_context* ctx, fz_pixmap* pixmap, const QString& path, bool keepAlpha)
{
    // MuPDF writes the file itself; test that it can be created so the message is ours.
    openForWriting(path).reset();
    const QByteArray native = QFile::encodeName(path);
    fz_pixmap* rgb = nullptr;
    muTry(ctx, [&] {
        // Without keepAlpha, an alpha pixmap is first converted to plain RGB. The copy is dropped
        // whether saving succeeds or fails, and any error is passed on.
        if (pixmap->alpha && !keepAlpha) {
            rgb = fz_convert_pixmap(ctx, pixmap, fz_device_rgb(ctx), nullptr, nullptr,
                                    fz_default_color_params, 0);
            fz_try(ctx) { fz_save_pixmap_as_png(ctx, rgb, native.constData()); }
            fz_always(ctx) { fz_drop_pixmap(ctx, rgb); }
            fz_catch(ctx) { fz_rethrow(ctx); }
        } else {
            fz_save_pixmap_as_png(ctx, pixmap, native.constData());
        }
    });
}

bool writeImageByExtension(fz_context* ctx, fz_pixmap* pixmap, const QString& path,
                           const QString& extension)
{
    // Extensions are compared exactly, so "JPG" or "jpeg" returns false and nothing is written.
    if (extension == QLatin1String("jpg"))
        WriteJpeg(ctx, pixmap, path);
    else if (extension == QLatin1String("png"))
        WritePng(ctx, pixmap, path, false);
    else if (extension == QLatin1String("bmp"))
        WriteBmp(ctx, pixmap, path);
    else if (extension == QLatin1String("tiff"))
        WriteTiff(ctx, pixmap, path);
    else if (extension == QLatin1String("gif"))
        WriteGif(ctx, pixmap, path);
    else
        return false;
    return true;
}

// Written with the image output; until then these formats are refused.
void WriteBmp(fz_context*, fz_pixmap*, const QString&) { throw MuError("cannot save image"); }
void WriteTiff(fz_context*, fz_pixmap*, const QString&) { throw MuError("cannot save image"); }
void WriteGif(fz_context*, fz_pixmap*, const QString&) { throw MuError("cannot save image"); }

} // namespace veldar
