#include "ocr/ImageRecogniser.h"

#include "common/StagedOutput.h"

#include "ocr/ImageEnlarger.h"
#include "ocr/OcrImagePreparation.h"
#include "ocr/OcrObserver.h"
#include "ocr/TesseractSession.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

namespace veldar {

ImageRecogniser::ImageRecogniser(QString dataFolder, QByteArray language, OcrObserver* observer)
    : dataFolder_(std::move(dataFolder)), language_(std::move(language)), observer_(observer)
{
}

bool ImageRecogniser::run(const QString& path, TesseractSession& session, QSize& recognised)
{
    error_.clear();
    if (!session.open(dataFolder_, language_, error_)) return false;
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    if (!PrepareOcrImage(path)) {
        error_ = "cannot read the image " + shown;
        return false;
    }
    const QImage image(path);
    if (image.isNull()) {
        error_ = "cannot read the image " + shown;
        return false;
    }
    recognised = image.size();
    const QImage doubled = ImageEnlarger(observer_).enlarge(image);
    if (doubled.isNull()) {
        if (!observer_ || !observer_->cancelled()) error_ = "not enough memory to recognise " + shown;
        return false;
    }
    if (session.recognise(doubled, observer_)) return true;
    if (!observer_ || !observer_->cancelled()) error_ = "the recognition of " + shown + " failed";
    return false;
}

bool ImageRecogniser::recogniseText(const QString& path, QByteArray& text)
{
    TesseractSession session;
    QSize recognised;
    if (!run(path, session, recognised)) return false;
    text = session.text();
    return true;
}

bool ImageRecogniser::recogniseWords(const QString& path, Words& out)
{
    out.saved = QImageReader(path).size();
    TesseractSession session;
    if (!run(path, session, out.recognised)) return false;
    if (!out.saved.isValid()) out.saved = out.recognised;
    out.words = session.words();
    return true;
}

bool RecogniseImageFile(const QString& imagePath, const QString& outputPath,
                        ImageRecogniser& recogniser, std::string& error)
{
    QByteArray text;
    if (!recogniser.recogniseText(imagePath, text)) {
        error = recogniser.error();
        return false;
    }
    StagedOutput file{OutputPath(outputPath)};
    QIODevice* out = file.device();
    if (out && out->write("\xEF\xBB\xBF", 3) == 3 && out->write(text) == text.size() &&
        file.commit())
        return true;
    error = "cannot write " + QDir::toNativeSeparators(outputPath).toStdString() + ": " +
            file.errorString().toStdString();
    return false;
}

} // namespace veldar
