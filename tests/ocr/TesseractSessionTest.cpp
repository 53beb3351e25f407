/*
 * Runs Tesseract through ImageRecogniser on rendered pictures of text and checks what comes back.
 * It covers the words found and their boxes in doubled-picture pixels, progress and cancellation
 * through an OcrObserver, and messages naming a missing language package or module. It also checks
 * the line metrics that let RegionWords size words to their printed em, and Accurate mode against
 * the default shrinking mode. OcrLanguage's listing and checking of installed data is tested, and
 * so are pictures turned by 90, 180 and 270 degrees. The tests read the real tessdata folder and
 * link single data files into temporary folders.
 */
#include "ocr/TesseractSession.h"
#include "ocr/ImageRecogniser.h"
#include "ocr/OcrLanguage.h"
#include "ocr/OcrObserver.h"
#include "ocr/RegionWords.h"
#include "ocr/TesseractModule.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TextPicture.h"

#include <QFile>
#include <QImage>
#include <QTransform>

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
        // 0.25 is the last share reported before recognition starts, as the first recognition test
        // asserts, so the stop is raised exactly when the picture is handed to Tesseract.
        if (stop_ && share >= 0.25f) stopped_ = true;
    }
    bool cancelled() const override
    {
        // Only checks made after the stop are counted, so a test can show that recognition itself
        // kept asking; the counter is mutable because cancelled() is const.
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
    // textPicture renders the text into a 600 × 200 picture, the size the first recognition test
    // later sees as recognised.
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
    // 600 × 200 is below the 1200-pixel limit on the longer side, so the recognised size is the
    // file's own.
    EXPECT_EQ(found.recognised, QSize(600, 200));
    ASSERT_FALSE(observer.shares.empty());
    // Progress starts at 0.05 and, with no stop, its last report is 0.25; the test name ties these
    // shares to the enlarging step.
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
    // A count above zero shows that the stop was seen by a check made during recognition and not
    // before it began.
    EXPECT_GT(observer.askedAfterStop, 0);
    EXPECT_EQ(recogniser.error(), ""); // stopping is no failure to report
}

TEST(ImageRecogniser, NamesTheLanguageAndThePackageThatIsMissing)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    // Only eng's data is linked into the temporary folder, so eng passes there while chi_sim is
    // missing.
    ASSERT_TRUE(QFile::link(tessdataFolder() + "/eng.traineddata", folder + "/eng.traineddata"));
    EXPECT_EQ(OcrLanguage::problem(folder, "eng"), "");
    const std::string missing = OcrLanguage::problem(folder, "chi_sim");
    EXPECT_NE(missing.find("Simplified Chinese"), std::string::npos) << missing;
    EXPECT_NE(missing.find("tesseract-ocr-chi-sim"), std::string::npos) << missing;
    // A code holding a path is reported as unknown rather than resolving to eng's file.
    EXPECT_NE(OcrLanguage::problem(folder, "../eng").find("unknown"), std::string::npos);

    ImageRecogniser recogniser(folder, "chi_sim", nullptr);
    QByteArray text;
    EXPECT_FALSE(recogniser.recogniseText(writePicture(dir, "Total"), text));
    // The recogniser reports exactly the message problem() gives for the same folder and language.
    EXPECT_EQ(recogniser.error(), missing);
}

TEST(TesseractSession, WithoutItsModuleSaysSoAndRecognisesNothing)
{
    TempDir empty;
    // The module is looked for in an empty folder, so it cannot load and the session never opens.
    const TesseractModule module(QString::fromStdString(empty.path()));
    TesseractSession session(module);
    std::string error;
    EXPECT_FALSE(session.open(tessdataFolder(), "eng", error));
    // rfind starting at position 0 can only match at the very start, so this checks that the error
    // begins with the prefix.
    EXPECT_EQ(error.rfind("text recognition is not available: ", 0), 0u) << error;
    EXPECT_NE(error.find(TesseractModule::kFileName), std::string::npos) << error;
    const QImage picture =
        textPicture("Total", 600, 200).convertToFormat(QImage::Format_Grayscale8);
    // After a failed open, recognise returns false and both result accessors stay empty.
    EXPECT_FALSE(session.recognise(picture, nullptr));
    EXPECT_TRUE(session.text().isEmpty());
    EXPECT_TRUE(session.words().empty());
}

TEST(ImageRecogniser, SizesWordsToTheirLinesLettersNotToTheirBoxes)
{
    TempDir dir;
    ImageRecogniser recogniser(tessdataFolder(), "eng", nullptr);
    ImageRecogniser::Words found;
    // The letters are 33 pixels to the em, at 150 dpi: 15.84 points.
    ASSERT_TRUE(recogniser.recogniseWords(writePicture(dir, "Total 42"), found));
    ASSERT_EQ(found.words.size(), 2u);
    for (const WordRecord& w : found.words) {
        EXPECT_GT(w.xHeight, 0) << w.text;
        EXPECT_GT(w.ascender, 0) << w.text;
        EXPECT_GT(w.baseline, w.top) << w.text;
        // The baseline must lie below the word's top and at most one pixel below its bottom.
        EXPECT_LE(w.baseline, w.bottom + 1) << w.text;
    }
    // The region is 1200 × 400, twice the 600 × 200 picture, so doubled-picture pixels land one to
    // one; recognised, saved and enlargement come straight from the recogniser.
    RegionWords::Placement p;
    p.region = {0, 0, 1200, 400};
    p.recognised = found.recognised;
    p.saved = found.saved;
    p.enlargement = found.enlargement;
    p.regionRelative = true;
    std::vector<TextLine> lines;
    RegionWords::append(found.words, p, lines);
    ASSERT_EQ(lines.size(), 2u);
    for (const TextLine& line : lines) {
        // Set at the printed em, the words cover the letters (their box alone gives 0.7 of it).
        EXPECT_GT(line.spans[0].size, 15.84f * 0.95f);
        EXPECT_LT(line.spans[0].size, 15.84f * 1.3f);
    }
    // The words of a line share its top and bottom.
    EXPECT_EQ(lines[0].rect.top, lines[1].rect.top);
    EXPECT_EQ(lines[0].rect.bottom, lines[1].rect.bottom);
}

