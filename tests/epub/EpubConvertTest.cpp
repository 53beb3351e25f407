// veldar-convert --to epub from end to end: the engine's pages, options and the PDF's
// information reach the book.

#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace veldar {
namespace {

using test::countOf;
using test::PdfBuilder;
using test::TempDir;
using test::zipEntry;
using test::zipNames;

// Runs the converter binary with --quiet added and returns its exit code, or -1 when it has not
// finished within 120 seconds.
int run(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(VELDAR_CONVERT), arguments + QStringList{"--quiet"});
    if (!process.waitForFinished(120000)) return -1;
    return process.exitCode();
}

std::string pageText(int n)
{
    // One 24-point line at (72, 700) in PDF coordinates saying Page n, so each page's HTML can be
    // told apart by its text.
    return "BT /Helv 24 Tf 72 700 Td (Page " + std::to_string(n) + ") Tj ET";
}

// Five pages, each saying its number, with information entries in both string forms.
std::string fivePages(const TempDir& dir)
{
    PdfBuilder pdf;
    for (int n = 1; n <= 5; ++n)
        pdf.page(pageText(n));
    // Title is a hex string and Author a literal string with angle brackets; the OPF checks below
    // expect both decoded and XML-escaped.
    pdf.info("Title", "<FEFF004E006F00740065007300200026002000E9>") // "Notes & é"
        .info("Author", "(Ann <Editor>)")
        .info("Producer", "(Maker)")
        .info("CreationDate", "(D:20141022103000Z)");
    // The second run in the selection test reuses five.pdf directly, without building it again.
    pdf.save(dir.file("five.pdf"));
    return dir.file("five.pdf");
}

TEST(EpubConvert, ASelectionHoldsExactlyTheSelectedPagesInOrder)
{
    TempDir dir;
    const std::string book = dir.file("sel.epub");
    // The pages are asked for as 5,3 but come out as page-001 holding Page 3 and page-002 holding
    // Page 5, so the book follows document order.
    ASSERT_EQ(run({QString::fromStdString(fivePages(dir)), "--to", "epub", "--pages", "5,3", "-o",
                   QString::fromStdString(book)}),
              0);
    std::vector<std::string> pages;
    for (const std::string& name : zipNames(book))
        if (name.find("OPS/page-") == 0) pages.push_back(name);
    EXPECT_EQ(pages, (std::vector<std::string>{"OPS/page-001.html", "OPS/page-002.html"}));
    EXPECT_NE(zipEntry(book, "OPS/page-001.html").find(">Page 3</span>"), std::string::npos);
    EXPECT_NE(zipEntry(book, "OPS/page-002.html").find(">Page 5</span>"), std::string::npos);
    // One navigation point per selected page.
    EXPECT_EQ(countOf(zipEntry(book, "OPS/fb.ncx"), "<navPoint"), 2);

    const std::string opf = zipEntry(book, "OPS/fb.opf");
    for (const char* wanted :
         {"<dc:title>Notes &amp; \xC3\xA9</dc:title>",
          "<dc:creator>Ann &lt;Editor&gt;</dc:creator>", "<dc:contributor>Maker</dc:contributor>",
          "<dc:date>2014-10-22</dc:date>"})
        EXPECT_NE(opf.find(wanted), std::string::npos) << wanted << "\n" << opf;

    // The same file again: the same book identifier.
    const std::string again = dir.file("again.epub");
    ASSERT_EQ(run({QString::fromStdString(dir.file("five.pdf")), "--to", "epub", "--pages", "3",
                   "-o", QString::fromStdString(again)}),
              0);
    // Takes the 45 characters from urn:uuid: on, which is the prefix and a 36-character UUID;
    // empty when there is no identifier.
    const auto identifier = [](const std::string& text) {
        const auto at = text.find("urn:uuid:");
        return at == std::string::npos ? std::string() : text.substr(at, 45);
    };
    EXPECT_FALSE(identifier(opf).empty());
    // A different page selection from the same file must still give the same identifier.
    EXPECT_EQ(identifier(opf), identifier(zipEntry(again, "OPS/fb.opf")));
}

TEST(EpubConvert, EachPageAsAPictureHoldsThePagePictureOnly)
{
    TempDir dir;
    const std::string book = dir.file("pictures.epub");
    ASSERT_EQ(run({QString::fromStdString(fivePages(dir)), "--to", "epub", "--pages", "1-2",
                   "--epub-page-images", "-o", QString::fromStdString(book)}),
              0);
    // With --epub-page-images each page must be a single image with no paragraph.
    for (const char* page : {"OPS/page-001.html", "OPS/page-002.html"}) {
        const std::string xhtml = zipEntry(book, page);
        EXPECT_EQ(countOf(xhtml, "<img "), 1) << page;
        EXPECT_EQ(countOf(xhtml, "<p "), 0) << page;
    }
    EXPECT_EQ(zipNames(book).back(), "OPS/images/bg00200001.jpg");
}

TEST(EpubConvert, ACoverBecomesTheTitlePageAndAMissingOneFailsTheJob)
{
    TempDir dir;
    const std::string pdf = fivePages(dir);
    // A plain 30 × 40 picture saved as PNG to serve as the cover.
    QImage cover(30, 40, QImage::Format_RGB32);
    cover.fill(Qt::darkBlue);
    ASSERT_TRUE(cover.save(QString::fromStdString(dir.file("cover.png"))));
    const std::string book = dir.file("covered.epub");
    ASSERT_EQ(
        run({QString::fromStdString(pdf), "--to", "epub", "--pages", "1", "--epub-cover",
             QString::fromStdString(dir.file("cover.png")), "-o", QString::fromStdString(book)}),
        0);
    const std::vector<std::string> names = zipNames(book);
    ASSERT_GE(names.size(), 2u);
    // The title page and the cover image are the last two entries, and the cover is stored as JPEG
    // although it was given as PNG.
    EXPECT_EQ(names[names.size() - 2], "OPS/titlepage.html");
    EXPECT_EQ(names.back(), "OPS/images/cover.jpg");

    const std::string failed = dir.file("failed.epub");
    // A cover path that does not exist makes the run exit with 2 and leave no book behind.
    EXPECT_EQ(run({QString::fromStdString(pdf), "--to", "epub", "--epub-cover",
                   QString::fromStdString(dir.file("missing.png")), "-o",
                   QString::fromStdString(failed)}),
              2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(failed)));
}

} // namespace
} // namespace veldar
