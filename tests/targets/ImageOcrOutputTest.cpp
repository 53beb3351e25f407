/*
 * Tests image OCR through ConvEngine::ConvertImageOcr. Each test saves a picture into a temporary
 * folder with imageJob and runs the engine. The engine gets either the registry's
 * createOutputTarget or a factory that returns CopyRecorder. The tests then check the result code,
 * the text written to scan.txt, or the paths the engine passed to its output target. The
 * missing-data test builds its own program folder with an empty tessdata directory, so the engine
 * has to report which data it lacks.
 */
#include "engine/ConvEngine.h"
#include "engine/JobContext.h"
#include "engine/JobControl.h"
#include "engine/OutputTarget.h"
#include "targets/FormatRegistry.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TextPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace veldar;
using namespace veldar::test;

namespace {

// Returns the output as a QByteArray so the tests can call trimmed() and startsWith() on it.
QByteArray readAll(const QString& path)
{
    return QByteArray::fromStdString(readFile(path.toStdString()));
}

// Every job built here writes to scan.txt in the same folder, so two jobs in one TempDir share an
// output. The tests read each output straight after its conversion.
ConvFileInfo imageJob(const TempDir& dir, const QImage& picture, const char* name = "scan.png")
{
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(dir.file(name));
    // QImage::save picks the file format from the suffix of name, so "photo.jpeg" is written as
    // JPEG.
    picture.save(job.sourcePath);
    job.outputPath = QString::fromStdString(dir.file("scan.txt"));
    job.format = "ocr";
    return job;
}

// Notes the image each job hands it, and whether it was there.
class CopyRecorder : public OutputTarget
{
public:
    // Holds a reference, so the vector must outlive every recorder made from it.
    explicit CopyRecorder(std::vector<QString>& seen) : seen_(seen) {}
    bool begin(const ConvFileInfo& job, const ConvOptions&, int) override
    {
        // Records an empty string when the path does not exist at begin(). The test can then tell
        // a present copy from a missing one.
        seen_.push_back(QFileInfo::exists(job.sourcePath) ? job.sourcePath : QString());
        return true;
    }
    bool convertPage(const ConvFileInfo&, int, int, const ConvOptions&) override { return true; }
    bool end(const ConvFileInfo&) override { return true; }

private:
    std::vector<QString>& seen_;
};

TEST(ImageOcr, RecognisesFromNumberedScratchCopiesThatAreRemovedAfterwards)
{
    TempDir dir;
    std::vector<QString> seen;
    // The factory ignores the format key and the context and returns a fresh recorder for each
    // job. All recorders append to the same seen vector.
    ConvEngine engine(QStringLiteral(VELDAR_PROGRAM_FOLDER), [&](const FormatKey&, JobContext&) {
        return std::make_unique<CopyRecorder>(seen);
    });
    const ConvFileInfo job = imageJob(dir, textPicture("x", 20, 20), "photo.jpeg");
    ASSERT_EQ(engine.ConvertImageOcr(job, {}).code, ResultConverted);
    ASSERT_EQ(engine.ConvertImageOcr(job, {}).code, ResultConverted);
    ASSERT_EQ(seen.size(), 2u);
    const QString folder = ConvEngine::TempFolderPath();
    // The number is read rather than assumed because the counter's start is not known. For
    // example, folder + "ocr1_00042.jpeg" skips the 5 characters "ocr1_" and takes the 5 digits
    // "00042", giving 42.
    const int first = seen[0].mid(folder.size() + 5, 5).toInt();
    // The copy keeps the source's own extension, "jpeg", and the second job gets the next number.
    EXPECT_EQ(seen[0], folder + QString::asprintf("ocr1_%05d.jpeg", first));
    EXPECT_EQ(seen[1], folder + QString::asprintf("ocr1_%05d.jpeg", first + 1));
    // Both copies have been removed once each call returns.
    EXPECT_FALSE(QFileInfo::exists(seen[0]));
    EXPECT_FALSE(QFileInfo::exists(seen[1]));
    EXPECT_TRUE(QFileInfo::exists(job.sourcePath)); // the user's image is never touched
}

TEST(ImageOcr, WritesUtf8TextAfterAByteOrderMarkEvenWhenThereIsNone)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral(VELDAR_PROGRAM_FOLDER), createOutputTarget);
    QImage blank(300, 200, QImage::Format_RGB888);
    blank.fill(Qt::white);
    const ConvFileInfo empty = imageJob(dir, blank);
    // A white page with nothing to recognise still counts as converted.
    ASSERT_EQ(engine.ConvertImageOcr(empty, {}).code, ResultConverted);
    EXPECT_TRUE(readAll(empty.outputPath).startsWith("\xEF\xBB\xBF"));
    // After trimming surrounding whitespace, only the three-byte mark remains.
    EXPECT_EQ(readAll(empty.outputPath).trimmed(), QByteArray("\xEF\xBB\xBF"));

    const ConvFileInfo words = imageJob(dir, textPicture("Total 42", 600, 200));
    JobControl control;
    // This overload takes a JobControl so that progress can be read after the job.
    ASSERT_EQ(engine.ConvertImageOcr(words, {}, control).code, ResultConverted);
    EXPECT_EQ(readAll(words.outputPath).trimmed(), QByteArray("\xEF\xBB\xBFTotal 42"));
    // Progress runs on a 0 to 100 scale and ends at 100.
    EXPECT_FLOAT_EQ(control.progress(), 100);
}

