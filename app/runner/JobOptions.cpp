/*
 * Turns the stored settings into the engine's records for one job. jobOptions copies each
 * per-format choice into a ConvOptions, maps the stored image-format index to an extension and
 * takes the OCR language from OcrLanguageChoice. Only the OCR switch comes from the caller.
 * jobLimits fills a JobLimits from the memory limit alone.
 */
#include "app/runner/JobOptions.h"

#include "app/options/OcrLanguageChoice.h"
#include "app/settings/EnvConfig.h"

namespace veldar {

veldar::ConvOptions jobOptions(const EnvConfig& settings, bool ocrEnabled)
{
    veldar::ConvOptions options;
    options.ocrEnabled = ocrEnabled;
    options.excelSheetPerPage = settings.bEachPageIntoExcelSheet;
    options.excelWithoutFormatting = settings.bRetainWithoutFormatting;
    options.excelOnlyTables = settings.bRetainOnlyTableContent;
    options.imagePerPage = settings.bEachPageAnImage;
    options.imageExtension = veldar::imageExtensionForType(settings.iImageFormatType);
    options.htmlIgnoreLinks = settings.bIgnoreHyperLinks;
    options.htmlIgnoreImages = settings.bIgnoreImages;
    options.epubTextAndImages = settings.bTextImage2EPUB;
    options.epubNoCover = settings.bNoBookCover;
    options.epubCoverPath = settings.sBookCoverFilePath;
    options.ocrLanguage = OcrLanguageChoice::current(settings);
    options.ocrForce = settings.bOcrForce;
    options.ocrAccurate = settings.bOcrAccurate;
    return options;
}

veldar::JobLimits jobLimits(const EnvConfig& settings)
{
    veldar::JobLimits limits;
    // A negative stored value leaves the record's default, while 0 passes through as memoryMB 0.
    if (settings.iMemoryLimitMB >= 0) limits.memoryMB = size_t(settings.iMemoryLimitMB);
    return limits;
}

} // namespace veldar
