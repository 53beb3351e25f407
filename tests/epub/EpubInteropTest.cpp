// The books the writer makes must pass epubcheck, the validator reading systems are measured
// against: every book of the writer tests, and books made from a few corpus files.
//
// Set VELDAR_INTEROP_KEEP to a folder to keep the books for a look.

#include "tests/epub/EpubTestBooks.h"
#include "tests/office/ReaderTools.h"
#include "tests/support/PdfBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veldar {
namespace {

QString epubcheckJar()
{
    // Debian's /usr/bin/epubcheck is the jar itself and needs binfmt_misc: run it with java.
    for (const char* path : {"/usr/share/java/epubcheck.jar", "/usr/bin/epubcheck"})
        if (QFile::exists(QString::fromLatin1(path))) return QString::fromLatin1(path);
    return {};
}

struct CheckResult
{
    bool ran = false;
    int errors = -1;
    QString output;
};

CheckResult epubcheck(const std::string& book)
{
    CheckResult result;
    const test::ToolResult run =
        test::runTool("java", {"-jar", epubcheckJar(), QString::fromStdString(book)});
    result.ran = run.ran;
    result.output = run.output;
    const auto errors =
        QRegularExpression(R"(Messages: \d+ fatals? / (\d+) errors?)").match(run.output);
    if (errors.hasMatch())
        result.errors = errors.captured(1).toInt();
    else if (run.exitCode == 0)
        result.errors = 0;
    return result;
}

TEST(EpubInterop, EveryTestBookPassesEpubcheck)
{
    if (epubcheckJar().isEmpty()) GTEST_SKIP() << "epubcheck is not installed";
    test::TempDir dir;
    for (const test::BookScenario& scenario : test::bookScenarios()) {
        std::string path;
        ASSERT_EQ(test::writeBook(scenario, dir.path(), &path), 1) << scenario.name;
        const CheckResult check = epubcheck(path);
        ASSERT_TRUE(check.ran) << scenario.name;
        EXPECT_EQ(check.errors, 0) << scenario.name << "\n" << check.output.toStdString();
    }
    test::keepForALook(dir.path());
}

// A handful of real documents (text, a table, pictures, a scan-like page, several columns) in
// both modes: text and pictures, and each page as one picture.
TEST(EpubInterop, CorpusBooksPassEpubcheckInBothModes)
{
    if (epubcheckJar().isEmpty()) GTEST_SKIP() << "epubcheck is not installed";
    const QString corpus = QStringLiteral(VELDAR_CORPUS_DIR);
    const std::vector<std::pair<QString, QString>> files = {
        {"layout/pdfjs__tracemonkey.pdf", "1-4"},
        {"tables/icdar2013__eu-004.pdf", "All"},
        {"images/pdf2docx__demo-image.pdf", "All"},
        {"layout/pysamples__multicolumn.pdf", "All"},
        {"text/pdfbox__cweb.pdf", "1-3"}};
    test::TempDir dir;
    for (const auto& [file, selection] : files) {
        const QString pdf = corpus + "/" + file;
        if (!QFile::exists(pdf)) GTEST_SKIP() << "no corpus at " << corpus.toStdString();
        for (const bool pictures : {false, true}) {
            const QString book = QString::fromStdString(dir.path()) + "/" +
                                 QFileInfo(file).completeBaseName() +
                                 (pictures ? "-pages.epub" : ".epub");
            QStringList args = {pdf, "--to", "epub", "--pages", selection, "-o", book, "--quiet"};
            if (pictures) args << "--epub-page-images";
            const test::ToolResult convert = test::runTool(QStringLiteral(VELDAR_CONVERT), args);
            ASSERT_EQ(convert.exitCode, 0) << file.toStdString() << convert.output.toStdString();
            const CheckResult check = epubcheck(book.toStdString());
            ASSERT_TRUE(check.ran) << book.toStdString();
            EXPECT_EQ(check.errors, 0) << book.toStdString() << "\n" << check.output.toStdString();
        }
    }
    test::keepForALook(dir.path());
}

} // namespace
} // namespace veldar
