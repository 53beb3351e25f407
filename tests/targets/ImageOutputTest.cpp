/*
 * Tests the "images" output format. document() uses PdfBuilder to build a PDF whose last two pages
 * carry pictures. ImageOutputTest::convert runs ConvertDocument on a page selection, then stores
 * the result and the final progress. files() and picture() read back what landed in the output
 * folder. The parameterised test checks exact file names, both for whole-page pictures
 * (imagePerPage true) and for pictures taken from the page. The other tests check sizes and
 * colours: whole pages at 300 dpi, pictures at 150 dpi of their placed size, and failure when the
 * output folder cannot be made.
 */
#include "engine/ConvEngine.h"
#include "targets/FormatRegistry.h"
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

namespace veldar {
namespace {

using test::PdfBuilder;
using test::TempDir;

// Where the pictures sit on the last page (points, PDF coordinates: origin bottom-left).
constexpr const char* kRedPicture = "q 72 0 0 36 100 600 cm /Im0 Do Q ";
// Blue is 50×50 pt at (300, 300) and red is 72×36 pt at (100, 600). At 150 dpi, red becomes 150×75
// px and blue becomes 50·150/72 ≈ 104.2, that is 104×104 px.
constexpr const char* kBluePicture = "q 50 0 0 50 300 300 cm /Im1 Do Q ";
// Draws "Hello" in 48 pt Helvetica with its baseline at (72, 72). It is found later as dark pixels
// in that band.
constexpr const char* kText = "BT /Helv 48 Tf 72 72 Td (Hello) Tj ET ";

// `pages` pages: the last one shows two pictures and a word, the one before it one picture,
// the others nothing.
std::string document(const TempDir& dir, int pages)
{
    // Two 4×4 images, one pure red and one pure blue, that all pages can refer to.
    PdfBuilder pdf;
    pdf.image(4, 4, 255, 0, 0);
    pdf.image(4, 4, 0, 0, 255);
    for (int p = 1; p <= pages; ++p) {
        std::string content;
        // With pages == 1, the only page is the last one and gets the full content. Pages before
        // pages − 1 stay empty.
        if (p == pages)
            content = std::string(kRedPicture) + kBluePicture + kText;
        else if (p == pages - 1)
            content = kRedPicture;
        pdf.page(content);
    }
    // The page count is in the file name, so documents of different lengths in one TempDir do not
    // overwrite each other.
    const std::string path = dir.file("report-" + std::to_string(pages) + ".pdf");
    pdf.save(path);
    return path;
}

class ImageOutputTest : public ::testing::Test
{
protected:
    // Every output file is prefixed with outputName "report". The result is kept in last_ and the
    // final progress in progressAfter_ for later checks.
    int convert(const std::string& pdf, const char* selection, bool perPage, const char* extension,
                const QString& outputFolder = {})
    {
        ConvFileInfo job;
        job.format = "images";
        job.sourcePath = QString::fromStdString(pdf);
        job.outputName = QStringLiteral("report");
        // Writes to the fixture's folder unless a test passes a folder of its own.
        job.outputPath = outputFolder.isEmpty() ? out_ : outputFolder;
        job.pageSelection = selection;
        ConvOptions options;
        options.imagePerPage = perPage;
        options.imageExtension = QString::fromLatin1(extension);
        JobControl control;
        last_ = engine_.ConvertDocument(job, options, control);
        progressAfter_ = control.progress();
        return last_.code;
    }

