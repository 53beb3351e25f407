#pragma once

#include "ocr/WordRecord.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

namespace veldar {

class OcrObserver;
class TesseractSession;

/// Recognises image files in one language: shrinks the file in place to at most
/// kOcrMaxSide pixels (PrepareOcrImage), doubles and smooths it, and hands it to Tesseract.
/// Each call opens its own Tesseract instance. Runs on the caller's thread.
class ImageRecogniser
{
public:
    /// `dataFolder` is the tessdata folder; `observer` (may be null) follows and stops it.
    ImageRecogniser(QString dataFolder, QByteArray language, OcrObserver* observer);

    /// The plain UTF-8 text of the image at `path`.
    bool recogniseText(const QString& path, QByteArray& text);

    /// The words of the image at `path`, with the size it was recognised at (before
    /// doubling) and the size it had before being shrunk.
    struct Words
    {
        std::vector<WordRecord> words;
        QSize recognised;
        QSize saved;
    };
    bool recogniseWords(const QString& path, Words& out);

    /// Why the last call failed; empty when it was cancelled.
    const std::string& error() const { return error_; }

private:
    bool run(const QString& path, TesseractSession& session, QSize& recognised);

    QString dataFolder_;
    QByteArray language_;
    OcrObserver* observer_;
    std::string error_;
};

/// Writes the text of the image at `imagePath` to `outputPath` as UTF-8 after a byte-order
/// mark (also when no text was found). The output replaces an earlier file only when complete.
/// False, with the reason in `error` (empty when the job was cancelled), otherwise.
bool RecogniseImageFile(const QString& imagePath, const QString& outputPath,
                        ImageRecogniser& recogniser, std::string& error);

} // namespace veldar
