// The veldar_tesseract module: the one place that calls Tesseract.
#include "ocr/OcrObserver.h"
#include "ocr/TesseractEngine.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace veldar {

namespace {

bool cancelRequested(void* observer, int)
{
    return static_cast<OcrObserver*>(observer)->cancelled();
}

// Tesseract falls back to a data folder named in the environment; ours beside the programs is
// the one meant, so the variable is emptied once, before the first instance reads it.
void clearDataPrefix()
{
    static std::once_flag once;
    std::call_once(once, [] { qputenv("TESSDATA_PREFIX", QByteArray()); });
}

// Tesseract's results hand out new[] strings.
std::string take(char* text)
{
    std::string s = text ? text : "";
    delete[] text;
    return s;
}

// The heights of the word's line, which size its letters better than its own box: a word
// without capitals or descenders has a box of x-height only.
void lineMetrics(const tesseract::ResultIterator& it, WordRecord& w)
{
    float rowHeight = 0, descenders = 0, ascenders = 0;
    it.RowAttributes(&rowHeight, &descenders, &ascenders);
    const float xHeight = rowHeight - ascenders + descenders;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (xHeight <= 0 || !it.Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2)) return;
    w.xHeight = xHeight;
    w.ascender = std::max(ascenders, 0.0f);
    w.descender = std::max(-descenders, 0.0f);
    const int middle = (w.left + w.right) / 2;
    w.baseline = x2 == x1 ? y1 : y1 + (y2 - y1) * (middle - x1) / (x2 - x1);
}

class TesseractApiEngine final : public TesseractEngine
{
public:
    ~TesseractApiEngine() override
    {
        api_.End();
        osd_.End();
    }

    bool open(const QString& dataFolder, const QByteArray& language, std::string& error) override
    {
        clearDataPrefix();
        const QByteArray folder = QDir::toNativeSeparators(dataFolder).toLocal8Bit();
        if (api_.Init(folder.constData(), language.constData(), tesseract::OEM_DEFAULT) != 0) {
            error = "cannot load the OCR language data " + language.toStdString() + " from " +
                    folder.toStdString();
            return false;
        }
        if (api_.GetPageSegMode() == tesseract::PSM_SINGLE_BLOCK)
            api_.SetPageSegMode(tesseract::PSM_AUTO);
        // Its notes on resolution and the like are not for the user.
        api_.SetVariable("debug_file", QProcess::nullDevice().toLocal8Bit().constData());
        return true;
    }

    bool recognise(const QImage& image, OcrObserver* observer) override
    {
        if (image.isNull() || image.format() != QImage::Format_Grayscale8) return false;
        api_.SetImage(image.constBits(), image.width(), image.height(), 1,
                      static_cast<int>(image.bytesPerLine()));
        tesseract::ETEXT_DESC monitor;
        if (observer) {
            monitor.cancel = cancelRequested;
            monitor.cancel_this = observer;
        }
        const bool ok = api_.Recognize(&monitor) == 0;
        return ok && !(observer && observer->cancelled());
    }

    QByteArray text() override { return QByteArray::fromStdString(take(api_.GetUTF8Text())); }

    std::vector<WordRecord> words() override
    {
        std::vector<WordRecord> out;
        const std::unique_ptr<tesseract::ResultIterator> it(api_.GetIterator());
        if (!it) return out;
        constexpr auto level = tesseract::RIL_WORD;
        int line = -1;
        do {
            if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) ++line;
            if (it->Empty(level)) continue;
            WordRecord w;
            w.text = take(it->GetUTF8Text(level));
            it->BoundingBox(level, &w.left, &w.top, &w.right, &w.bottom);
            w.line = std::max(line, 0);
            lineMetrics(*it, w);
            // Null (and every attribute left at 0) with language data that do not estimate
            // fonts.
            if (const char* font =
                    it->WordFontAttributes(&w.bold, &w.italic, &w.underlined, &w.monospace,
                                           &w.serif, &w.smallCaps, &w.pointSize, &w.fontId))
                w.fontName = font;
            out.push_back(std::move(w));
        } while (it->Next(level));
        return out;
    }

    int meanConfidence() override { return api_.MeanTextConf(); }

    bool uprightTurn(const QImage& image, const QString& dataFolder, int& degrees,
                     std::string& error) override
    {
        degrees = 0;
        if (image.isNull() || image.format() != QImage::Format_Grayscale8) return true;
        if (!osdOpen_) {
            const QByteArray folder = QDir::toNativeSeparators(dataFolder).toLocal8Bit();
            // The orientation data are a model of the older engine.
            if (osd_.Init(folder.constData(), "osd", tesseract::OEM_TESSERACT_ONLY) != 0) {
                error = "cannot load the OCR orientation data from " + folder.toStdString();
                return false;
            }
            osd_.SetPageSegMode(tesseract::PSM_OSD_ONLY);
            osd_.SetVariable("debug_file", QProcess::nullDevice().toLocal8Bit().constData());
            osdOpen_ = true;
        }
        osd_.SetImage(image.constBits(), image.width(), image.height(), 1,
                      static_cast<int>(image.bytesPerLine()));
        int orientation = 0;
        float confidence = 0, scriptConfidence = 0;
        const char* script = nullptr;
        // False when the picture holds too little text to tell: it is read as it stands.
        if (osd_.DetectOrientationScript(&orientation, &confidence, &script, &scriptConfidence) &&
            confidence >= kTrustedOrientation)
            degrees = (360 - orientation) % 360;
        osd_.Clear();
        return true;
    }

private:
    // Tesseract's orientation confidence below which a turn is not even tried (a few lines of
    // text reach 1.5 to 2; the caller keeps a turned reading only when it reads better).
    static constexpr float kTrustedOrientation = 0.5f;

    tesseract::TessBaseAPI api_;
    tesseract::TessBaseAPI osd_;
    bool osdOpen_ = false;
};

} // namespace

} // namespace veldar

extern "C" __attribute__((visibility("default"))) veldar::TesseractEngine*
veldar_create_tesseract_engine()
{
    try {
        return new veldar::TesseractApiEngine;
    } catch (...) {
        return nullptr; // the caller reports that recognition cannot start
    }
}
