/*
 * Writes white pictures of given sizes in several formats and checks that ocrImageSize and
 * PrepareOcrImage agree on the size handed to recognition. The longer side is scaled down to 1200
 * pixels with the aspect ratio kept, and smaller pictures stay as they are. PrepareOcrImage
 * rewrites the bytes and the format name in place; a GIF that had to be shrunk comes back as PNG,
 * and bytes that are no picture make it fail.
 */
#include "ocr/OcrImagePreparation.h"

#include "engine/encoders/ImageEncoders.h"
#include "tests/support/PdfBuilder.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

extern "C" {
#include <mupdf/fitz.h>
}

using namespace veldar;
using namespace veldar::test;

namespace {

struct ShrinkCase
{
    const char* name;
    const char* suffix;
    QSize original;
    QSize recognised;
};

void PrintTo(const ShrinkCase& c, std::ostream* os)
{
    *os << c.name;
}

// Qt writes every format here but GIF, which goes through the program's own encoder.
void writeWhiteImage(const QString& path, const QSize& size)
{
    if (!path.endsWith(QLatin1String(".gif"))) {
        QImage image(size, QImage::Format_RGB888);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(path));
        return;
    }
    // The GIF goes through a MuPDF pixmap: a fresh context and an RGB pixmap cleared to 255
    // (white) are handed to WriteGif, then dropped in reverse order of creation.
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_pixmap* pix = fz_new_pixmap(ctx, fz_device_rgb(ctx), size.width(), size.height(), nullptr, 0);
    fz_clear_pixmap_with_value(ctx, pix, 255);
    WriteGif(ctx, pix, path);
    fz_drop_pixmap(ctx, pix);
    fz_drop_context(ctx);
}

class Shrink : public testing::TestWithParam<ShrinkCase>
{
};

TEST_P(Shrink, KeepsTheLongerSideWithinTwelveHundredPixels)
{
    const ShrinkCase& c = GetParam();
    TempDir dir;
    const QString path = QString::fromStdString(dir.file(std::string("picture.") + c.suffix));
    writeWhiteImage(path, c.original);
    EXPECT_EQ(ocrImageSize(c.original), c.recognised);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    QByteArray format = c.suffix;
    // Both buffers are passed by reference and may be replaced, which is why the file's bytes and
    // the suffix are first copied into locals.
    ASSERT_TRUE(PrepareOcrImage(bytes, format));
    EXPECT_EQ(QImage::fromData(bytes, format.constData()).size(), c.recognised);
    // Qt cannot write GIF: a shrunk GIF comes back as PNG.
    const bool gif = std::string(c.suffix) == "gif";
    EXPECT_EQ(format, gif && c.original != c.recognised ? "png" : c.suffix);
}

// Wide 3000 × 1500 scales by 1200 / 3000 = 0.4 to 1200 × 600; Tall 1000 × 3000 scales by the same
// 0.4 to 400 × 1200; 1500 × 1000 scales by 0.8 to 1200 × 800.
INSTANTIATE_TEST_SUITE_P(
    Cases, Shrink,
    testing::Values(ShrinkCase{"Wide", "png", {3000, 1500}, {1200, 600}},
                    ShrinkCase{"Tall", "jpg", {1000, 3000}, {400, 1200}},
                    ShrinkCase{"SmallStaysAsItIs", "bmp", {800, 600}, {800, 600}},
                    ShrinkCase{"GifThatQtCannotWrite", "gif", {1500, 1000}, {1200, 800}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PrepareOcrImage, FailsOnWhatIsNoImage)
{
    QByteArray format = "png";
    QByteArray nothing;
    EXPECT_FALSE(PrepareOcrImage(nothing, format));
    QByteArray text = "not a picture";
    EXPECT_FALSE(PrepareOcrImage(text, format));
}

} // namespace
