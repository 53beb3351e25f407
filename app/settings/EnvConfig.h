#pragma once

#include "platform/OfficePresence.h"

#include <QString>
#include <QStringList>

namespace veldar {

/// Every choice that survives a restart: the main window's format, OCR and output-folder
/// choices, the program language and the per-format options of the options dialog. Besides,
/// which Office applications are installed, found anew by every load() and never stored.
///
/// The store is the settings library's per-user store of the application object's
/// organisation and application names ("Ostra Laboratory", "Veldar"): on Linux an INI file in
/// the user's configuration folder, on Windows HKCU\Software\Ostra Laboratory\Veldar.
///
/// One object, owned by the application object; used on the window thread only.
class EnvConfig
{
public:
    EnvConfig() = default;
    virtual ~EnvConfig() = default;

    /// Reads every key, keeping a member's current value when its key is missing; a value of
    /// the wrong type reads as the settings library converts it (0, false or empty). No range
    /// checks: the readers of each value handle values out of range. Then finds Office.
    /// False, changing nothing, when the application has no organisation or application name.
    virtual bool load();
    /// Writes every key. False when the names are missing or the store cannot be written.
    virtual bool save() const;

    /// The keys in store order.
    static QStringList keyNames();

    bool operator==(const EnvConfig&) const = default;

    // The stored choices; each member's name is its key.
    /// The format chosen last, by its stored code (FormatRegistry::forStoredCode): 1 Word …
    /// 128 OCR of image files.
    unsigned int iSelectedFormat = 1;
    bool bApplyOCRInPDF = false;
    bool bApplyWatermark = false;
    bool bDstFolderType = false; ///< true: beside the source; false: into sDstFolderPath
    QString sDstFolderPath;
    QString sLastOpenedFolder;
    int iProgramLanguage = 0;
    QString sWatermarkText = QStringLiteral("Veldar WATERMARK");
    int iWatermarkAngle = 315;
    float fWatermarkOpacity = 0.3f;
    bool bEachPageIntoExcelSheet = true;
    bool bCombineAllPagesIntoExcelSheet = false;
    bool bRetainWithoutFormatting = true;
    bool bRetainWithFormating = false;
    bool bRetainOnlyTableContent = false;
    bool bEachPageAnImage = true;
    bool bExtractAllImages = false;
    int iImageFormatType = 0; ///< 0 jpg, 1 png, 2 bmp, 3 gif, 4 tiff
    bool bIgnoreHyperLinks = false;
    bool bIgnoreImages = false;
    bool bTextImage2EPUB = true;
    bool bNoBookCover = true;
    QString sBookCoverFilePath;
    int iDocumentLanguage = 3; ///< OCR language, by the program language table's indices
    /// The OCR language as Tesseract codes ("deu", "eng+deu"); empty: the interface's
    /// (OcrLanguageChoice). Takes the place of iDocumentLanguage, which knows eight languages.
    QString sOcrLanguage;
    bool bOcrForce = false;    ///< recognise pictures under an invisible text layer anyway
    bool bOcrAccurate = false; ///< recognise pictures at their own resolution
    /// The memory one conversion may take, MB; 0 for no limit (JobLimits).
    int iMemoryLimitMB = 2048;

    /// Found by load(); never stored.
    veldar::OfficeFlags office;
};

} // namespace veldar
