/*
 * Tests the five raster encoders (JPEG, PNG, BMP, TIFF, GIF) by writing MuPDF pixmaps built in a
 * fixture into a temporary folder and checking the files: byte by byte for BMP, tag by tag through
 * libtiff for TIFF, and through QImage decoding for the rest. The fixture owns one MuPDF context
 * and every pixmap made by raster(), and drops them all before the context in TearDown. The
 * encoders() table lets the behaviour tests loop over every format. Failures must surface as
 * MuError with fixed messages, and the folder must hold nothing extra afterwards.
 */
#include "engine/encoders/ImageEncoders.h"
#include "engine/mupdf/MuError.h"
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace veldar {
namespace {

using test::TempDir;

struct Rgb
{
    unsigned char r, g, b;
};

// Four colours in different corners of the colour cube, white among them: a GIF palette holds
// them exactly, and a swapped channel or a flipped row shows.
const std::vector<Rgb> kColours = {{255, 255, 255}, {200, 30, 70}, {13, 140, 250}, {0, 0, 0}};

// Walks through kColours as (x + 2y) mod 4, so neighbours differ both across and down: (1,1) gives
// index 3, black, and (2,0) gives index 2.
Rgb patternAt(int x, int y)
{
    return kColours[(x + 2 * y) % kColours.size()];
}

using Encoder = std::function<void(fz_context*, fz_pixmap*, const OutputPath&)>;

struct EncoderCase
{
    const char* extension;
    Encoder encode;
};

// Built once on first call and shared by every test; the tests pass a QString where an OutputPath
// is expected, relying on an implicit conversion through the Encoder signature.
const std::vector<EncoderCase>& encoders()
{
    static const std::vector<EncoderCase> list = {
        {"jpg", WriteJpeg},
        {"png", [](fz_context* c, fz_pixmap* p, const OutputPath& f) { WritePng(c, p, f); }},
        {"bmp", WriteBmp},
        {"tiff", WriteTiff},
        {"gif", WriteGif},
    };
    return list;
}

class ImageEncodersTest : public ::testing::Test
{
protected:
    // A fresh context per test, with the default allocator and store size, so no cached state
    // carries over between tests.
    void SetUp() override { ctx_ = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT); }
    void TearDown() override
    {
        // Pixmaps go before the context, because dropping them needs the context alive.
        for (fz_pixmap* p : pixmaps_)
            fz_drop_pixmap(ctx_, p);
        fz_drop_context(ctx_);
    }

    // An RGB raster (with alpha 255 when `alpha`) whose pixels come from `colour`.
    fz_pixmap* raster(int w, int h, bool alpha, const std::function<Rgb(int, int)>& colour)
    {
        fz_pixmap* p = fz_new_pixmap(ctx_, fz_device_rgb(ctx_), w, h, nullptr, alpha);
        // Recorded before filling, so the pixmap is dropped even when an assertion later ends the
        // test early.
        pixmaps_.push_back(p);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Row y starts at y * stride and pixel x at x * n, where n is 4 with alpha and 3
                // without; in a 2x1 raster with alpha, pixel 1 starts at byte 4 and its alpha is
                // byte 7.
                unsigned char* s = p->samples + y * p->stride + x * p->n;
                const Rgb c = colour(x, y);
                s[0] = c.r;
                s[1] = c.g;
                s[2] = c.b;
                if (alpha) s[3] = 255;
            }
        return p;
    }

    std::string path(const char* extension) const
    {
        // Every encoder writes to the same name with its own extension, so a test can find the
        // file again from the extension alone.
        return dir_.file(std::string("picture.") + extension);
    }

    fz_context* ctx_ = nullptr;
    std::vector<fz_pixmap*> pixmaps_;
    TempDir dir_;
};

// Little-endian bytes of the low `bytes` bytes of `value`: le(62, 4) gives 0x3E followed by three
// zero bytes.
std::string le(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i));
    return out;
}

