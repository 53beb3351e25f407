/*
 * Maps numeric settings to image file extensions and OCR language codes, falling back to jpg and
 * eng.
 */
#include "engine/ConvTypes.h"

namespace veldar {

QString imageExtensionForType(int imageFormatType)
{
    switch (imageFormatType) {
    case 1:
        return QStringLiteral("png");
    case 2:
        return QStringLiteral("bmp");
    case 3:
        return QStringLiteral("gif");
    case 4:
        return QStringLiteral("tiff");
    default:
        // Zero, 5 and any other unlisted value give jpg.
        return QStringLiteral("jpg");
    }
}

QByteArray ocrLanguageForSetting(int documentLanguage)
{
    switch (documentLanguage) {
    case 1:
        return "kor";
    case 2:
        return "jpn";
    case 3:
        return "chi_sim";
    case 4:
        return "chi_tra";
    case 5:
        return "deu";
    case 6:
        return "fra";
    // Settings 7 to 10 are unlisted, so they give eng like any unknown value.
    case 11:
        return "rus";
    default:
        return "eng";
    }
}

} // namespace veldar
