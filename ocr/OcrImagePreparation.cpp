/*
 * Computes the size a picture is recognised at, and re-encodes an oversized encoded picture at
 * that size so that recognition never gets a side longer than kOcrMaxSide.
 */
#include "ocr/OcrImagePreparation.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace veldar {

QSize ocrImageSize(const QSize& size)
{
    const int w = size.width(), h = size.height();
    if (w <= kOcrMaxSide && h <= kOcrMaxSide) return size;
    const auto other = [](int side, int larger) {
        // The product is taken in long long so that side × kOcrMaxSide cannot overflow int; the
        // division rounds down, so 3000×2000 becomes 1200×800.
        return static_cast<int>(static_cast<long long>(side) * kOcrMaxSide / larger);
    };
    return w >= h ? QSize(kOcrMaxSide, other(h, w)) : QSize(other(w, h), kOcrMaxSide);
}

bool PrepareOcrImage(QByteArray& bytes, QByteArray& format)
{
    const QImage image = QImage::fromData(bytes, format.constData());
    if (image.isNull()) return false;
    const QSize size = ocrImageSize(image.size());
    if (size == image.size()) return true;
    // Qt reads GIF but cannot write it: the copy is kept as PNG, which loses nothing.
    QByteArray written = format;
    if (!QImageWriter::supportedImageFormats().contains(written)) written = "png";
    QByteArray shrunk;
    QBuffer buffer(&shrunk);
    if (buffer.open(QIODevice::WriteOnly) &&
        image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(&buffer, written.constData()) &&
        !shrunk.isEmpty()) {
        // Only a non-empty, fully written encoding replaces the input; when opening, scaling or
        // saving fails, the original bytes and format stay and true is still returned.
        bytes = std::move(shrunk);
        format = written;
    }
    return true;
}

} // namespace veldar