TEST(ImageOcr, FailsWithTheMissingDataNamedAndLeavesNoOutput)
{
    TempDir dir;
    const QString program = QString::fromStdString(dir.file("program"));
    // An empty tessdata folder means that no language or orientation data can be found.
    ASSERT_TRUE(QDir().mkpath(program + "/tessdata"));
    ConvEngine engine(program, createOutputTarget);
    const ConvFileInfo job = imageJob(dir, textPicture("Total", 300, 100));
    ConvOptions options;
    options.ocrLanguage = "kor";
    ConvResult result = engine.ConvertImageOcr(job, options);
    EXPECT_EQ(result.code, ResultFailed);
    // The message names the missing language data.
    EXPECT_NE(result.message.find("tesseract-ocr-kor"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(job.outputPath));

    // The language alone is not enough: how a picture stands is told by the orientation data.
    ASSERT_TRUE(QFile::link(tessdataFolder() + "/eng.traineddata",
                            program + "/tessdata/eng.traineddata"));
    // With eng.traineddata linked in, the language is found and the orientation data becomes what
    // is missing.
    options.ocrLanguage = "eng";
    result = engine.ConvertImageOcr(job, options);
    EXPECT_EQ(result.code, ResultFailed);
    EXPECT_NE(result.message.find("tesseract-ocr-osd"), std::string::npos) << result.message;
    EXPECT_FALSE(QFileInfo::exists(job.outputPath));

    ConvFileInfo missing = job;
    missing.sourcePath += ".gone";
    // A source that does not exist reports ResultCannotOpen, which differs from the ResultFailed
    // given for missing data.
    EXPECT_EQ(engine.ConvertImageOcr(missing, options).code, ResultCannotOpen);
}

TEST(ImageOcr, ReadsInLanguageCombinationsAndAtFullQuality)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral(VELDAR_PROGRAM_FOLDER), createOutputTarget);
    const ConvFileInfo job = imageJob(dir, textPicture("Total 42", 2600, 600));
    // Covers a '+'-joined language list with ocrAccurate 0, then a single language with
    // ocrAccurate 1. Both runs must read the same words.
    for (const auto& [language, accurate] : {std::pair{"eng+deu", 0}, std::pair{"eng", 1}}) {
        ConvOptions options;
        options.ocrLanguage = language;
        options.ocrAccurate = uint8_t(accurate);
        {
            const ConvResult converted = engine.ConvertImageOcr(job, options);
            ASSERT_EQ(converted.code, ResultConverted) << converted.message;
        }
        // Each round overwrites the same output file. The language is streamed so that a failure
        // shows which round broke.
        EXPECT_EQ(readAll(job.outputPath).trimmed(), QByteArray("\xEF\xBB\xBFTotal 42")) << language;
    }
}

} // namespace
