/*
 * Checks the Excel writer at package level. WorkbookTest saves the shared samples and checks part
 * order, text expected or forbidden in parts, and how number texts are stored; the free tests
 * cover reference and width helpers, a cancelled save and sheet naming from a page selection. Each
 * test points ScratchFolder at its own temporary folder before writing, so leftover staging files
 * can be detected.
 */
#include "common/ScratchFolder.h"
#include "layoutmodel/COOXMonitor.h"
#include "office/COOXConverter.h"
#include "office/xlsx/CXlsxWorkbook.h"
#include "office/xlsx/XlsxSheetWriter.h"
#include "office/xlsx/XlsxValues.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/office/XlsxSamples.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/PictureFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace veldar {
namespace {

using test::countOf;

/// Workbooks written from the shared samples; the package staging folder is checked to end
/// up empty after every save.
class WorkbookTest : public testing::Test
{
protected:
    // Redirected before any write, so the converter's scratch files land in `staging`, which write
    // then requires to be empty.
    void SetUp() override { ScratchFolder::redirect(QString::fromStdString(staging.path())); }

    std::string write(const std::string& name)
    {
        const std::string path = out.file(name + ".xlsx");
        // Page pictures go to a separate folder so they do not count against the empty-staging
        // check.
        EXPECT_TRUE(test::writeXlsxSample(test::xlsxSample(name), pictures.path(), path));
        test::expectWellFormedParts(path);
        EXPECT_TRUE(QDir(QString::fromStdString(staging.path())).isEmpty());
        return path;
    }
    std::string part(const std::string& sample, const std::string& name)
    {
        // Reads from the file that write saved earlier, so each sample must be written first.
        return test::zipEntry(out.file(sample + ".xlsx"), name);
    }

