// The PowerPoint output of the engine: one slide per selected page, sized to the largest page.

#include "engine/ConvEngine.h"
#include "targets/OutputTargetFactory.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/office/PackageCheck.h"
#include "tests/support/PdfBuilder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace veldar::test {
namespace {

const Draw draw;
const Draw landscape{612};

TEST(PowerPointOutput, WritesASlidePerSelectedPage)
{
    TempDir dir;
    PdfBuilder pdf;
    const std::string image = pdf.image(20, 10, 200, 60, 60);
    pdf.page(draw.text(72, 80, "First page") + "q 200 0 0 100 72 300 cm /" + image + " Do Q\n")
        .page(landscape.text(72, 80, "Landscape page"), 792, 612);
    const std::string source = dir.file("two.pdf");
    pdf.save(source);

    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(source);
    job.outputPath = QString::fromStdString(dir.file("out.pptx"));
    job.mode = ModePowerPoint;
    ASSERT_EQ(engine.ConvertDocument(job, {}), ResultConverted) << engine.lastError();

    const std::string pptx = dir.file("out.pptx");
    for (const std::string& problem : packageProblems(pptx))
        ADD_FAILURE() << problem;
    // 792 points = 11 inches = 10058400 EMU, in both directions.
    EXPECT_NE(zipEntry(pptx, "ppt/presentation.xml").find("cx=\"10058400\" cy=\"10058400\""),
              std::string::npos);
    const std::string first = zipEntry(pptx, "ppt/slides/slide1.xml");
    EXPECT_NE(drawingText(first).find("First page"), std::string::npos);
    EXPECT_NE(first.find("<p:bg><p:bgPr><a:blipFill>"), std::string::npos);
    EXPECT_EQ(countOf(first, "<p:pic>"), 1);
    EXPECT_NE(drawingText(zipEntry(pptx, "ppt/slides/slide2.xml")).find("Landscape page"),
              std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pptx + ".qbk")));
}

} // namespace
} // namespace veldar::test
