// The documents the Word and PowerPoint writers produce must open in the readers people use.
// These tests build a few documents of every kind of content and hand them to python-docx and
// to LibreOffice, which converts them to PDF; MuPDF then reads the text back. Every package
// must also be sound on its own: parts that parse, relationships that resolve.
//
// Set VELDAR_INTEROP_KEEP to a folder to keep the .docx, .pptx and .pdf files for a look.

#include "office/COOXConverter.h"
#include "tests/office/InteropSuite.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/office/PackageCheck.h"
#include "tests/office/ReaderTools.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/PictureFile.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace veldar {
namespace {

using test::makeLine;
using test::makeSpan;
using test::textRef;

// The same page as the writer tests: pixel coordinates at 300 dpi.
constexpr int kWidth = 2550, kHeight = 3300; // Letter at 300 dpi

// Builds a span with explicit style flags and a 0xRRGGBB colour. For example, 0x2050C0 gives red
// 0x20, green 0x50 and blue 0xC0.
TextSpan styled(const std::u16string& text, PixelRect rect, float size, uint8_t bold,
                uint8_t italic, uint8_t underline, uint32_t rgb, const char* font = "Arial")
{
    TextSpan span = makeSpan(text, rect, font, size);
    span.bold = bold;
    span.italic = italic;
    span.underline = underline;
    span.red = static_cast<uint8_t>(rgb >> 16);
    span.green = static_cast<uint8_t>(rgb >> 8);
    span.blue = static_cast<uint8_t>(rgb);
    return span;
}

// One reference per line, each its own paragraph unless `rows` says otherwise.
std::vector<GridCell> refsFor(const std::vector<TextLine>& lines, std::vector<int> rows = {})
{
    // When rows is given it must have one entry per line, and lines that share a value are put in
    // one paragraph.
    std::vector<GridCell> refs;
    for (size_t i = 0; i < lines.size(); ++i)
        refs.push_back(textRef(rows.empty() ? static_cast<int>(i) : rows[i], static_cast<int>(i)));
    return refs;
}

// Wraps one COOXConverter for one document. The constructor begins the document, page begins each
// page, and the add calls go to the current page until the suite calls SaveDocument on conv.
class DocumentBuilder
{
public:
    DocumentBuilder(int targetMode, int pages, const std::string& staging)
        : target(targetMode), staging_(staging)
    {
        conv.BeginDocument(target, pages);
    }
    // Every page is a Letter page at 300 dpi.
    void page(int n) { conv.BeginPage(n, 300, kWidth, kHeight, target); }
    // Adds a page-sized background behind the text, made from a JPEG a quarter of the page's size.
    // The box is divided by four to land in that picture's pixels, so 2900 becomes 725.
    void background(uint32_t color, PixelRect box, uint32_t boxColor)
    {
        picture({0, 0, kWidth, kHeight}, 1, kWidth / 4, kHeight / 4, color,
                {box.left / 4, box.top / 4, box.right / 4, box.bottom / 4}, boxColor);
    }
    void picture(PixelRect at, uint8_t behind, int w, int h, uint32_t color, PixelRect box,
                 uint32_t boxColor)
    {
        // Each picture gets its own numbered file in the staging folder, so no picture overwrites
        // an earlier one's file.
        const std::string path = staging_ + "/pic" + std::to_string(++pictures_) + ".jpg";
        test::writeBoxJpeg(path, w, h, color, box, boxColor);
        // Writes a w × h JPEG in color with a box in boxColor, then hands the file to the
        // converter at 300 dpi. Passing behind = 1 places the picture behind the text.
        EXPECT_TRUE(conv.AddImage(at, 300, test::takePictureFile(path), target, behind));
    }
    /// Adds one text region; each line its own paragraph unless `rows` groups them.
    void flow(const std::vector<TextLine>& lines, PixelRect band, bool last,
              std::vector<int> rows = {})
    {
        // last marks the page's final text region.
        EXPECT_TRUE(conv.AddTextFlow(lines, refsFor(lines, std::move(rows)), band, target, last));
    }
    // These are public so samples can call AddTable and AddTextBlock on the converter directly.
    const int target;
    COOXConverter conv;

private:
    std::string staging_;
    int pictures_ = 0;
};

// Two pages covering styled runs, two lines set side by side in one paragraph, characters the
// writer must drop or keep, and a second text region below the first.
void textSample(DocumentBuilder& b)
{
    b.page(1);
    b.background(0xFFFFFF, {0, 0, 0, 0}, 0);
    const std::vector<TextLine> lines{
        makeLine({styled(u"Quarterly report", {300, 300, 1500, 390}, 20, 1, 0, 0, 0x1F3864)}),
        makeLine({styled(u"Plain text, ", {300, 500, 760, 550}, 12, 0, 0, 0, 0),
                  styled(u"italic blue", {760, 500, 1060, 550}, 12, 0, 1, 0, 0x2050C0),
                  styled(u" and underlined.", {1060, 500, 1500, 550}, 12, 0, 0, 1, 0)}),
        makeLine({makeSpan(u"Left column", {300, 600, 800, 650})}),
        makeLine({makeSpan(u"Right column \xD835\xDC00\x01", {1400, 600, 2000, 650})}),
        makeLine({styled(u"Small print in 10 points", {300, 900, 1000, 940}, 10, 0, 0, 0, 0x808080,
                         "Times New Roman")})};
    // With rows {0, 1, 2, 2, 3}, the left and right column lines share paragraph 2. This first
    // region is not the page's last.
    b.flow(lines, {0, 0, kWidth, 2000}, false, {0, 1, 2, 2, 3});
    const std::vector<TextLine> lower{
        makeLine({makeSpan(u"Below the first region", {300, 2100, 1200, 2150})})};
    b.flow(lower, {0, 2000, kWidth, kHeight}, true);
    b.page(2);
    const std::vector<TextLine> second{makeLine({makeSpan(u"Second page", {300, 300, 900, 350})})};
    b.flow(second, {0, 0, kWidth, kHeight}, true);
}

// Text above and below a four-column table with a header across all columns, a cell spanning two
// rows, an empty cell and two coloured fills.
void tableSample(DocumentBuilder& b)
{
    b.page(1);
    b.background(0xFFFFFF, {0, 0, 0, 0}, 0);
    const std::vector<TextLine> above{
        makeLine({makeSpan(u"Price list", {300, 300, 800, 360}, "Arial", 14)})};
    b.flow(above, {0, 0, kWidth, 500}, false);

    // 4 columns × 4 rows: a shaded header across all columns, a label down two rows.
    test::TableFixture t({500, 400, 400, 400}, {90, 80, 80, 80});
    // Every cell goes through the fixture with the same true flag, so only position, span, text
    // and fill vary.
    const auto addCell = [&t](int col, int row, int cols, int rows, const std::u16string& text,
                              uint32_t fill) { t.addCell(col, row, cols, rows, text, true, fill); };
    addCell(0, 0, 4, 1, u"Products", 0xFFD9E2F3);
    addCell(0, 1, 1, 2, u"Fruit", 0xFFFFFFFF);
    addCell(1, 1, 1, 1, u"Apple", 0xFFFFFFFF);
    addCell(2, 1, 1, 1, u"1.20", 0xFFFFFFFF);
    addCell(3, 1, 1, 1, u"", 0xFFFFFFFF);
    addCell(1, 2, 1, 1, u"Pear", 0xFFFFFFFF);
    addCell(2, 2, 1, 1, u"0.90", 0xFFFFFFFF);
    addCell(3, 2, 1, 1, u"new", 0xFFFFF2CC);
    addCell(0, 3, 1, 1, u"Bread", 0xFFFFFFFF);
    addCell(1, 3, 3, 1, u"Rye loaf, 500 g", 0xFFFFFFFF);
    // The table is placed at 300, 300.
    ASSERT_TRUE(b.conv.AddTable(t.input(), 300, 300, b.target));

    const std::vector<TextLine> below{
        makeLine({makeSpan(u"Prices include tax.", {300, 900, 1000, 950})})};
    b.flow(below, {0, 850, kWidth, kHeight}, true);
}

// A tinted background with a dark bar, and a 1200×800-pixel picture in front of the text, drawn
// from a 300×200 JPEG.
void pictureSample(DocumentBuilder& b)
{
    b.page(1);
    b.background(0xF4F4F4, {200, 2900, 2350, 3000}, 0x3060A0);
    b.picture({300, 600, 1500, 1400}, 0, 300, 200, 0xE0A040, {50, 50, 250, 150}, 0x804000);
    const std::vector<TextLine> lines{makeLine(
        {makeSpan(u"Figure 1: an orange picture in front of the page", {300, 1450, 1700, 1500})})};
    b.flow(lines, {0, 0, kWidth, kHeight}, true);
}

// Flowing text on the left and a two-line text box over a light box drawn in the background.
void textBoxSample(DocumentBuilder& b)
{
    b.page(1);
    b.background(0xFFFFFF, {1500, 300, 2300, 900}, 0xDDEEFF);
    const std::vector<TextLine> flow{
        makeLine({makeSpan(u"Running text on the left", {300, 300, 1200, 350})})};
    b.flow(flow, {0, 0, kWidth, kHeight}, true);
    // The box's lines are in the box's own pixels, starting at 0, 0.
    const std::vector<TextLine> box{makeLine({makeSpan(u"A boxed note", {0, 0, 500, 50})}),
                                    makeLine({makeSpan(u"on two lines", {0, 70, 500, 120})})};
    // The box at (1550, 350)–(2250, 850) pixels, in twips.
    ASSERT_TRUE(b.conv.AddTextBlock(box, refsFor(box), {7440, 1680, 10800, 4080}, b.target, 1));
}

// A page that opens with a table: its pictures and text box are anchored in the first cell.
void tableFirstSample(DocumentBuilder& b)
{
    b.page(1);
    b.background(0xFFFFFF, {300, 2800, 2200, 3000}, 0x40A040);
    // Two 600-pixel columns and two 100-pixel rows. Each cell's text sits 30 pixels in and 25
    // pixels down and is named Cell A to Cell D in turn.
    GridResult grid{2, 2, {600, 600}, {100, 100}};
    std::vector<GridCell> cells;
    std::vector<TextLine> lines;
    for (int i = 0; i < 4; ++i) {
        GridCell g;
        g.column = i % 2;
        g.row = i / 2;
        g.left = g.column * 600;
        g.top = g.row * 100;
        g.right = g.left + 600;
        g.bottom = g.top + 100;
        lines.push_back(makeLine({makeSpan(u"Cell " + std::u16string(1, u'A' + i),
                                           {g.left + 30, g.top + 25, g.left + 230, g.top + 75})}));
        g.textIndex = i;
        g.hasText = GridCellOneLine;
        cells.push_back(g);
    }
    const std::vector<RuledCell> noRules;
    // The table is the page's first content, so its pictures and text box are anchored as the
    // comment above describes.
    ASSERT_TRUE(b.conv.AddTable({grid, cells, lines, noRules}, 300, 300, b.target));
    const std::vector<TextLine> after{
        makeLine({makeSpan(u"After the table", {300, 400, 900, 450})})};
    // The text region starts at 200 pixels, just below the table's two 100-pixel rows.
    b.flow(after, {0, 200, kWidth, kHeight}, true);
    const std::vector<TextLine> box{makeLine({makeSpan(u"Note beside", {0, 0, 500, 50})})};
    // In pixels, this twip rectangle runs 2000 to 2500 across and 100 to 200 down, beside the
    // table.
    ASSERT_TRUE(b.conv.AddTextBlock(box, refsFor(box), {9600, 480, 12000, 960}, b.target, 1));
}

// Two pages, each holding only a background and an empty text flow. The dark bar moves down 300
// pixels on each page.
void scanSample(DocumentBuilder& b)
{
    for (int p = 1; p <= 2; ++p) {
        b.page(p);
        b.background(0xFFFFF0, {300, 300 * p, 2200, 300 * p + 200}, 0x202020);
        ASSERT_TRUE(b.conv.AddTextFlow({}, {}, {0, 0, kWidth, kHeight}, b.target, true));
    }
}

// A nullptr in documentText or pdfText skips that text check.
struct Sample
{
    const char* name;
    int pages;
    std::function<void(DocumentBuilder&)> build;
    const char* documentText; ///< text python-docx must find in the body (not in text boxes)
    const char* pdfText;      ///< text the converted PDF must show
};

// Built once and shared by the setup and every test, so the sample names match the saved map and
// the file names.
const std::vector<Sample>& samples()
{
    static const std::vector<Sample> all{
        {"text", 2, textSample, "Quarterly report", "Right column"},
        {"table", 1, tableSample, "Rye loaf", "Rye loaf"},
        {"picture", 1, pictureSample, "Figure 1", "Figure 1"},
        {"textbox", 1, textBoxSample, "Running text", "boxed note"},
        {"scan", 2, scanSample, nullptr, nullptr},
        {"tablefirst", 1, tableFirstSample, "After the table", "Note beside"},
    };
    return all;
}

/// Every sample written by the writer of `Target`, once for the whole suite.
template <int Target> class OfficeInterop : public test::InteropSuite<OfficeInterop<Target>>
{
    using Suite = test::InteropSuite<OfficeInterop<Target>>;

protected:
    static constexpr const char* kExtension = Target == TargetWord ? ".docx" : ".pptx";

    // Writes every sample before the suite's tests run. Each builder uses the shared staging
    // folder, and saved records under the sample's name whether SaveDocument succeeded.
    static void SetUpTestSuite()
    {
        Suite::openFolder();
        for (const Sample& s : samples()) {
            DocumentBuilder builder(Target, s.pages, Suite::folder->file("staging"));
            s.build(builder);
            Suite::saved[s.name] = builder.conv.SaveDocument(Target, file(s));
        }
    }
    // Each file is named after its sample, for example table.docx.
    static QString file(const Sample& s) { return Suite::output(s.name, kExtension); }

    /// LibreOffice converts every sample to a PDF of the sample's pages that shows its text.
    static void expectLibreOfficeConvertsEverySample()
    {
        // Without LibreOffice the whole check is skipped.
        if (test::libreOffice().isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
        QStringList files;
        for (const Sample& s : samples())
            files << file(s);
        // All samples are converted in one run into the suite folder, and each PDF is named after
        // its sample.
        const test::ToolResult r = test::convertToPdf(files, Suite::folder->path());
        ASSERT_TRUE(r.ran) << "LibreOffice did not finish";
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();

        // Without mutool only the PDFs' existence is checked, and the text and page-count checks
        // are skipped.
        const bool haveMutool = !QStandardPaths::findExecutable("mutool").isEmpty();
        for (const Sample& s : samples()) {
            const std::string pdf = Suite::folder->file(std::string(s.name) + ".pdf");
            ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)))
                << s.name << r.output.toStdString();
            if (!haveMutool) continue;
            if (s.pdfText) {
                const QString text = test::pdfText(pdf);
                EXPECT_TRUE(text.contains(QString::fromLatin1(s.pdfText))) << s.name << "\n"
                                                                           << text.toStdString();
            }
            // The PDF must have as many pages as the sample began.
            EXPECT_EQ(test::pdfPageCount(pdf), s.pages) << s.name;
        }
    }
};

