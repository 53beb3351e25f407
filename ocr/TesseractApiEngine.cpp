// The veldar_tesseract module: the one place that calls Tesseract.
#include "ocr/OcrObserver.h"
#include "ocr/TesseractEngine.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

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

class TesseractApiEngine final : public TesseractEngine
{
public:
    ~TesseractApiEngine() override { api_.End(); }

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
        do {
            if (it->Empty(level)) continue;
            WordRecord w;
            w.text = take(it->GetUTF8Text(level));
            it->BoundingBox(level, &w.left, &w.top, &w.right, &w.bottom);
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

private:
    tesseract::TessBaseAPI api_;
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