TEST_F(ImageEncodersTest, BmpOfTwoByOneRasterIsWrittenFieldByField)
{
    fz_pixmap* p = raster(2, 1, true, [](int x, int) {
        return x == 0 ? Rgb{10, 20, 30} : Rgb{40, 50, 60};
    });
    // Byte 7 is the second pixel's alpha; the other alphas stay 255.
    p->samples[7] = 128; // alpha is stored as it is
    WriteBmp(ctx_, p, QString::fromStdString(path("bmp")));

    // A 14-byte file header (size 62, pixel data at 54) and a 40-byte info header (width 2, height
    // 1, 1 plane, 32 bits, no compression, 8 bytes of pixels, 16 zero bytes for resolution and
    // palette counts), then the pixels as blue, green, red, alpha: 10,20,30 becomes 1E 14 0A FF.
    // 54 + 8 = 62.
    const std::string expected = "BM" + le(62, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(2, 4) +
                                 le(1, 4) + le(1, 2) + le(32, 2) + le(0, 4) + le(8, 4) +
                                 std::string(16, '\0') + "\x1E\x14\x0A\xFF" + "\x3C\x32\x28\x80";
    EXPECT_EQ(test::readFile(path("bmp")), expected);
}

// Each file, read back by a real decoder, shows the raster it was given: exactly for the
// lossless formats (the four colours fit a GIF palette), closely for JPEG. Rasters with and
// without alpha give the same picture.
TEST_F(ImageEncodersTest, EachFileDecodesBackToItsRaster)
{
    for (bool alpha : {true, false}) {
        for (const EncoderCase& e : encoders()) {
            SCOPED_TRACE(std::string(e.extension) + (alpha ? " with alpha" : " without alpha"));
            const bool lossy = std::string(e.extension) == "jpg";
            // JPEG gets blocks of one colour, 16 pixels wide as its colour planes are halved.
            const int block = lossy ? 16 : 1;
            // JPEG gets a 64x48 raster and the others 4x3; the lambda maps each pixel to its
            // block's colour.
            const int w = 4 * block, h = 3 * block;
            auto colour = [&](int x, int y) { return patternAt(x / block, y / block); };
            // A file already at the path is replaced.
            std::ofstream(path(e.extension)) << "old";
            // The raster is only used for this call; the fixture drops it at TearDown.
            e.encode(ctx_, raster(w, h, alpha, colour), QString::fromStdString(path(e.extension)));

            const QImage image(QString::fromStdString(path(e.extension)));
            ASSERT_FALSE(image.isNull());
            ASSERT_EQ(image.size(), QSize(w, h));
            // JPEG may drift up to 12 per channel; the lossless formats must match exactly.
            const int tolerance = lossy ? 12 : 0;
            // Samples one pixel per block at its centre (8, 24, ... for JPEG); with a block of 1
            // this checks every pixel.
            for (int y = block / 2; y < h; y += block)
                for (int x = block / 2; x < w; x += block) {
                    const QRgb got = image.pixel(x, y);
                    const Rgb want = colour(x, y);
                    EXPECT_NEAR(qRed(got), want.r, tolerance) << x << "," << y;
                    EXPECT_NEAR(qGreen(got), want.g, tolerance) << x << "," << y;
                    EXPECT_NEAR(qBlue(got), want.b, tolerance) << x << "," << y;
                    // Both the alpha and the non-alpha raster must decode as fully opaque.
                    EXPECT_EQ(qAlpha(got), 255);
                }
            // Only the file just written may remain; this holds because each iteration deletes its
            // file below.
            EXPECT_EQ(QDir(QString::fromStdString(dir_.path()))
                          .entryList(QDir::Files | QDir::Hidden)
                          .size(),
                      1)
                << "the staging file is gone";
            // Removed so the next iteration's one-file check starts from an empty folder.
            std::remove(path(e.extension).c_str());
        }
    }
}

TEST_F(ImageEncodersTest, PngDropsAlpha)
{
    // The raster has alpha, yet the decoded PNG must have no alpha channel.
    WritePng(ctx_, raster(3, 2, true, patternAt), QString::fromStdString(path("png")));
    EXPECT_FALSE(QImage(QString::fromStdString(path("png"))).hasAlphaChannel());
}

TEST_F(ImageEncodersTest, TiffHasOneUncompressedRgbaRowPerStrip)
{
    const int w = 5, h = 3;
    fz_pixmap* p = raster(w, h, true, patternAt);
    WriteTiff(ctx_, p, QString::fromStdString(path("tiff")));

    TIFF* tif = TIFFOpen(path("tiff").c_str(), "r");
    ASSERT_NE(tif, nullptr);
    uint32_t width = 0, length = 0, rowsPerStrip = 0;
    uint16_t samples = 0, bits = 0, photometric = 0, planar = 0, orientation = 0, compression = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    EXPECT_EQ(width, uint32_t(w));
    EXPECT_EQ(length, uint32_t(h));
    EXPECT_EQ(samples, 4);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(planar, PLANARCONFIG_CONTIG);
    EXPECT_EQ(orientation, ORIENTATION_TOPLEFT);
    EXPECT_EQ(rowsPerStrip, 1u);
    EXPECT_EQ(compression, COMPRESSION_NONE);
    EXPECT_EQ(TIFFNumberOfStrips(tif), uint32_t(h));
    // Each row is w * 4 bytes, RGBA, the same width as a pixmap row with alpha, so it can be
    // compared directly with the samples.
    std::vector<unsigned char> row(w * 4);
    for (int y = 0; y < h; ++y) {
        // TIFFReadScanline returns 1 on success; a failure stops the test, since the row would be
        // meaningless.
        ASSERT_EQ(TIFFReadScanline(tif, row.data(), y, 0), 1);
        // The strip bytes must equal the pixmap's, alpha of 255 included, so the file stores
        // samples exactly as given.
        EXPECT_EQ(std::vector<unsigned char>(p->samples + y * p->stride,
                                             p->samples + y * p->stride + w * 4),
                  row)
            << "row " << y;
    }
    TIFFClose(tif);
}

TEST_F(ImageEncodersTest, GifKeepsManyColoursCloseWithItsPalette)
{
    // A smooth gradient has far more than 256 colours.
    const int w = 64, h = 64;
    auto colour = [](int x, int y) {
        // Each (x, y) gives its own colour, so 64 x 64 = 4096 colours, and a palette must
        // approximate them.
        return Rgb{static_cast<unsigned char>(x * 4), static_cast<unsigned char>(y * 4),
                   static_cast<unsigned char>(255 - x * 2)};
    };
    WriteGif(ctx_, raster(w, h, true, colour), QString::fromStdString(path("gif")));
    const QImage image(QString::fromStdString(path("gif")));
    ASSERT_EQ(image.size(), QSize(w, h));
    EXPECT_LE(image.colorCount(), 256);
    long error = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb got = image.pixel(x, y);
            const Rgb want = colour(x, y);
            error += std::abs(qRed(got) - want.r) + std::abs(qGreen(got) - want.g) +
                     std::abs(qBlue(got) - want.b);
        }
    // Sum of absolute channel errors divided by 64 * 64 * 3 samples; the mean must stay under 6.
    EXPECT_LT(double(error) / (w * h * 3), 6.0) << "mean error per channel";
}

