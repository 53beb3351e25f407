#pragma once

#include "ocr/WordRecord.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class QImage;

namespace veldar {

class OcrObserver;

/// One Tesseract instance, as the veldar_tesseract module makes it: only that module links
/// Tesseract, so programs that never recognise text do not load it. TesseractSession describes
/// the calls.
class TesseractEngine
{
public:
    virtual ~TesseractEngine() = default;

    virtual bool open(const QString& dataFolder, const QByteArray& language,
                      std::string& error) = 0;
    virtual bool recognise(const QImage& image, OcrObserver* observer) = 0;
    virtual QByteArray text() = 0;
    virtual std::vector<WordRecord> words() = 0;
    /// The mean confidence (0–100) of the words of the last recognition.
    virtual int meanConfidence() = 0;
    /// How many degrees (0, 90, 180, 270) `image` must be turned clockwise to stand upright,
    /// by the orientation data in `dataFolder`; 0 when it cannot tell. False, with the reason
    /// in `error`, when the orientation data cannot be loaded.
    virtual bool uprightTurn(const QImage& image, const QString& dataFolder, int& degrees,
                             std::string& error) = 0;
};

/// The module's one exported function: a new engine owned by the caller, or null when
/// Tesseract cannot be started.
using CreateTesseractEngine = TesseractEngine* (*)();
inline constexpr const char* kCreateTesseractEngine = "veldar_create_tesseract_engine";

} // namespace veldar
