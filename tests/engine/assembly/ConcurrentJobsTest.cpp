/*
 * Runs a plain-text job and a Word job on two threads at once and checks that neither disturbs the
 * other. Each conversion builds its own ConvEngine, and per-job state lives in its own JobControl.
 * The first test converts both documents alone, then together, and compares the outputs, each
 * control's progress and each control's page list. The second cancels one control before starting
 * and checks that only that job stops.
 */
#include "engine/ConvEngine.h"
#include "targets/FormatRegistry.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <thread>

using namespace veldar;
using namespace veldar::test;

namespace {

const Draw draw;

// Pages enough that the two jobs overlap for most of their run.
constexpr int kPages = 12;

std::string textDocument(const TempDir& dir)
{
    PdfBuilder pdf;
    for (int p = 1; p <= kPages; ++p) {
        std::string content;
        for (int line = 0; line < 30; ++line)
            content += draw.text(72, 80 + 20 * line,
                                 "Page " + std::to_string(p) + " line " + std::to_string(line));
        pdf.page(content);
    }
    pdf.save(dir.file("text.pdf"));
    return dir.file("text.pdf");
}

std::string wordDocument(const TempDir& dir)
{
    PdfBuilder pdf;
    // The picture is defined once and drawn by name on every page, scaled to 200 × 100 at (72,
    // 300) by the cm operator.
    const std::string image = pdf.image(40, 20, 30, 120, 200);
    for (int p = 1; p <= kPages; ++p)
        pdf.page(draw.text(72, 80, "Heading of page " + std::to_string(p), 18) +
                 draw.text(72, 120, "A paragraph under the heading.") +
                 "q 200 0 0 100 72 300 cm /" + image + " Do Q\n");
    pdf.save(dir.file("word.pdf"));
    return dir.file("word.pdf");
}

ConvFileInfo job(const std::string& source, const std::string& output, const FormatKey& format)
{
    ConvFileInfo info;
    info.sourcePath = QString::fromStdString(source);
    info.outputPath = QString::fromStdString(output);
    info.format = format;
    return info;
}

ConvResult convert(const ConvFileInfo& info, JobControl& control)
{
    // A new engine on each call, so the two threads never share an engine object.
    ConvEngine engine(QStringLiteral(VELDAR_PROGRAM_FOLDER), createOutputTarget);
    return engine.ConvertDocument(info, {}, control);
}

TEST(ConcurrentJobs, ATextAndAWordJobOnTwoThreadsComeOutAsEachAlone)
{
    TempDir dir;
    const std::string textPdf = textDocument(dir), wordPdf = wordDocument(dir);
    // The text job hands its parsed page list; the Word job leaves its selection to the engine.
    const std::vector<int> textPages = {1, 2, 5, 6, 7, 12};
    ConvFileInfo wordJob = job(wordPdf, dir.file("alone.docx"), "docx");
    // "2-11" expands to pages 2 through 11, as the last check shows. Heading 11 must therefore
    // appear and heading 12 must not.
    wordJob.pageSelection = "2-11";

    // The sequential runs give the expected outputs that the threaded runs are compared against.
    JobControl textAlone(textPages), wordAlone;
    ASSERT_TRUE(convert(job(textPdf, dir.file("alone.txt"), "txt"), textAlone).converted());
    ASSERT_TRUE(convert(wordJob, wordAlone).converted());

    JobControl textControl(textPages), wordControl;
    ConvResult textResult, wordResult;
    wordJob.outputPath = QString::fromStdString(dir.file("together.docx"));
    // Both lambdas capture by reference; the results are only read after join, when the threads
    // have finished writing them.
    std::thread text([&] {
        textResult = convert(job(textPdf, dir.file("together.txt"), "txt"), textControl);
    });
    std::thread word([&] { wordResult = convert(wordJob, wordControl); });
    text.join();
    word.join();

    ASSERT_TRUE(textResult.converted()) << textResult.message;
    ASSERT_TRUE(wordResult.converted()) << wordResult.message;
    EXPECT_EQ(readFile(dir.file("together.txt")), readFile(dir.file("alone.txt")));
    const std::string body = zipEntry(dir.file("together.docx"), "word/document.xml");
    EXPECT_EQ(body, zipEntry(dir.file("alone.docx"), "word/document.xml"));
    EXPECT_NE(body.find("Heading of page 11"), std::string::npos);
    EXPECT_EQ(body.find("Heading of page 12"), std::string::npos);
    // The length is given explicitly because the zero bytes would end a C string early. Page 12 is
    // in textPages, so its text must reach the output in two-byte units.
    EXPECT_NE(readFile(dir.file("together.txt")).find(std::string("P\0a\0g\0e\0 \0\x31\0\x32", 14)),
              std::string::npos);
    // Each job kept its own progress and page list.
    EXPECT_FLOAT_EQ(textControl.progress(), 100);
    EXPECT_FLOAT_EQ(wordControl.progress(), 100);
    EXPECT_EQ(textControl.pageList, textPages);
    EXPECT_EQ(wordControl.pageList, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(ConcurrentJobs, StoppingOneJobLeavesTheOtherRunning)
{
    TempDir dir;
    const std::string textPdf = textDocument(dir), wordPdf = wordDocument(dir);
    JobControl stopped, running;
    // Cancelled before the threads start, so the running job would stop as well if cancellation
    // were shared.
    stopped.cancel(); // before it starts: the job reads its own flag, not a process-wide one
    ConvResult stoppedResult, runningResult;
    std::thread first([&] {
        stoppedResult = convert(job(wordPdf, dir.file("stopped.docx"), "docx"), stopped);
    });
    std::thread second(
        [&] { runningResult = convert(job(textPdf, dir.file("running.txt"), "txt"), running); });
    first.join();
    second.join();
    EXPECT_EQ(stoppedResult.code, ResultStopped);
    // The stopped job must not leave a partial output file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("stopped.docx"))));
    EXPECT_TRUE(runningResult.converted()) << runningResult.message;
    EXPECT_FALSE(running.cancelled());
}

} // namespace
