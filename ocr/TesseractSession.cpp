/*
 * Forwards each call to a Tesseract engine made by the module once open() has checked the language
 * data; before a successful open, or after a failed one, every call returns an empty or neutral
 * result.
 */
#include "ocr/TesseractSession.h"

#include "ocr/OcrLanguage.h"
#include "ocr/TesseractEngine.h"
#include "ocr/TesseractModule.h"

namespace veldar {

TesseractSession::TesseractSession() : module_(nullptr) {}

TesseractSession::TesseractSession(const TesseractModule& module) : module_(&module) {}

TesseractSession::~TesseractSession() = default;

bool TesseractSession::open(const QString& dataFolder, const QByteArray& language,
                            std::string& error)
{
    // A second open drops the previous engine first, so a failed open leaves the session unopened
    // rather than on its old language.
    engine_.reset();
    error = OcrLanguage::problem(dataFolder, language);
    if (!error.empty()) return false;
    const TesseractModule& module = module_ ? *module_ : TesseractModule::besideProgram();
    std::unique_ptr<TesseractEngine> engine = module.create(error);
    if (!engine || !engine->open(dataFolder, language, error)) return false;
    engine_ = std::move(engine);
    // Kept for uprightTurn, which loads the orientation data from this same folder.
    dataFolder_ = dataFolder;
    return true;
}

bool TesseractSession::recognise(const QImage& image, OcrObserver* observer)
{
    return engine_ && engine_->recognise(image, observer);
}

QByteArray TesseractSession::text()
{
    return engine_ ? engine_->text() : QByteArray();
}

std::vector<WordRecord> TesseractSession::words()
{
    return engine_ ? engine_->words() : std::vector<WordRecord>();
}

int TesseractSession::meanConfidence()
{
    return engine_ ? engine_->meanConfidence() : 0;
}

bool TesseractSession::uprightTurn(const QImage& image, int& degrees, std::string& error)
{
    degrees = 0;
    // Without an engine, no turn is reported and the call still succeeds.
    if (!engine_) return true;
    error = OcrLanguage::orientationProblem(dataFolder_);
    return error.empty() && engine_->uprightTurn(image, dataFolder_, degrees, error);
}

} // namespace veldar
