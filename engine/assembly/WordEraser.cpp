#include "engine/assembly/WordEraser.h"

#include <QImage>
#include <QBuffer>

#include <algorithm>
#include <array>
#include <cmath>

namespace veldar {

namespace {

// A word's box is widened by this share of its height (at least a pixel), for the letters'
// soft edges and the pixels a box rounded to whole pixels leaves out.
constexpr float kMarginShare = 0.08f;
// Width of the ring around the widened box whose colour fills it, in pixels.
constexpr int kRingWidth = 2;
// JPEG quality of a rewritten picture: that of the pictures saved from the page.
constexpr int kPictureQuality = 75;

QRgb median(std::array<std::vector<int>, 3>& channels)
{
    std::array<int, 3> value{};
    for (size_t c = 0; c < channels.size(); ++c) {
        std::vector<int>& v = channels[c];
        auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), middle, v.end());
        value[c] = *middle;
    }
    return qRgb(value[0], value[1], value[2]);
}

// The median colour of the ring around `box`, inside the image; false when the ring has no
// pixel (the box covers the whole image).
bool ringColour(const QImage& image, const QRect& box, QRgb& colour)
{
    const QRect outer = box.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth)
                            .intersected(image.rect());
    std::array<std::vector<int>, 3> channels;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        const bool insideRows = y >= box.top() && y <= box.bottom();
        for (int x = outer.left(); x <= outer.right(); ++x) {
            // Inside the box's rows only the ring's side columns count.
            if (insideRows && x >= box.left() && x <= box.right()) {
                x = box.right();
                continue;
            }
            const QRgb p = image.pixel(x, y);
            channels[0].push_back(qRed(p));
            channels[1].push_back(qGreen(p));
            channels[2].push_back(qBlue(p));
        }
    }
    if (channels[0].empty()) return false;
    colour = median(channels);
    return true;
}

QRect widened(const QRect& box)
{
    const int margin = std::max(1, static_cast<int>(std::lround(kMarginShare * box.height())));
    return box.adjusted(-margin, -margin, margin, margin);
}

std::vector<QRect> boxesOf(std::span<const TextLine> lines, float fx, float fy)
{
    std::vector<QRect> boxes;
    boxes.reserve(lines.size());
    for (const TextLine& line : lines) {
        const int left = static_cast<int>(std::floor(float(line.rect.left) * fx));
        const int top = static_cast<int>(std::floor(float(line.rect.top) * fy));
        const int right = static_cast<int>(std::ceil(float(line.rect.right) * fx));
        const int bottom = static_cast<int>(std::ceil(float(line.rect.bottom) * fy));
        if (right > left && bottom > top)
            boxes.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return boxes;
}

} // namespace

void WordEraser::erase(QImage& image, const std::vector<QRect>& boxes)
{
    for (const QRect& word : boxes) {
        const QRect box = widened(word).intersected(image.rect());
        QRgb colour = 0;
        if (box.isEmpty() || !ringColour(image, box, colour)) continue;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                image.setPixel(x, y, colour);
    }
}

bool WordEraser::eraseFromPicture(PictureRegion& region)
{
    EncodedPicture& encoded = region.picture;
    if (!region.textLines || encoded.empty() || region.rect.width() <= 0 ||
        region.rect.height() <= 0)
        return false;
    QImage picture = QImage::fromData(encoded.bytes, encoded.format.constData());
    if (picture.isNull()) return false;
    picture = picture.convertToFormat(QImage::Format_RGB32);
    erase(picture, boxesOf(*region.textLines, float(picture.width()) / float(region.rect.width()),
                           float(picture.height()) / float(region.rect.height())));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG", kPictureQuality))
        return false;
    encoded.bytes = std::move(bytes);
    encoded.format = "jpg";
    encoded.width = picture.width();
    encoded.height = picture.height();
    return true;
}

void WordEraser::eraseFromRaster(fz_pixmap* raster, std::span<const TextLine> lines)
{
    if (!raster || raster->n != 4 || lines.empty()) return;
    // The raster's own bytes, seen as an image: erased in place.
    QImage image(raster->samples, raster->w, raster->h, static_cast<int>(raster->stride),
                 QImage::Format_RGBA8888);
    std::vector<QRect> boxes = boxesOf(lines, 1, 1);
    for (QRect& box : boxes)
        box.translate(-raster->x, -raster->y);
    erase(image, boxes);
}

} // namespace veldar
