#include "ocr/OcrImagePreparation.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace veldar {

QSize ocrImageSize(const QSize& size)
{
    const int w = size.width(), h = size.height();
    if (w <= kOcrMaxSide && h <= kOcrMaxSide) return size;
    const auto other = [](int side, int larger) {
        return static_cast<int>(static_cast<long long>(side) * kOcrMaxSide / larger);
    };
    return w >= h ? QSize(kOcrMaxSide, other(h, w)) : QSize(other(w, h), kOcrMaxSide);
}

bool PrepareOcrImage(const QString& path)
{
    const QImage image(path);
    if (image.isNull()) return false;
    const QSize size = ocrImageSize(image.size());
    if (size != image.size()) {
        const QFileInfo info(path);
        QByteArray format = info.suffix().toLower().toLatin1();
        // Qt reads GIF but cannot write it: the copy is kept as PNG, which loses nothing.
        if (!QImageWriter::supportedImageFormats().contains(format)) format = "png";
        const QString resized = info.path() + '/' + info.completeBaseName() + "_resize." +
                                info.completeSuffix();
        if (image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .save(resized, format.constData())) {
            QFile::remove(path);
            QFile::copy(resized, path);
        }
        QFile::remove(resized);
    }
    const QFileInfo result(path);
    return result.exists() && result.size() > 0;
}

} // namespace veldar