TEST(ImageRecogniser, AccurateModeReadsLargePicturesWholeWithOneInstanceForAll)
{
    TempDir dir;
    const QString large = QString::fromStdString(dir.file("large.png"));
    // 2600 pixels is over the 1200-pixel limit. The copy lets the shrinking recogniser read the
    // same picture from its own path.
    textPicture("Total 42", 2600, 600).save(large);
    const QString copy = QString::fromStdString(dir.file("copy.png"));
    ASSERT_TRUE(QFile::copy(large, copy));

    ImageRecogniser accurate(tessdataFolder(), "eng", nullptr, ImageRecogniser::Mode::Accurate);
    ImageRecogniser::Words found;
    ASSERT_TRUE(accurate.recogniseWords(large, found));
    EXPECT_EQ(found.recognised, QSize(2600, 600)); // neither shrunk ...
    EXPECT_FLOAT_EQ(found.enlargement, 1);          // ... nor enlarged
    ASSERT_EQ(found.words.size(), 2u);
    EXPECT_EQ(found.words[1].text, "42");
    QByteArray text;
    // The same Accurate recogniser then reads a different picture, so one instance serves both.
    ASSERT_TRUE(accurate.recogniseText(writePicture(dir, "Second picture"), text));
    EXPECT_EQ(text.trimmed(), "Second picture");

    ImageRecogniser shrinking(tessdataFolder(), "eng", nullptr);
    ASSERT_TRUE(shrinking.recogniseWords(copy, found));
    // The default mode shrinks the longer side to 1200: 600 × 1200 / 2600 is about 276.9, which
    // comes out as 276. The saved size stays the file's own, and an enlargement of 2 is reported.
    EXPECT_EQ(found.recognised, QSize(1200, 276));
    EXPECT_EQ(found.saved, QSize(2600, 600));
    EXPECT_FLOAT_EQ(found.enlargement, 2);
}

TEST(OcrLanguage, TakesEveryInstalledLanguageAndCombinations)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    for (const char* file : {"eng.traineddata", "osd.traineddata"})
        ASSERT_TRUE(QFile::link(tessdataFolder() + "/" + file, folder + "/" + file));
    EXPECT_EQ(OcrLanguage::installed(folder), QStringList{"eng"}); // orientation is no language
    EXPECT_TRUE(OcrLanguage::installed(tessdataFolder()).contains("deu"));
    // Languages are joined with '+', and the combination passes only when every part is installed;
    // the message names the German part that is missing.
    EXPECT_EQ(OcrLanguage::problem(tessdataFolder(), "eng+deu"), "");
    const std::string missing = OcrLanguage::problem(folder, "eng+deu");
    EXPECT_NE(missing.find("German"), std::string::npos) << missing;
    EXPECT_NE(missing.find("tesseract-ocr-deu"), std::string::npos) << missing;
    // The orientation data, an empty part after '+', a part holding a path and an empty code are
    // each reported as unknown.
    for (const char* bad : {"osd", "eng+", "eng+../deu", ""})
        EXPECT_NE(OcrLanguage::problem(folder, bad).find("unknown"), std::string::npos) << bad;
    // A combination that includes chi_sim gets SimSun, not eng's Times New Roman.
    EXPECT_STREQ(OcrLanguage::fontFor("eng+chi_sim"), "SimSun");
}

TEST(ImageRecogniser, ReadsTurnedPicturesUprightWithTheWordsWhereThePictureHasThem)
{
    TempDir dir;
    // Two lines are drawn in a 1400 × 600 picture, then turned so that the first word ends up in a
    // known corner.
    const QImage upright = textPicture("The quick brown fox\njumps over the lazy dog", 1400, 600);
    for (int turn : {90, 180, 270}) {
        const QString path = QString::fromStdString(dir.file("turned.png"));
        upright.transformed(QTransform().rotate(turn)).save(path);
        ImageRecogniser recogniser(tessdataFolder(), "eng", nullptr);
        ImageRecogniser::Words found;
        ASSERT_TRUE(recogniser.recogniseWords(path, found)) << recogniser.error();
        std::string text;
        for (const WordRecord& w : found.words)
            text += w.text + " ";
        EXPECT_EQ(text, "The quick brown fox jumps over the lazy dog ") << turn;
        ASSERT_FALSE(found.words.empty());
        // "The" starts the text: at the top left upright, so where the turn took that corner.
        const WordRecord& first = found.words.front();
        // Word boxes are in pixels of the doubled picture, so the halfway marks are taken on twice
        // the recognised size.
        const QSize doubled = found.recognised * 2;
        const bool right = first.left > doubled.width() / 2, low = first.top > doubled.height() / 2;
        // Qt turns clockwise on screen: 90° moves the top-left corner to the top right, 180° to
        // the bottom right and 270° to the bottom left.
        EXPECT_EQ(right, turn == 90 || turn == 180) << turn;
        EXPECT_EQ(low, turn == 180 || turn == 270) << turn;
        // Turned back to be read, unless Tesseract reads the turned lines as they stand.
        EXPECT_TRUE(first.turn == (360 - turn) % 360 || (turn != 180 && first.turn == 0))
            << turn << " " << first.turn;
    }
}

} // namespace
