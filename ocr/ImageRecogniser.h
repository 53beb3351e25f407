#pragma once

#include "common/EncodedPicture.h"
#include "ocr/WordRecord.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QImage;

namespace veldar {

class OcrObserver;
class TesseractSession;

/// Recognises pictures in one language: shrinks the picture to at most kOcrMaxSide pixels
/// (PrepareOcrImage), doubles and smooths it, and hands it to Tesseract;
/// in the accurate mode the image goes to Tesseract as it is. One Tesseract instance, opened
/// on the first call, serves every image (opening one takes longer than reading a small
/// picture). A picture read with little confidence is checked for how it stands (Tesseract's
/// orientation data) and, when turned, read again upright. Runs on the caller's thread.
class ImageRecogniser
{
public:
    enum class Mode { Default, Accurate };

    /// `dataFolder` is the tessdata folder; `observer` (may be null) follows and stops it.
    ImageRecogniser(QString dataFolder, QByteArray language, OcrObserver* observer,
                    Mode mode = Mode::Default);
    ~ImageRecogniser();
    ImageRecogniser(const ImageRecogniser&) = delete;
    ImageRecogniser& operator=(const ImageRecogniser&) = delete;

    const QByteArray& language() const { return language_; }
    Mode mode() const { return mode_; }

    /// The plain UTF-8 text of the image file at `path`, which is only read.
    bool recogniseText(const QString& path, QByteArray& text);

    /// The words of `picture`, with the size it was recognised at (before doubling), the size
    /// it had before being shrunk, and how many times the recognised image was enlarged (the
    /// words' boxes are in its pixels). A shrunk picture replaces `picture`.
    struct Words
    {
        std::vector<WordRecord> words;
        QSize recognised;
        QSize saved;
        float enlargement = 1;
    };
    bool recogniseWords(EncodedPicture& picture, Words& out);
    /// The same for the image file at `path`, which is only read.
    bool recogniseWords(const QString& path, Words& out);

    /// Why the last call failed; empty when it was cancelled.
    const std::string& error() const { return error_; }

private:
    /// `shown` names the picture in messages.
    bool run(EncodedPicture& picture, const std::string& shown, QSize& recognised);
    /// After a doubtful reading of `prepared`: when the picture stands turned, reads it again
    /// turned upright. False when that fails or the orientation data are missing.
    bool readUpright(const QImage& prepared);

    QString dataFolder_;
    QByteArray language_;
    OcrObserver* observer_;
    Mode mode_;
    std::unique_ptr<TesseractSession> session_; ///< null until opened
    int turn_ = 0;    ///< degrees the last picture was turned to be read
    QSize prepared_;  ///< the last picture as handed to Tesseract, before any turn
    std::string error_;
};

/// Writes the text of the image at `imagePath` to `outputPath` as UTF-8 after a byte-order
/// mark (also when no text was found). The output replaces an earlier file only when complete.
/// False, with the reason in `error` (empty when the job was cancelled), otherwise.
bool RecogniseImageFile(const QString& imagePath, const QString& outputPath,
                        ImageRecogniser& recogniser, std::string& error);

} // namespace veldar
