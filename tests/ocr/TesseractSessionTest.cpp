#include "ocr/TesseractSession.h"
#include "ocr/ImageRecogniser.h"
#include "ocr/OcrLanguage.h"
#include "ocr/OcrObserver.h"
#include "ocr/TesseractModule.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TextPicture.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace veldar;
using namespace veldar::test;

namespace {

// Records the progress, and turns to "cancelled" once the picture is ready for recognition,
// so that only Tesseract's own cancel check can stop it.
class StoppingObserver : public OcrObserver
{
public:
    explicit StoppingObserver(bool stop) : stop_(stop) {}

    void progress(float share) override
    {
        shares.push_back(share);
        if (stop_ && share >= 0.25f) stopped_ = true;
    }
    bool cancelled() const override
    {
        if (stopped_) ++askedAfterStop;
        return stopped_;
    }

    std::vector<float> shares;
    mutable int askedAfterStop = 0;

private:
    bool stop_;
    bool stopped_ = false;
};

QString writePicture(const TempDir& dir, const QString& text)
{
    const QString path = QString::fromStdString(dir.file("words.png"));
    textPicture(text, 600, 200).save(path);
    return path;
}

TEST(ImageRecogniser, ReadsTheWordsAndMovesTheProgressWhileEnlarging)
{
    TempDir dir;
    StoppingObserver observer(false);
    ImageRecogniser recogniser(tessdataFolder(), "eng", &observer);
    ImageRecogniser::Words found;
    ASSERT_TRUE(recogniser.recogniseWords(writePicture(dir, "Total 42"), found));
    ASSERT_EQ(found.words.size(), 2u);
    EXPECT_EQ(found.words[0].text, "Total");
    EXPECT_EQ(found.words[1].text, "42");
    EXPECT_LT(found.words[0].right, found.words[1].left);
    EXPECT_EQ(found.words[0].fontName, ""); // LSTM data estimate no fonts
    EXPECT_EQ(found.recognised, QSize(600, 200));
    ASSERT_FALSE(observer.shares.empty());
    EXPECT_FLOAT_EQ(observer.shares.front(), 0.05f);
    EXPECT_FLOAT_EQ(observer.shares.back(), 0.25f);
}

TEST(ImageRecogniser, StopsDuringRecognitionWhenCancelled)
{
    TempDir dir;
    StoppingObserver observer(true);
    ImageRecogniser recogniser(tessdataFolder(), "eng", &observer);
    QByteArray text;
    EXPECT_FALSE(recogniser.recogniseText(writePicture(dir, "Total 42"), text));
    EXPECT_GT(observer.askedAfterStop, 0);
    EXPECT_EQ(recogniser.error(), ""); // stopping is no failure to report
}

TEST(ImageRecogniser, NamesTheLanguageAndThePackageThatIsMissing)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    ASSERT_TRUE(QFile::link(tessdataFolder() + "/eng.traineddata", folder + "/eng.traineddata"));
    EXPECT_EQ(OcrLanguage::problem(folder, "eng"), "");
    const std::string missing = OcrLanguage::problem(folder, "chi_sim");
    EXPECT_NE(missing.find("Simplified Chinese"), std::string::npos) << missing;
    EXPECT_NE(missing.find("tesseract-ocr-chi-sim"), std::string::npos) << missing;
    EXPECT_NE(OcrLanguage::problem(folder, "../eng").find("unknown"), std::string::npos);

    ImageRecogniser recogniser(folder, "chi_sim", nullptr);
    QByteArray text;
    EXPECT_FALSE(recogniser.recogniseText(writePicture(dir, "Total"), text));
    EXPECT_EQ(recogniser.error(), missing);
}

TEST(TesseractSession, WithoutItsModuleSaysSoAndRecognisesNothing)
{
    TempDir empty;
    const TesseractModule module(QString::fromStdString(empty.path()));
    TesseractSession session(module);
    std::string error;
    EXPECT_FALSE(session.open(tessdataFolder(), "eng", error));
    EXPECT_EQ(error.rfind("text recognition is not available: ", 0), 0u) << error;
    EXPECT_NE(error.find(TesseractModule::kFileName), std::string::npos) << error;
    const QImage picture =
        textPicture("Total", 600, 200).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_FALSE(session.recognise(picture, nullptr));
    EXPECT_TRUE(session.text().isEmpty());
    EXPECT_TRUE(session.words().empty());
}

} // namespace
