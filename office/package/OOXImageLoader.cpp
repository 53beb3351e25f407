/*
 * Turns a JPEG picture into an image record; when its raw size exceeds kMaxStoredPictureBits it is
 * decoded at a DCT scale chosen by reductionEighths and encoded again, unless the decoded picture
 * would pass kMaxDecodedPixels.
 */
#include "office/package/OOXImageLoader.h"

#include "office/package/JpegCodec.h"


#include <algorithm>

namespace veldar {

namespace {

constexpr int kMaxScaleEighths = 16;
// Beyond this many decoded pixels a reduction would need more memory than the picture is
// worth; such a picture is stored as it is.
constexpr long long kMaxDecodedPixels = 64LL * 1024 * 1024;

} // namespace

// Example: 4000 × 3000 needs max(0.2, 0.267) = 0.267; n = 2 gives 0.25, which is too small, and n
// = 3 gives 0.375, so the result is 3 and the picture becomes 1500 × 1125.
int reductionEighths(int width, int height)
{
    const double needed =
        std::max(double(kReducedPictureSide) / width, double(kReducedPictureSide) / height);
    for (int n = 1; n <= kMaxScaleEighths; ++n)
        if (n / 8.0 >= needed) return n;
    return kMaxScaleEighths;
}

std::unique_ptr<COOXImage> LoadOOXImage(const EncodedPicture& picture)
{
    QByteArray bytes = picture.bytes;

    JpegInfo info;
    if (!probeJpeg(bytes, info)) return nullptr;

    const long long bits = 1LL * info.width * info.height * info.bitsPerPixel;
    if (bits > kMaxStoredPictureBits) {
        const int n = reductionEighths(info.width, info.height);
        // Evaluated left to right, so for 4000 × 3000 at n = 3: 4000·3/8 = 1500, then ·3000·3/8 =
        // 1,687,500, the same as 1500 × 1125.
        const long long decodedPixels = 1LL * info.width * n / 8 * info.height * n / 8;
        QByteArray reduced;
        if (decodedPixels <= kMaxDecodedPixels &&
            rescaleJpeg(bytes, n, kReducedPictureQuality, reduced)) {
            JpegInfo reducedInfo;
            // A rescale that fails, or that yields bytes which do not probe, leaves the original
            // bytes and size; the resolution is taken from the original either way.
            if (probeJpeg(reduced, reducedInfo)) {
                bytes = reduced;
                info.width = reducedInfo.width;
                info.height = reducedInfo.height;
            }
        }
    }

    auto image = std::make_unique<COOXImage>();
    image->bytes = bytes;
    image->kind = ImageJpeg;
    image->sourceName = picture.name;
    image->width = info.width;
    image->height = info.height;
    image->dpiX = info.dpiX;
    image->dpiY = info.dpiY;
    return image;
}

} // namespace veldar
