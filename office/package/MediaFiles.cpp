#include "office/package/MediaFiles.h"

#include "layoutmodel/COOXImage.h"

#include <QFile>

namespace veldar {

QString mediaExtension(int kind)
{
    switch (kind) {
    case ImageGif:
        return QStringLiteral("gif");
    case ImagePng:
        return QStringLiteral("png");
    case ImageBmp:
        return QStringLiteral("bmp");
    case ImageTiff:
        return QStringLiteral("tiff");
    case ImageWmf:
        return QStringLiteral("wmf");
    case ImageEmf:
        return QStringLiteral("emf");
    case ImagePict:
        return QStringLiteral("pict");
    default:
        return QStringLiteral("jpeg");
    }
}

QString newMediaFilePath(const QString& folder, int kind)
{
    const QString extension = mediaExtension(kind);
    for (int n = 1;; ++n) {
        const QString path = folder + QStringLiteral("fImage%1.").arg(n) + extension;
        if (!QFile::exists(path)) return path;
    }
}

} // namespace veldar
