/*
 * Picks the picture encoder for a lower-case extension name; PNG is always written without alpha.
 */
#include "engine/encoders/ImageEncoders.h"

namespace veldar {

bool writeImageByExtension(fz_context* ctx, fz_pixmap* pixmap, const OutputPath& path,
                           const QString& extension)
{
    // The comparison is exact, so "JPG" or "jpeg" returns false.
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

} // namespace veldar
