// Recognised words taken out of the picture they were read from.

#include "engine/assembly/WordEraser.h"

#include <QImage>

#include <gtest/gtest.h>

namespace veldar {
namespace {

// Grey paper with two dark "words" side by side, close enough for one's ring to hold the other.
QImage paperWithWords()
{
    // Filled with the paper colour, which the erased words must take on.
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(qRgb(230, 220, 200));
    // Dark rows 20 to 39 and columns 20 to 179 with a gap at x 95 to 100: words 20–94 (75 wide)
    // and 101–179 (79 wide), as the rectangles passed in the first test.
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 180; ++x)
            if (x < 95 || x > 100) image.setPixel(x, y, qRgb(10, 10, 10));
    return image;
}

int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

TEST(WordEraser, FillsEachWordWithThePaperAroundIt)
{
    QImage image = paperWithWords();
    WordEraser::erase(image, {QRect(20, 20, 75, 20), QRect(101, 20, 79, 20)});
    EXPECT_EQ(darkPixels(image), 0);
    // A point inside the first word now has exactly the paper colour, and a point far from both
    // words is left unchanged.
    EXPECT_EQ(image.pixel(60, 30), qRgb(230, 220, 200));
    EXPECT_EQ(image.pixel(5, 5), qRgb(230, 220, 200));
}

TEST(WordEraser, ErasesTheWordsOfAPageRaster)
{
    // The pixmap's last argument asks for alpha, so each pixel takes 4 bytes, hence the x * 4
    // offsets.
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_pixmap* raster =
        fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), fz_make_irect(0, 0, 200, 60), nullptr, 1);
    fz_clear_pixmap_with_value(ctx, raster, 255);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 90; ++x)
            for (int c = 0; c < 3; ++c)
                raster->samples[y * raster->stride + x * 4 + c] = 0;
    TextLine word;
    // The rectangle covers exactly the black block drawn above.
    word.rect = {20, 20, 90, 40};
    WordEraser::eraseFromRaster(raster, std::vector<TextLine>{word});
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            dark += raster->samples[y * raster->stride + x * 4] < 128;
    EXPECT_EQ(dark, 0);
    // The pixmap is dropped before the context it was made in.
    fz_drop_pixmap(ctx, raster);
    fz_drop_context(ctx);
}

} // namespace
} // namespace veldar
