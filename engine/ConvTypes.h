#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace veldar {

/// A job's output format: the key of its row in the programs' registry of formats ("docx",
/// "txt", ...). The engine only hands it to the target factory; what a key means is the
/// registry's to say.
using FormatKey = QByteArray;

/// Outcome of one job.
enum ResultCode : int {
    ResultRunning = 0,
    ResultPasswordMissing = 1, ///< encrypted and no password; nothing was opened
    ResultFailed = 2,
    ResultCannotOpen = 3, ///< missing, unreadable, not a PDF, or wrong password
    ResultStopped = 4,
    ResultConverted = 5,
};

/// One job: a source file and where its output goes. Filled by the job list and the runner,
/// copied whole into the conversion thread.
struct ConvFileInfo
{
    QString outputName; ///< the output file's name, or the output folder's for images and HTML
    QString sourcePath;
    QString outputPath; ///< output file; the output folder for images and HTML
    uint8_t encrypted = 0;
    QByteArray password; ///< 8-bit; empty when none is known
    int32_t totalPages = 0;
    QByteArray pageSelection = "All"; ///< "All" or a list such as 1,3,5,7-10
    uint8_t status = 0;
    FormatKey convertedFormat; ///< the format of the output the last conversion made
    FormatKey format;
    uint8_t scannedHint = 0;
};

/// The per-format options of one job, filled from the settings when the job starts.
struct ConvOptions
{
    uint8_t ocrEnabled = 0;
    uint8_t excelSheetPerPage = 0;
    uint8_t excelWithoutFormatting = 0;
    uint8_t excelOnlyTables = 0;
    uint8_t imagePerPage = 1;
    QString imageExtension = QStringLiteral("jpg");
    uint8_t htmlIgnoreLinks = 0;
    uint8_t htmlIgnoreImages = 0;
    uint8_t epubTextAndImages = 1;
    uint8_t epubNoCover = 1;
    QString epubCoverPath;
    /// Tesseract language codes, several joined by "+" ("eng+deu").
    QByteArray ocrLanguage = "eng";
    /// Recognise pictures that an invisible text layer already covers, instead of using it.
    uint8_t ocrForce = 0;
    /// Recognise pictures at their own resolution, without shrinking large ones first.
    uint8_t ocrAccurate = 0;
};

/// "jpg", "png", "bmp", "gif" or "tiff" for the image format setting (1 png, 2 bmp, 3 gif,
/// 4 tiff, anything else jpg).
QString imageExtensionForType(int imageFormatType);
/// The OCR language code for the document-language setting ("eng" for anything unknown).
QByteArray ocrLanguageForSetting(int documentLanguage);

} // namespace veldar
