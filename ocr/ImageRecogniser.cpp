/*
 * Recognises text in picture files or encoded pictures through one Tesseract session, opened on
 * the first run and reused after. Each run decodes the picture. In Accurate mode it only turns it
 * grey; otherwise it prepares it and then enlarges and smooths it. It also records the sizes
 * callers need to map word boxes back. When mean confidence is low, the session is asked how the
 * picture stands and reads it again turned. Boxes from an accepted turned reading are turned back
 * onto the prepared picture. RecogniseImageFile writes the text with a UTF-8 byte order mark and
 * commits only after both writes succeed.
 */
#include "ocr/ImageRecogniser.h"

#include "common/StagedOutput.h"

#include "ocr/ImageEnlarger.h"
#include "ocr/OcrImagePreparation.h"
#include "ocr/OcrObserver.h"
#include "ocr/TesseractSession.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <QTransform>

namespace veldar {

namespace {

// Below this mean word confidence (0–100) a reading may come from a turned picture: how the
// picture stands is checked, and a turned one is read again upright. Upright text reads well
// above it, so upright pictures cost no second look.
constexpr int kDoubtfulConfidence = 60;

// Puts a box of the picture turned clockwise by `turn` degrees back on the picture as it
// stands, `size` large.
void turnBack(WordRecord& w, int turn, const QSize& size)
{
    const int W = size.width(), H = size.height();
    const int l = w.left, t = w.top, r = w.right, b = w.bottom;
    // For 90° with H = 100, the turned box 10,20,30,40 (left, top, right, bottom) goes back to
    // 20,70,40,90.
    if (turn == 90) {
        w.left = t, w.top = H - r, w.right = b, w.bottom = H - l;
    } else if (turn == 180) {
        w.left = W - r, w.top = H - b, w.right = W - l, w.bottom = H - t;
    } else if (turn == 270) {
        w.left = W - b, w.top = l, w.right = W - t, w.bottom = r;
    }
    w.turn = turn;
}

// The file at `path` as a picture of the kind its suffix names; empty when it cannot be read.
EncodedPicture readPicture(const QString& path)
{
    EncodedPicture picture;
    QFile file(path);
    // An unopened file gives empty bytes, which run reports as an unreadable image.
    if (!file.open(QIODevice::ReadOnly)) return picture;
    picture.bytes = file.readAll();
    // The lowered suffix, "png" for "Scan.PNG", is the format hint for decoding.
    picture.format = QFileInfo(path).suffix().toLower().toLatin1();
    // Named by its path, which messages show.
    picture.name = QDir::toNativeSeparators(path);
    return picture;
}

} // namespace

ImageRecogniser::ImageRecogniser(QString dataFolder, QByteArray language, OcrObserver* observer,
                                 Mode mode)
    : dataFolder_(std::move(dataFolder)), language_(std::move(language)), observer_(observer),
      mode_(mode)
{
}

ImageRecogniser::~ImageRecogniser() = default;

bool ImageRecogniser::run(EncodedPicture& picture, const std::string& shown, QSize& recognised)
{
    error_.clear();
    // A failed open leaves no session, so the next run tries again, with the message in error_.
    if (!session_) {
        auto session = std::make_unique<TesseractSession>();
        if (!session->open(dataFolder_, language_, error_)) return false;
        session_ = std::move(session);
    }
    const bool accurate = mode_ == Mode::Accurate;
    if (!accurate && !PrepareOcrImage(picture.bytes, picture.format)) {
        error_ = "cannot read the image " + shown;
        return false;
    }
    const QImage image = QImage::fromData(picture.bytes, picture.format.constData());
    if (image.isNull()) {
        error_ = "cannot read the image " + shown;
        return false;
    }
    // `recognised` is the decoded size; prepared_ below is the size recognition reads, twice it
    // outside Accurate mode.
    recognised = image.size();
    picture.width = image.width();
    picture.height = image.height();
    const QImage prepared = accurate ? image.convertToFormat(QImage::Format_Grayscale8)
                                     : ImageEnlarger(observer_).enlarge(image);
    // Enlarging returns a null image on cancel too, so a cancel ends with error_ left empty.
    if (prepared.isNull()) {
        if (!observer_ || !observer_->cancelled()) error_ = "not enough memory to recognise " + shown;
        return false;
    }
    // Progress reaches the same share as after enlarging, so later reports go on from there.
    if (accurate && observer_)
        observer_->progress(ImageEnlarger::kStartShare + ImageEnlarger::kWorkShare);
    // Reset on each run, so boxes of an earlier turned picture are never turned again.
    turn_ = 0;
    prepared_ = prepared.size();
    if (session_->recognise(prepared, observer_) && readUpright(prepared)) return true;
    // uprightTurn may already have set its own message.
    if (!error_.empty()) return false;
    if (!observer_ || !observer_->cancelled()) error_ = "the recognition of " + shown + " failed";
    return false;
}

bool ImageRecogniser::readUpright(const QImage& prepared)
{
    const int confidence = session_->meanConfidence();
    // A reading at 75, say, is kept with no check of how the picture stands.
    if (confidence >= kDoubtfulConfidence) return true;
    int turn = 0;
    if (!session_->uprightTurn(prepared, turn, error_)) return false;
    if (turn == 0) return true;
    if (!session_->recognise(prepared.transformed(QTransform().rotate(turn)), observer_))
        return false;
    // Equal confidence keeps the upright reading; turn_ is set only here, so only an accepted
    // turned reading has its boxes turned back.
    if (session_->meanConfidence() > confidence) {
        turn_ = turn;
        return true;
    }
    // The turn read worse: the picture stood as it was (rare; it costs a third reading).
    return session_->recognise(prepared, observer_);
}

bool ImageRecogniser::recogniseText(const QString& path, QByteArray& text)
{
    QSize recognised;
    EncodedPicture picture = readPicture(path);
    if (!run(picture, picture.name.toStdString(), recognised)) return false;
    text = session_->text();
    return true;
}

bool ImageRecogniser::recogniseWords(const QString& path, Words& out)
{
    EncodedPicture picture = readPicture(path);
    return recogniseWords(picture, out);
}

bool ImageRecogniser::recogniseWords(EncodedPicture& picture, Words& out)
{
    QBuffer original(&picture.bytes);
    // Taken from the header of the bytes as handed in, before run; an unreadable header falls back
    // to the recognised size.
    out.saved = QImageReader(&original, picture.format).size();
    const std::string shown = picture.name.isEmpty() ? "picture" : picture.name.toStdString();
    if (!run(picture, shown, out.recognised)) return false;
    if (!out.saved.isValid()) out.saved = out.recognised;
    // Word boxes are in the prepared picture, this many times the recognised size.
    out.enlargement = mode_ == Mode::Accurate ? 1.0f : ImageEnlarger::kFactor;
    out.words = session_->words();
    if (turn_ != 0)
        for (WordRecord& w : out.words)
            turnBack(w, turn_, prepared_);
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
    // The three bytes are the UTF-8 byte order mark; any failed write or commit reports the
    // device's error.
    if (out && out->write("\xEF\xBB\xBF", 3) == 3 && out->write(text) == text.size() &&
        file.commit())
        return true;
    error = "cannot write " + QDir::toNativeSeparators(outputPath).toStdString() + ": " +
            file.errorString().toStdString();
    return false;
}

} // namespace veldar
