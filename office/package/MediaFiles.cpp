/*
 * Maps image kinds to file extensions and builds the numbered media file names from them.
 */
#include "office/package/MediaFiles.h"

#include "layoutmodel/COOXImage.h"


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
        // Every kind not listed above, ImageJpeg included, gets "jpeg".
        return QStringLiteral("jpeg");
    }
}

QString mediaFileName(int number, int kind)
{
    // Picture number 3 of a PNG kind gives "fImage3.png".
    return QStringLiteral("fImage%1.").arg(number) + mediaExtension(kind);
}

} // namespace veldar
