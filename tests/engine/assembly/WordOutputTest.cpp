// The Word output of the engine: the document is written only when the whole job went well.

#include "engine/ConvEngine.h"
#include "engine/JobContext.h"
#include "targets/FormatRegistry.h"
#include "targets/JobProgressMonitor.h"
#include "targets/OfficeOutput.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fstream>

namespace veldar::test {
namespace {

const Draw draw;

// The first page carries text and an image drawn at 200 × 100 points; the second carries text
// alone.
std::string twoPages(const TempDir& dir)
{
    PdfBuilder pdf;
    const std::string image = pdf.image(20, 10, 200, 60, 60);
    pdf.page(draw.text(72, 80, "First page") + "q 200 0 0 100 72 300 cm /" + image + " Do Q\n")
        .page(draw.text(72, 80, "Second page"));
    const std::string path = dir.file("two.pdf");
    pdf.save(path);
    return path;
}

ConvFileInfo wordJob(const std::string& pdf, const std::string& docx)
{
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(pdf);
    job.outputPath = QString::fromStdString(docx);
    job.format = "docx";
    return job;
}

TEST(WordOutput, WritesADocumentWithAPagePerSelectedPage)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    const std::string docx = dir.file("out.docx");
    // The control tracks the job's progress, which reaches 100 once the job ends.
    JobControl control;
    const ConvResult result = engine.ConvertDocument(wordJob(twoPages(dir), docx), {}, control);
    EXPECT_EQ(result.code, ResultConverted) << result.message;
    EXPECT_FLOAT_EQ(control.progress(), 100);
    const std::string body = zipEntry(docx, "word/document.xml");
    // One section per page, so two.
    EXPECT_EQ(countOf(body, "<w:sectPr>"), 2);
    EXPECT_NE(body.find("First page"), std::string::npos);
    EXPECT_NE(body.find("Second page"), std::string::npos);
    // The background of each page and the picture of the first.
    EXPECT_EQ(countOf(body, "<wp:anchor "), 3);
    // Success leaves no ".qbk" file next to the output.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(docx + ".qbk")));
}

TEST(WordOutput, RightToLeftRunsAreMarkedForTheReader)
{
    const std::string font = dejaVuSans();
    if (font.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    TempDir dir;
    PdfBuilder pdf;
    addArabicLine(pdf, font, "");
    pdf.save(dir.file("arabic.pdf"));
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    const std::string docx = dir.file("out.docx");
    ASSERT_EQ(engine.ConvertDocument(wordJob(dir.file("arabic.pdf"), docx), {}).code,
              ResultConverted);
    const std::string body = zipEntry(docx, "word/document.xml");
    EXPECT_NE(body.find("\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF"), std::string::npos); // محمد
    const std::string styles = zipEntry(docx, "word/styles.xml");
    // The right-to-left marking is counted in the styles part, where it appears exactly once.
    EXPECT_EQ(countOf(styles, "<w:rtl />"), 1);
}

// Stops the job at a chosen step, the way the user's cancel button does.
class CancellingOutput : public OfficeOutput
{
public:
    // Where CancellingOutput stops the job: just before page 2 is converted, or just before
    // saving.
    enum Step
    {
        SecondPage,
        Saving
    };
    CancellingOutput(JobContext& engine, Step step)
        : OfficeOutput(engine, OfficeVariant::Word), engine_(engine), step_(step)
    {
    }
    // After the cancel the base conversion still runs, so the stop is left for the rest of the job
    // to notice.
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override
    {
        if (step_ == SecondPage && page == 2) engine_.control().cancel();
        return OfficeOutput::convertPage(job, position, page, options);
    }
    bool end(const ConvFileInfo& job) override
    {
        if (step_ == Saving) engine_.control().cancel();
        return OfficeOutput::end(job);
    }

private:
    JobContext& engine_;
    Step step_;
};

struct UnfinishedCase
{
    const char* name;
    // With -1 no CancellingOutput is installed; OCR is switched on instead, with no recogniser set
    // up, and the job fails.
    int step; // CancellingOutput::Step, or -1: OCR asked for
    int result;
};

class UnfinishedJob : public testing::TestWithParam<UnfinishedCase>
{
};

TEST_P(UnfinishedJob, LeavesTheEarlierDocumentUntouched)
{
    const UnfinishedCase& c = GetParam();
    TempDir dir;
    const std::string docx = dir.file("out.docx");
    // The earlier content must survive both cancelling and failing unchanged.
    std::ofstream(docx) << "the earlier document";
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    // The factory is replaced only for the cancelling cases; the OCR case keeps the engine's own.
    if (c.step >= 0)
        engine.setTargetFactory([&](const FormatKey&, JobContext& e) {
            return std::make_unique<CancellingOutput>(e, CancellingOutput::Step(c.step));
        });
    ConvOptions options;
    options.ocrEnabled = c.step < 0;
    JobControl control;
    EXPECT_EQ(engine.ConvertDocument(wordJob(twoPages(dir), docx), options, control).code,
              c.result);
    EXPECT_EQ(readFile(docx), "the earlier document");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(docx + ".qbk")));
    // Even a stopped or failed job leaves progress at 100.
    EXPECT_FLOAT_EQ(control.progress(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnfinishedJob,
    testing::Values(UnfinishedCase{"CancelledOnAPage", CancellingOutput::SecondPage, ResultStopped},
                    UnfinishedCase{"CancelledWhileSaving", CancellingOutput::Saving, ResultStopped},
                    UnfinishedCase{"OcrNotAvailable", -1, ResultFailed}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WordOutput, SavingMovesTheProgressThroughTheLastTenPercent)
{
    TempDir dir;
    // No factory is given to the constructor; the one set below records the JobContext and returns
    // nullptr, so the conversion's result is not checked.
    ConvEngine engine(QStringLiteral("."));
    JobContext* context = nullptr;
    engine.setTargetFactory([&](const FormatKey&, JobContext& e) {
        context = &e;
        return nullptr;
    });
    engine.ConvertDocument(wordJob(twoPages(dir), dir.file("out.docx")), {});
    ASSERT_NE(context, nullptr);
    JobControl& shared = context->control();
    // With the span 90–100, one page of four written gives 90 + 10 × 1/4 = 92.5.
    shared.pageSpanStart = 90;
    shared.pageSpanEnd = 100;
    JobProgressMonitor monitor(*context);
    monitor.pagesWritten(1, 4);
    EXPECT_FLOAT_EQ(shared.progressValue, 92.5f);
    EXPECT_FALSE(monitor.cancelled());
    // Setting the shared cancel flag is enough for the monitor to report a cancel; it is cleared
    // again afterwards.
    shared.cancelFlag = 1;
    EXPECT_TRUE(monitor.cancelled());
    shared.cancelFlag = 0;
}

} // namespace
} // namespace veldar::test
