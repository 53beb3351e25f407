#include "targets/TextOutput.h"
#include "tests/engine/EngineProbe.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TextPicture.h"

#include <QDir>

#include <fstream>

#include <gtest/gtest.h>

using namespace veldar;
using namespace veldar::test;

namespace {

std::string utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string separator(int page)
{
    // 53 hyphens on each side.
    const std::string dashes = "-----------------------------------------------------";
    return utf16(dashes + "Page " + std::to_string(page) + dashes + "\r\n");
}

int convertToText(const std::string& pdf, const std::string& out, const QByteArray& selection,
                  const ConvOptions& options = {})
{
    ConvEngine engine(QStringLiteral(VELDAR_PROGRAM_FOLDER), createOutputTarget);
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(pdf);
    job.outputPath = QString::fromStdString(out);
    job.pageSelection = selection;
    job.format = "txt";
    return engine.ConvertDocument(job, options).code;
}

TEST(TextOutput, WritesEachSelectedPageAsMarkLinesAndSeparator)
{
    TempDir dir;
    PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (Hello) Tj 0 -20 Td (World) Tj ET")
        .page("BT /Helv 12 Tf 72 700 Td (Skipped page) Tj ET")
        .page("0 0 1 rg 72 600 200 100 re f") // a drawing, no text
        .save(dir.file("in.pdf"));

    ASSERT_EQ(convertToText(dir.file("in.pdf"), dir.file("out.txt"), "1,3"), ResultConverted);

    const std::string expected =
        "\xFF\xFE" + utf16("Hello\r\nWorld\r\n") + separator(1) + "\xFF\xFE" + separator(3);
    EXPECT_EQ(readFile(dir.file("out.txt")), expected);
}

TEST(TextOutput, DropsBlankSpansAndSecondImpressionsOfAWord)
{
    TempDir dir;
    // "Bold" printed twice half a pixel apart (fake bold), then a line of spaces only.
    // Then each glyph of "Wo" drawn again 0.12 pt to the right within one text object
    // (kerning back by its width, W 944 and o 556 units, less 10).
    PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (Bold) Tj ET BT /Helv 12 Tf 72.12 700 Td (Bold) Tj ET "
              "BT /Helv 12 Tf 72 650 Td (     ) Tj ET "
              "BT /Helv 12 Tf 72 600 Td [(W) 934 (W) (o) 546 (o)] TJ ET")
        .save(dir.file("in.pdf"));

    ASSERT_EQ(convertToText(dir.file("in.pdf"), dir.file("out.txt"), "All"), ResultConverted);
    EXPECT_EQ(readFile(dir.file("out.txt")), "\xFF\xFE" + utf16("Bold\r\nWo\r\n") + separator(1));
}

TEST(TextOutput, KeepsThePreviousFileWhenTheJobFails)
{
    TempDir dir;
    PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (New) Tj ET").save(dir.file("in.pdf"));
    {
        std::ofstream(dir.file("out.txt")) << "old";
    }
    EXPECT_EQ(convertToText(dir.file("in.pdf"), dir.file("out.txt"), "2"), ResultFailed);
    EXPECT_EQ(readFile(dir.file("out.txt")), "old");
}

// Pages that cannot be read are left out, but a file with no page would pass for the text of
// a document without any: such a job fails with the pages' reason and writes nothing.
TEST(TextOutput, AJobWhoseEveryPageFailedFailsAndWritesNoFile)
{
    TempDir dir;
    // Each page draws a picture wider than pictures may be: reading the page fails.
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources "
                             "<< /XObject << /Big 6 0 R >> >> /Contents 5 0 R >>";
    const std::string draw = "q 100 0 0 100 50 50 cm /Big Do Q";
    std::ofstream(dir.file("wide.pdf"), std::ios::binary) << pdfFile(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         page, page,
         "<< /Length " + std::to_string(draw.size()) + " >>\nstream\n" + draw + "\nendstream",
         "<< /Type /XObject /Subtype /Image /Width 100000 /Height 100000 /ColorSpace /DeviceRGB "
         "/BitsPerComponent 8 /Length 3 >>\nstream\nabc\nendstream"});
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier file" : "a new file");
        if (earlier) std::ofstream(dir.file("out.txt")) << "old";
        ConvEngine engine(QStringLiteral(VELDAR_PROGRAM_FOLDER), createOutputTarget);
        ConvFileInfo job;
        job.sourcePath = QString::fromStdString(dir.file("wide.pdf"));
        job.outputPath = QString::fromStdString(dir.file("out.txt"));
        job.format = "txt";
        const ConvResult result = engine.ConvertDocument(job, {});
        EXPECT_EQ(result.code, ResultFailed);
        EXPECT_NE(result.message.find("no page could be converted"), std::string::npos)
            << result.message;
        EXPECT_NE(result.message.find("image is too wide"), std::string::npos) << result.message;
        EXPECT_EQ(readFile(dir.file("out.txt")), earlier ? "old" : "");
        EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden),
                  (earlier ? QStringList{"out.txt", "wide.pdf"} : QStringList{"wide.pdf"}));
    }
}

TEST(TextOutput, CharactersBeyondSixteenBitsBecomeSurrogatePairs)
{
    std::vector<TextLine> lines(1);
    TextSpan span;
    span.text = u"\U0001F600";
    lines[0].spans.push_back(span);
    const QByteArray block = TextOutput::pageBlock(lines, 1);
    EXPECT_EQ(block.mid(2, 4), QByteArray("\x3D\xD8\x00\xDE", 4));
}

TEST(TextOutput, RecognisedWordsFollowThePagesTextEachOnALineOfItsOwn)
{
    TempDir dir;
    PdfBuilder pdf;
    const QImage picture = textPicture(QStringLiteral("Total 42"), 600, 200);
    const std::string name = pdf.image(600, 200, rgbBytes(picture));
    // The picture stands above the page's own text.
    pdf.page("q 300 0 0 100 72 650 cm /" + name + " Do Q BT /Helv 12 Tf 72 100 Td (Footer) Tj ET")
        .save(dir.file("in.pdf"));
    ConvOptions options;
    options.ocrEnabled = 1;
    ASSERT_EQ(convertToText(dir.file("in.pdf"), dir.file("out.txt"), "All", options),
              ResultConverted);
    EXPECT_EQ(readFile(dir.file("out.txt")),
              "\xFF\xFE" + utf16("Footer\r\nTotal\r\n42\r\n") + separator(1));
}

TEST(TextOutput, TakesTheInvisibleTextLayerAsText)
{
    TempDir dir;
    // What scanners and OCR programs write: the words drawn invisibly (render mode 3).
    PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (Seen) Tj ET BT /Helv 12 Tf 3 Tr 72 600 Td (Layer) Tj ET")
        .save(dir.file("in.pdf"));
    ASSERT_EQ(convertToText(dir.file("in.pdf"), dir.file("out.txt"), "All", {}), ResultConverted);
    EXPECT_EQ(readFile(dir.file("out.txt")),
              "\xFF\xFE" + utf16("Seen\r\nLayer\r\n") + separator(1));
}

} // namespace
