/*
 * Lists the installed OCR languages, found in the data folder derived from the program folder.
 */
#include "targets/OcrLanguages.h"

#include "ocr/OcrLanguage.h"

namespace veldar {

QStringList InstalledOcrLanguages(const QString& programFolder)
{
    return OcrLanguage::installed(OcrLanguage::dataFolder(programFolder));
}

} // namespace veldar
