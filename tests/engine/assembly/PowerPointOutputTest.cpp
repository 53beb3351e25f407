// The PowerPoint output of the engine: one slide per selected page, sized to the largest page.

#include "engine/ConvEngine.h"
#include "targets/FormatRegistry.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/office/PackageCheck.h"
#include "tests/support/PdfBuilder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace veldar::test {
namespace {

// Built with 612, the same height given to the landscape page below, so text placed with it lands
// on that page.
const Draw draw;
const Draw landscape{612};

TEST(PowerPointOutput, WritesASlidePerSelectedPage)
{
    TempDir dir;
    PdfBuilder pdf;
    // The returned name is the resource that the content stream below draws with the Do operator.
    const std::string image = pdf.image(20, 10, 200, 60, 60);
    // The cm matrix scales the unit image to 200 × 100 points with its lower left corner at (72,
    // 300).
    pdf.page(draw.text(72, 80, "First page") + "q 200 0 0 100 72 300 cm /" + image + " Do Q\n")
        .page(landscape.text(72, 80, "Landscape page"), 792, 612);
    const std::string source = dir.file("two.pdf");
    pdf.save(source);

    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(source);
    job.outputPath = QString::fromStdString(dir.file("out.pptx"));
    job.format = "pptx";
    {
        const ConvResult converted = engine.ConvertDocument(job, {});
        ASSERT_EQ(converted.code, ResultConverted) << converted.message;
    }

    const std::string pptx = dir.file("out.pptx");
    // Each problem is reported without stopping the test, so all of them are listed at once.
    for (const std::string& problem : packageProblems(pptx))
        ADD_FAILURE() << problem;
    // 792 points = 11 inches = 10058400 EMU, in both directions.
    EXPECT_NE(zipEntry(pptx, "ppt/presentation.xml").find("cx=\"10058400\" cy=\"10058400\""),
              std::string::npos);
    const std::string first = zipEntry(pptx, "ppt/slides/slide1.xml");
    EXPECT_NE(drawingText(first).find("First page"), std::string::npos);
    // The first page's picture becomes the slide's background fill.
    EXPECT_NE(first.find("<p:bg><p:bgPr><a:blipFill>"), std::string::npos);
    // The background sits inside p:bg, so the one p:pic is the image drawn on the page.
    EXPECT_EQ(countOf(first, "<p:pic>"), 1);
    EXPECT_NE(drawingText(zipEntry(pptx, "ppt/slides/slide2.xml")).find("Landscape page"),
              std::string::npos);
    // A successful save leaves no ".qbk" file next to the output.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pptx + ".qbk")));
}

TEST(PowerPointOutput, VerticalWritingBecomesColumnsOfTextOnSlidesOnly)
{
    // Two columns of vertical writing, 12 pt: slides hold each as a text box one character
    // wide whose text wraps down it; a Word page keeps them in its picture.
    const std::string font = dejaVuSans();
    if (font.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    TempDir dir;
    PdfBuilder pdf;
    pdf.cidFont("V", font, true)
        .page("BT /V 12 Tf 300 700 Td " + glyphHex(font, U"ABCD") + " Tj ET " +
              "BT /V 12 Tf 280 700 Td " + glyphHex(font, U"EFGH") + " Tj ET");
    const std::string source = dir.file("columns.pdf");
    pdf.save(source);
    // The same PDF is converted once per format, each time with a fresh engine.
    for (const auto& [format, name] :
         {std::pair{FormatKey("pptx"), "out.pptx"}, std::pair{FormatKey("docx"), "out.docx"}}) {
        ConvEngine engine(QStringLiteral("."), createOutputTarget);
        ConvFileInfo job;
        job.sourcePath = QString::fromStdString(source);
        job.outputPath = QString::fromStdString(dir.file(name));
        job.format = format;
        {
            const ConvResult converted = engine.ConvertDocument(job, {});
            ASSERT_EQ(converted.code, ResultConverted) << converted.message;
        }
        if (format == "docx") {
            const std::string body = zipEntry(dir.file(name), "word/document.xml");
            // In a Word page the columns stay in the picture, so their letters are not in the body
            // text.
            EXPECT_EQ(body.find("ABCD"), std::string::npos);
            continue;
        }
        const std::string slide = zipEntry(dir.file(name), "ppt/slides/slide1.xml");
        EXPECT_NE(slide.find("<a:t>ABCD</a:t>"), std::string::npos);
        EXPECT_NE(slide.find("<a:t>EFGH</a:t>"), std::string::npos);
        // One wrapping text box per column.
        EXPECT_EQ(countOf(slide, "wrap=\"square\""), 2);
        // 12 pt and 0.2 em on each side: 14.4 pt (182880 EMU) and the glyph's own width.
        const size_t box = slide.find("<a:ext cx=\"", slide.find("TextBox 2"));
        ASSERT_NE(box, std::string::npos);
        const long width = std::stol(slide.substr(box + 11));
        // 12 × 12700 = 152400 EMU (12 pt) and 24 × 12700 = 304800 EMU (24 pt): with 14.4 pt of
        // padding, the glyph's own width must stay under 9.6 pt.
        EXPECT_GT(width, 12 * 12700);
        EXPECT_LT(width, 24 * 12700);
    }
}

} // namespace
} // namespace veldar::test