    test::TempDir staging, pictures, out;
};

TEST_F(WorkbookTest, PartsComeInTheirOrder)
{
    // Sheets come before their relations, each sheet's relations sit just before its picture, and
    // the content types come last.
    const std::vector<std::string> expected{
        "_rels/.rels",
        "docProps/app.xml",
        "docProps/core.xml",
        "xl/workbook.xml",
        "xl/_rels/workbook.xml.rels",
        "xl/styles.xml",
        "xl/sharedStrings.xml",
        "xl/worksheets/sheet1.xml",
        "xl/worksheets/sheet2.xml",
        "xl/worksheets/sheet3.xml",
        "xl/worksheets/_rels/sheet1.xml.rels",
        "xl/media/image1.jpeg",
        "xl/worksheets/_rels/sheet2.xml.rels",
        "xl/media/image2.jpeg",
        "xl/worksheets/_rels/sheet3.xml.rels",
        "xl/media/image3.jpeg",
        "[Content_Types].xml",
    };
    EXPECT_EQ(test::zipNames(write("pages")), expected);
    const std::string rels = part("pages", "_rels/.rels");
    // The root relationships list rId3 before rId1.
    EXPECT_LT(rels.find("Id=\"rId3\""), rels.find("Id=\"rId1\""));
}

// `present` false means `text` must be absent from the part.
struct PartCase
{
    const char* sample;
    const char* part;
    const char* text;
    bool present;
};

TEST_F(WorkbookTest, PartsHoldWhatReadersLookFor)
{
    const char* sheet1 = "xl/worksheets/sheet1.xml";
    // With three sheets taking rId1 to rId3, the shared strings relation is rId5.
    const PartCase cases[] = {
        // One sheet for all pages, or one per page named after it.
        {"allpage", "xl/workbook.xml", "<sheet name=\"All Page\" sheetId=\"1\" r:id=\"rId1\" />",
         true},
        {"allpage", "xl/workbook.xml", "sheetId=\"2\"", false},
        {"pages", "xl/workbook.xml", "<sheet name=\"Page 3\" sheetId=\"3\" r:id=\"rId3\" />", true},
        {"pages", "docProps/app.xml", "<vt:i4>3</vt:i4>", true},
        {"pages", "docProps/app.xml", "<vt:lpstr>Page 2</vt:lpstr>", true},
        {"pages", "xl/_rels/workbook.xml.rels",
         "Id=\"rId5\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "sharedStrings\"",
         true},
        {"pages", "[Content_Types].xml", "PartName=\"/xl/worksheets/sheet3.xml\"", true},
        {"pages", "xl/worksheets/sheet2.xml", "tabSelected", false},
        {"pages", sheet1, "<sheetView tabSelected=\"1\" workbookViewId=\"0\">", true},
        // Merged ranges, cells that hold nothing, margins, widths.
        {"plain", sheet1, "<mergeCells count=\"1\"><mergeCell ref=\"A1:C2\" /></mergeCells>", true},
        {"plain", sheet1, "r=\"B3\"", false},
        {"plain", sheet1, "<cols>", false},
        {"plain", sheet1, "<sheetFormatPr defaultColWidth=\"0\" defaultRowHeight=\"15.000000\" />",
         true},
        {"prices", sheet1,
         "<pageMargins left=\"0\" right=\"0\" top=\"0\" bottom=\"0\" header=\"0\" footer=\"0\" />",
         true},
        {"prices", sheet1, "<col min=\"1\" max=\"1\" width=\"", true},
        {"prices", sheet1, "defaultColWidth", false},
        {"prices", sheet1, "<row r=\"1\" spans=\"1:4\" ht=\"21.600000\" customHeight=\"1\">", true},
        // The page picture behind the cells.
        {"prices", sheet1, "<picture r:id=\"rId1\" />", true},
        {"prices", "xl/worksheets/_rels/sheet1.xml.rels", "Target=\"../media/image1.jpeg\"", true},
        {"prices", "[Content_Types].xml",
         "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\" />", true},
        // Styles: fills and edges as measured, fonts with their sizes.
        {"prices", "xl/styles.xml", "<fgColor rgb=\"FFD9E2F3\" />", true},
        {"prices", "xl/styles.xml", "<left style=\"thin\"><color rgb=\"FF000000\" /></left>", true},
        {"prices", "xl/styles.xml",
         "<sz val=\"12.000000\" /><name val=\"Arial\" /><color rgb=\"FF000000\" />", true},
        {"prices", "xl/sharedStrings.xml",
         "<r><rPr><sz val=\"12.000000\" /><color rgb=\"FF000000\" /><rFont val=\"Arial\" "
         "/></rPr><t>Products</t></r>",
         true},
    };
    // All four samples are saved first, because part reads the saved files.
    for (const char* sample : {"allpage", "pages", "plain", "prices"})
        write(sample);
    // Compares whether the text was found with whether it should be there.
    for (const PartCase& c : cases)
        EXPECT_EQ(part(c.sample, c.part).find(c.text) != std::string::npos, c.present)
            << c.sample << " " << c.part << ": " << c.text;
}

TEST_F(WorkbookTest, PlainNumbersBecomeNumbersThatShowTheSameText)
{
    write("prices");
    const std::string sheet = part("prices", "xl/worksheets/sheet1.xml");
    const std::string styles = part("prices", "xl/styles.xml");
    const std::string strings = part("prices", "xl/sharedStrings.xml");
    // C2, D2, C3 and A4 each store their value once: 1234.5, 0.12, -1200 and -7.
    for (const char* value : {"<v>1234.5</v>", "<v>0.12</v>", "<v>-1200</v>", "<v>-7</v>"})
        EXPECT_EQ(countOf(sheet, value), 1) << value;
    for (const char* code : {"formatCode=\"#,##0.00\"", "formatCode=\"0 %\"",
                             "formatCode=\"#,##0;(#,##0)\"", "formatCode=\"0\""})
        EXPECT_EQ(countOf(styles, code), 1) << code;
    EXPECT_EQ(countOf(strings, "<t>007</t>"), 1);
    // A text converted to a number leaves no shared string behind.
    EXPECT_EQ(countOf(strings, "1,234.50"), 0);
    // Only the cells with text are strings: Products, Fruit, Apple, Pear, 007, Rye loaf.
    EXPECT_EQ(countOf(sheet, "t=\"s\""), 6);
    EXPECT_EQ(countOf(strings, "<si>"), 6);
}

TEST(XlsxValues, CellReferencesAndColumnWidths)
{
    // Letters count in bijective base 26: index 25 is Z, 26 is AA, 701 is ZZ and 702 is AAA; the
    // last case is the format's last row and column.
    EXPECT_EQ(xlsxCellReference(0, 0), "A1");
    EXPECT_EQ(xlsxCellReference(0, 25), "Z1");
    EXPECT_EQ(xlsxCellReference(9, 26), "AA10");
    EXPECT_EQ(xlsxCellReference(0, 701), "ZZ1");
    EXPECT_EQ(xlsxCellReference(0, 702), "AAA1");
    EXPECT_EQ(xlsxCellReference(1048575, 16383), "XFD1048576");
    // Six decimals, and an FF alpha byte prefixed to an RGB color.
    EXPECT_EQ(xlsxFixed(10), "10.000000");
    EXPECT_EQ(xlsxOpaqueColor(0x1F3864), "FF1F3864");
    // A column an inch wide (96 screen pixels) is 14 characters of the default font.
    EXPECT_EQ(XlsxSheetWriter::columnWidth(1440), 14);
    EXPECT_EQ(XlsxSheetWriter::columnWidth(1080), 11);
}

// Reports cancellation at every query, so the save stops at its first check.
class Cancelling : public COOXMonitor
{
public:
    bool cancelled() const override { return true; }
};

TEST(Workbook, ACancelledSaveLeavesNoFile)
{
    test::TempDir staging, out;
    ScratchFolder::redirect(QString::fromStdString(staging.path()));
    const std::string path = out.file("cancelled.xlsx");
    CXlsxWorkbook book(QString::fromStdString(path), 2);
    Cancelling monitor;
    book.SetMonitor(&monitor);
    book.sheet(0)->SetGridSize(2, 2);
    // Any result but 1 counts as failure; neither the output file nor scratch files may remain.
    EXPECT_NE(book.Save(), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_TRUE(QDir(QString::fromStdString(staging.path())).isEmpty());
}

TEST(Workbook, SheetsOfAPageSelectionTakeTheirPositionAndThePageNumber)
{
    test::TempDir staging;
    ScratchFolder::redirect(QString::fromStdString(staging.path()));
    COOXConverter conv;
    // Two pages, a sheet each.
    ASSERT_EQ(conv.BeginDocument(TargetExcel, 2, QString::fromStdString(staging.file("x.xlsx")), 1),
              0);
    test::TableFixture table({300}, {80});
    table.addCell(0, 0, 1, 1, u"x");
    const auto picture = [&](int n) {
        const std::string path = staging.file("p" + std::to_string(n) + ".jpg");
        test::writeTestJpeg(path, 40, 50);
        return test::takePictureFile(path);
    };
    // Pages 3 and 5 of the PDF are positions 1 and 2 of the page list.
    EXPECT_TRUE(conv.AddSheetPage(1, 3, table.input(), picture(3), 300));
    EXPECT_TRUE(conv.AddSheetPage(2, 5, table.input(), picture(5), 300));
    // Position 3 is past the two pages begun and is rejected.
    EXPECT_FALSE(conv.AddSheetPage(3, 7, table.input(), picture(7), 300));
    // A picture file that does not exist is rejected even at a valid position.
    EXPECT_FALSE(conv.AddSheetPage(1, 3, table.input(), test::pictureFile(staging.file("none.jpg")),
                                   300));
    ASSERT_NE(conv.workbook(), nullptr);
    EXPECT_EQ(conv.workbook()->sheets[0].name, QStringLiteral("Page 3"));
    EXPECT_EQ(conv.workbook()->sheets[1].name, QStringLiteral("Page 5"));
    // The rejected calls leave the second sheet's picture index at 1.
    EXPECT_EQ(conv.workbook()->sheets[1].picture, 1);
}

} // namespace
} // namespace veldar
