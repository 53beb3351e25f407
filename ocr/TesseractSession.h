#pragma once

#include "ocr/WordRecord.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QImage;

namespace veldar {

class OcrObserver;
class TesseractEngine;
class TesseractModule;

/// One Tesseract instance for one recognition: opened with a language, handed one image, asked
/// for its text or its words, then dropped. Not shared between threads. Tesseract itself comes
/// from the veldar_tesseract module beside the program, loaded on the first open.
class TesseractSession
{
public:
    TesseractSession();
    /// A session whose engine comes from `module`, which must outlive it.
    explicit TesseractSession(const TesseractModule& module);
    ~TesseractSession();
    TesseractSession(const TesseractSession&) = delete;
    TesseractSession& operator=(const TesseractSession&) = delete;

    /// Loads `language` from `dataFolder` (the tessdata folder itself) with the default engine
    /// and fully automatic page segmentation. False, with the reason in `error`, when the
    /// data or the Tesseract module cannot be loaded.
    bool open(const QString& dataFolder, const QByteArray& language, std::string& error);
    /// Recognises `image`; stops early, and returns false, when `observer` says the job was
    /// cancelled. `observer` may be null.
    bool recognise(const QImage& image, OcrObserver* observer);
    /// The recognised text, UTF-8, in the engine's reading order.
    QByteArray text();
    /// The recognised words in reading order, without any limit on their number.
    std::vector<WordRecord> words();
    /// The mean confidence (0–100) of the last recognition's words; 0 when there are none.
    int meanConfidence();
    /// How many degrees (0, 90, 180, 270) `image` must be turned clockwise to stand upright;
    /// 0 when its text does not tell. False, with the reason in `error`, when the orientation
    /// data are missing.
    bool uprightTurn(const QImage& image, int& degrees, std::string& error);

private:
    const TesseractModule* module_;           ///< null: the one beside the program
    QString dataFolder_;
    std::unique_ptr<TesseractEngine> engine_; ///< null until opened
};

} // namespace veldar