// A folder that is missing, a file, or (below the output's base) a link: nothing is written.
TEST_F(ImageEncodersTest, UnwritableFolderRaisesFileOpenError)
{
    std::ofstream(dir_.file("plain")) << "a file, not a folder";
    const QString base = QString::fromStdString(dir_.path());
    QDir().mkpath(base + "/elsewhere");
    // "linked" points into "elsewhere", so the third target reaches a real folder only through a
    // link.
    QFile::link(base + "/elsewhere", base + "/linked");
    const std::vector<std::pair<QString, QString>> targets = {
        {base + "/missing", "picture"}, {base + "/plain", "picture"}, {base, "linked/picture"}};
    for (const EncoderCase& e : encoders()) {
        for (const auto& [folder, name] : targets) {
            const OutputPath target(folder, name + "." + e.extension);
            const QString file = target.filePath();
            SCOPED_TRACE(file.toStdString());
            try {
                e.encode(ctx_, raster(2, 2, true, patternAt), target);
                ADD_FAILURE() << "no error";
            } catch (const MuError& error) {
                // The message carries the full path as OutputPath::filePath() forms it.
                EXPECT_EQ(std::string(error.what()), "File Open Error : " + file.toStdString());
            }
        }
    }
    // The only file in the folder is "plain", created above.
    EXPECT_EQ(
        QDir(QString::fromStdString(dir_.path())).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Nothing was written through the link into the folder it points to.
    EXPECT_TRUE(QDir(base + "/elsewhere").isEmpty());
}

TEST_F(ImageEncodersTest, FailedWriteLeavesTheEarlierFileAlone)
{
    std::ofstream(path("jpg")) << "old";
    // Wider than JPEG allows: libjpeg gives up once the file is being written.
    fz_pixmap* wide = raster(65501, 1, true, patternAt);
    try {
        WriteJpeg(ctx_, wide, QString::fromStdString(path("jpg")));
        ADD_FAILURE() << "no error";
    } catch (const MuError& error) {
        // rfind(..., 0) == 0 checks that the message starts with this text, which lets libjpeg's
        // own detail follow.
        EXPECT_EQ(std::string(error.what()).rfind("cannot save image: " + path("jpg"), 0), 0u)
            << error.what();
    }
    // The earlier file keeps its contents, so the write must not have touched the target path
    // before failing.
    EXPECT_EQ(test::readFile(path("jpg")), "old");
    EXPECT_EQ(
        QDir(QString::fromStdString(dir_.path())).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ImageEncodersTest, RasterThatIsNotRgbIsRefused)
{
    // A one-component grey pixmap; every encoder must throw and leave no file behind.
    fz_pixmap* gray = fz_new_pixmap(ctx_, fz_device_gray(ctx_), 2, 2, nullptr, 0);
    pixmaps_.push_back(gray);
    for (const EncoderCase& e : encoders()) {
        SCOPED_TRACE(e.extension);
        EXPECT_THROW(e.encode(ctx_, gray, QString::fromStdString(path(e.extension))), MuError);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path(e.extension))));
    }
}

} // namespace
} // namespace veldar