using WordInterop = OfficeInterop<TargetWord>;
using PowerPointInterop = OfficeInterop<TargetPowerPoint>;

// Reads the saved flags that SetUpTestSuite left.
TEST_F(WordInterop, EverySampleIsSaved)
{
    for (const Sample& s : samples())
        EXPECT_TRUE(saved[s.name]) << s.name;
}

// python-docx must open every sample, and where documentText is set its output must contain that
// text, which comes from the body rather than from text boxes.
TEST_F(WordInterop, PythonDocxOpensEverySample)
{
    if (!test::havePythonDocx()) GTEST_SKIP() << "python-docx is not installed";
    for (const Sample& s : samples()) {
        const test::ToolResult r = test::readWithPythonDocx(file(s));
        EXPECT_EQ(r.exitCode, 0) << s.name << "\n" << r.output.toStdString();
        if (s.documentText) {
            EXPECT_TRUE(r.output.contains(QString::fromLatin1(s.documentText)))
                << s.name << "\n"
                << r.output.toStdString();
        }
    }
}

TEST_F(WordInterop, LibreOfficeConvertsEverySampleToPdf)
{
    expectLibreOfficeConvertsEverySample();
}

// Each problem that packageProblems finds is reported as its own failure, named after the sample.
TEST_F(PowerPointInterop, EverySampleIsSavedAsASoundPackage)
{
    for (const Sample& s : samples()) {
        EXPECT_TRUE(saved[s.name]) << s.name;
        for (const std::string& problem : test::packageProblems(file(s).toStdString()))
            ADD_FAILURE() << s.name << ": " << problem;
    }
}

// The same conversion check, run on the PowerPoint files.
TEST_F(PowerPointInterop, LibreOfficeConvertsEverySampleToPdf)
{
    expectLibreOfficeConvertsEverySample();
}

} // namespace
} // namespace veldar