    QStringList files() const
    {
        // Hidden files are listed too, so a stray dot-file would break the exact lists. Sorting by
        // name fixes the order the expected lists use.
        return QDir(out_).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QImage picture(const char* name) const { return QImage(QDir(out_).filePath(name)); }

    std::string sevenPages() const { return document(dir_, 7); }

    TempDir dir_;
    // Runs after dir_ is built, because dir_ is declared first. The output folder then exists
    // before any conversion.
    QString out_ = [this] {
        const QString path = QString::fromStdString(dir_.file("report_imgs"));
        QDir().mkpath(path);
        return path;
    }();
    // The temporary folder also serves as the engine's program folder.
    ConvEngine engine_{QString::fromStdString(dir_.path()), createOutputTarget};
    ConvResult last_;
    float progressAfter_ = 0;
};

// what names each instance through the name generator, and result is the code convert must return.
struct NamingCase
{
    const char* what;
    int pages;
    const char* selection;
    bool perPage;
    const char* extension;
    QStringList expected;
    int result;
};

class ImageOutputNamingTest : public ImageOutputTest,
                              public ::testing::WithParamInterface<NamingCase>
{
};

TEST_P(ImageOutputNamingTest, WritesTheNamedFilesOnly)
{
    const NamingCase& c = GetParam();
    // The seven-page document is the common case. Other page counts, such as 12345, are built on
    // demand.
    const std::string pdf = c.pages == 7 ? sevenPages() : document(dir_, c.pages);
    EXPECT_EQ(convert(pdf, c.selection, c.perPage, c.extension), c.result) << last_.message;
    EXPECT_EQ(files(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageOutputNamingTest,
    ::testing::Values(
        NamingCase{"PagePicture", 7, "7", true, "png", {"report-0007.png"}, ResultConverted},
        NamingCase{
            "FiveDigitPage", 12345, "12345", true, "png", {"report-12345.png"}, ResultConverted},
        NamingCase{"TwoPicturesAndNoPagePicture",
                   7,
                   "7",
                   false,
                   "png",
                   {"report-0007(1).png", "report-0007(2).png"},
                   ResultConverted},
        NamingCase{"PageWithoutPictures", 7, "1", false, "png", {}, ResultConverted},
        // The pictures of earlier pages stay listed, but each page saves only its own.
        NamingCase{"PicturesCountedPerPage",
                   7,
                   "5-7",
                   false,
                   "bmp",
                   {"report-0006(1).bmp", "report-0007(1).bmp", "report-0007(2).bmp"},
                   ResultConverted},
        NamingCase{"UnknownExtensionPagePicture", 7, "7", true, "jpeg", {}, ResultConverted},
        NamingCase{"UnknownExtensionPictures", 7, "7", false, "jpeg", {}, ResultFailed}),
    [](const ::testing::TestParamInfo<NamingCase>& test) { return test.param.what; });

TEST_F(ImageOutputTest, PagePictureIsTheWholePageAt300Dpi)
{
    ASSERT_EQ(convert(sevenPages(), "7", true, "png"), ResultConverted) << last_.message;
    const QImage page = picture("report-0007.png");
    // 2550×3300 px is 612×792 pt at 300/72 px per point.
    ASSERT_EQ(page.size(), QSize(2550, 3300));
    const auto at = [&](float x, float y) { // points, PDF coordinates
        // Flips y because image rows run top-down. For example, (136, 618) maps to pixel (566,
        // 725).
        return page.pixel(int(x * 300 / 72), int((792 - y) * 300 / 72));
    };
    // The point (136, 618) lies inside the red box spanning 100..172 by 600..636.
    EXPECT_EQ(at(136, 618), qRgb(255, 0, 0));
    // The point (325, 325) lies inside the blue box spanning 300..350 by 300..350.
    EXPECT_EQ(at(325, 325), qRgb(0, 0, 255));
    EXPECT_EQ(at(500, 700), qRgb(255, 255, 255));
    int dark = 0; // the word is drawn too
    // Scans rows 2850..2999 (72 to 108 pt above the bottom) and columns 300..832 (72 to 200 pt).
    // It counts pixels with a grey value below 64.
    for (int y = int((792 - 108) * 300 / 72); y < int((792 - 72) * 300 / 72); ++y)
        for (int x = 72 * 300 / 72; x < 200 * 300 / 72; ++x)
            dark += qGray(page.pixel(x, y)) < 64;
    EXPECT_GT(dark, 1000);
}

TEST_F(ImageOutputTest, PicturesAreRenderedFromTheirPlaceAt150Dpi)
{
    ASSERT_EQ(convert(sevenPages(), "7", false, "png"), ResultConverted) << last_.message;
    const QImage red = picture("report-0007(1).png");
    const QImage blue = picture("report-0007(2).png");
    // Sizes follow the placed size, not the 4×4 source: 72×36 pt gives 150×75 px and 50×50 pt
    // gives 104×104 px.
    EXPECT_EQ(red.size(), QSize(150, 75));
    EXPECT_EQ(blue.size(), QSize(104, 104));
    // The centre pixels keep the source colours exactly.
    EXPECT_EQ(red.pixel(75, 37), qRgb(255, 0, 0));
    EXPECT_EQ(blue.pixel(52, 52), qRgb(0, 0, 255));
}

TEST_F(ImageOutputTest, UnwritableFolderFailsTheJob)
{
    // A plain file named "plain" means that "plain/report_imgs" cannot be created as a folder.
    std::ofstream(dir_.file("plain")) << "a file, not a folder";
    const QString folder = QString::fromStdString(dir_.file("plain/report_imgs"));
    for (bool perPage : {true, false}) {
        SCOPED_TRACE(perPage ? "page picture" : "pictures");
        EXPECT_EQ(convert(sevenPages(), "7", perPage, "png", folder), ResultFailed);
        // The job stops before a page is rendered, naming what is in the folder's way.
        EXPECT_NE(last_.message.find("cannot write the pictures: " + dir_.file("plain") +
                                     ": Not a directory"),
                  std::string::npos)
            << last_.message;
        // Even a failed job ends with progress at 100.
        EXPECT_EQ(progressAfter_, 100.0f);
    }
}

} // namespace
} // namespace veldar
