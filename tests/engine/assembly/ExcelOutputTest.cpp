// The Excel output of the engine: a sheet per page or all pages stacked in one sheet, tables
// as cells, numbers as numbers.

#include "engine/ConvEngine.h"
#include "targets/FormatRegistry.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace veldar::test {
namespace {

const Draw draw;

// By default the job takes every page ("All").
ConvFileInfo excelJob(const std::string& pdf, const std::string& xlsx, const char* pages = "All")
{
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(pdf);
    job.outputPath = QString::fromStdString(xlsx);
    job.format = "xlsx";
    job.pageSelection = pages;
    return job;
}

ConvOptions sheetOptions(bool perPage, bool keepFormat = false, bool onlyTables = false)
{
    ConvOptions options;
    options.excelSheetPerPage = perPage;
    // keepFormat is inverted, so the default drops formatting.
    options.excelWithoutFormatting = !keepFormat;
    options.excelOnlyTables = onlyTables;
    return options;
}

std::string pages(const TempDir& dir, const std::vector<std::string>& contents)
{
    // Every call saves to in.pdf in the same folder, so a second call overwrites the first file.
    PdfBuilder pdf;
    for (const std::string& content : contents)
        pdf.page(content);
    const std::string path = dir.file("in.pdf");
    pdf.save(path);
    return path;
}

// The row (1-based) of the cell whose shared string is `text`; 0 when there is none.
int rowOf(const std::string& xlsx, const std::string& text)
{
    const std::string strings = zipEntry(xlsx, "xl/sharedStrings.xml");
    const auto at = strings.find("<t>" + text + "</t>");
    if (at == std::string::npos) return 0;
    // Shared strings are addressed by position: a text in the third <si> item has index 2, which
    // is what the sheet's <v> holds for a cell with t="s".
    const int index = countOf(strings.substr(0, at), "<si>") - 1;
    const std::string sheet = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    // Only sheet1 is searched, and the first matching cell gives the row.
    const QRegularExpression cell(
        QStringLiteral("<c r=\"[A-Z]+(\\d+)\"[^>]*t=\"s\"><v>%1</v>").arg(index));
    const auto m = cell.match(QString::fromStdString(sheet));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Points from the top of row `from` to the top of row `to` (rows without a height are 15).
double pointsBetween(const std::string& sheet, int from, int to)
{
    // Rows are taken from the sheet's <row> elements; a row without ht, or one missing from the
    // sheet, counts as 15. For example, from 1 to 4 with only row 2 at ht="30" gives 15 + 30 + 15
    // = 60.
    std::map<int, double> heights;
    const QRegularExpression row(QStringLiteral("<row r=\"(\\d+)\"([^>]*)>"));
    const QRegularExpression height(QStringLiteral(" ht=\"([0-9.]+)\""));
    for (auto it = row.globalMatch(QString::fromStdString(sheet)); it.hasNext();) {
        const auto m = it.next();
        const auto h = height.match(m.captured(2));
        heights[m.captured(1).toInt()] = h.hasMatch() ? h.captured(1).toDouble() : 15;
    }
    double sum = 0;
    for (int r = from; r < to; ++r)
        sum += heights.count(r) ? heights[r] : 15;
    return sum;
}

TEST(ExcelOutput, ThreePagesInOneSheetAreStackedAPageApart)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    const std::string in = pages(
        dir, {draw.text(72, 80, "Alpha"), draw.text(72, 80, "Beta"), draw.text(72, 80, "Gamma")});
    const std::string xlsx = dir.file("out.xlsx");
    {
        const ConvResult converted =
            engine.ConvertDocument(excelJob(in, xlsx), sheetOptions(false));
        ASSERT_EQ(converted.code, ResultConverted) << converted.message;
    }
    // With pages stacked there is a single sheet, named "All Page".
    EXPECT_NE(zipEntry(xlsx, "xl/workbook.xml").find("<sheet name=\"All Page\" sheetId=\"1\""),
              std::string::npos);
    // zipEntry yields "" for an entry that is not in the package, so this checks that there is no
    // second sheet.
    EXPECT_EQ(zipEntry(xlsx, "xl/worksheets/sheet2.xml"), "");
    // The grid is built once, with the last page: one page picture.
    EXPECT_NE(zipEntry(xlsx, "xl/media/image1.jpeg"), "");
    EXPECT_EQ(zipEntry(xlsx, "xl/media/image2.jpeg"), "");

    const int alpha = rowOf(xlsx, "Alpha"), beta = rowOf(xlsx, "Beta"),
              gamma = rowOf(xlsx, "Gamma");
    ASSERT_GT(alpha, 0);
    ASSERT_GT(beta, alpha);
    ASSERT_GT(gamma, beta);
    // The grid covers the three pages; its rows part between the lines, so the middle line's
    // row reaches halfway to each neighbour: a page height when they are a page apart.
    const std::string sheet = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    // From the top of row 1 to the bottom of Gamma's row spans the three 792-point pages, within 1
    // point.
    EXPECT_NEAR(pointsBetween(sheet, 1, gamma + 1), 3 * 792, 1) << sheet;
    // Beta's row runs from halfway up to Alpha to halfway down to Gamma: half a page plus half a
    // page, 792 points.
    EXPECT_NEAR(pointsBetween(sheet, beta, beta + 1), 792, 1) << sheet;
}

// The shared-string item holding `text`, "" when there is none.
std::string itemOf(const std::string& xlsx, const std::string& text)
{
    const std::string strings = zipEntry(xlsx, "xl/sharedStrings.xml");
    const auto at = strings.find("<t>" + text + "</t>");
    if (at == std::string::npos) return {};
    // Searches back from the match to its item's start and stops before the item's closing tag, so
    // the run properties of that item alone are returned.
    const auto start = strings.rfind("<si>", at);
    return strings.substr(start, strings.find("</si>", at) - start);
}

TEST(ExcelOutput, APageReadUnderAnotherKeepsItsOwnUnderlines)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    // The second page draws a thin fill just under its text, which is read as an underline.
    const std::string in = pages(dir, {draw.text(72, 80, "Plain"), draw.text(72, 80, "Underlined") +
                                                                       draw.fill(72, 82, 50, 0.5)});
    const std::string xlsx = dir.file("out.xlsx");
    {
        const ConvResult converted =
            engine.ConvertDocument(excelJob(in, xlsx), sheetOptions(false));
        ASSERT_EQ(converted.code, ResultConverted) << converted.message;
    }
    // Stacking the second page under the first must neither lose its underline nor lend it to the
    // first page's text.
    EXPECT_NE(itemOf(xlsx, "Underlined").find("<u />"), std::string::npos)
        << itemOf(xlsx, "Underlined");
    EXPECT_EQ(itemOf(xlsx, "Plain").find("<u />"), std::string::npos) << itemOf(xlsx, "Plain");
}

TEST(ExcelOutput, SheetsOfAPageSelectionAreNamedAfterTheirPages)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    std::vector<std::string> contents;
    for (const char* word : {"one", "two", "three", "four", "five"})
        contents.push_back(draw.text(72, 80, word));
    const std::string xlsx = dir.file("out.xlsx");
    {
        const ConvResult converted =
            engine.ConvertDocument(excelJob(pages(dir, contents), xlsx, "3,5"), sheetOptions(true));
        ASSERT_EQ(converted.code, ResultConverted) << converted.message;
    }
    const std::string book = zipEntry(xlsx, "xl/workbook.xml");
    EXPECT_NE(book.find("<sheet name=\"Page 3\" sheetId=\"1\""), std::string::npos) << book;
    EXPECT_NE(book.find("<sheet name=\"Page 5\" sheetId=\"2\""), std::string::npos) << book;
    EXPECT_EQ(countOf(book, "<sheet "), 2);
    EXPECT_NE(zipEntry(xlsx, "xl/worksheets/sheet2.xml").find("<v>"), std::string::npos);
    EXPECT_NE(zipEntry(xlsx, "xl/sharedStrings.xml").find("<t>five</t>"), std::string::npos);
}

// A ruled 2 × 2 table with a number, and a line of text under it.
std::string tablePage()
{
    // The words sit between the grid's coordinates, one in each cell, and the last line lies well
    // below the grid.
    return draw.grid({72, 200, 330}, {100, 130, 160}, false) + draw.text(80, 120, "Item") +
           draw.text(210, 120, "Price") + draw.text(80, 150, "Tea") +
           draw.text(210, 150, "1,234.50") + draw.text(72, 300, "Notes below the table");
}

TEST(ExcelOutput, RuledTablesKeepTheirCellsBordersAndNumbers)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    const std::string xlsx = dir.file("out.xlsx");
    {
        const ConvResult converted = engine.ConvertDocument(
            excelJob(pages(dir, {tablePage()}), xlsx), sheetOptions(true, true));
        ASSERT_EQ(converted.code, ResultConverted) << converted.message;
    }
    const std::string sheet = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    // "1,234.50" is stored as the number 1234.5: the thousands separator and the trailing zero are
    // gone.
    EXPECT_NE(sheet.find("<v>1234.5</v>"), std::string::npos) << sheet;
    EXPECT_EQ(rowOf(xlsx, "Item"), rowOf(xlsx, "Price"));
    // Cells of one table row share a sheet row, and the next table row follows directly.
    EXPECT_EQ(rowOf(xlsx, "Tea"), rowOf(xlsx, "Item") + 1);
    EXPECT_NE(zipEntry(xlsx, "xl/styles.xml").find("<left style=\"thin\">"), std::string::npos);
}

TEST(ExcelOutput, OnlyTablesLeavesTheTextOutsideThem)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    const std::string in = pages(dir, {tablePage(), tablePage()});
    const std::string all = dir.file("all.xlsx"), tables = dir.file("tables.xlsx");
    // Both runs stack the two identical pages into one sheet.
    ASSERT_EQ(engine.ConvertDocument(excelJob(in, all), sheetOptions(false)).code, ResultConverted);
    {
        const ConvResult converted =
            engine.ConvertDocument(excelJob(in, tables), sheetOptions(false, false, true));
        ASSERT_EQ(converted.code, ResultConverted) << converted.message;
    }
    EXPECT_NE(zipEntry(all, "xl/sharedStrings.xml").find("Notes below"), std::string::npos);
    const std::string kept = zipEntry(tables, "xl/sharedStrings.xml");
    EXPECT_EQ(kept.find("Notes below"), std::string::npos) << kept;
    // The two pages' "Tea" cells share one shared-string item, while the two number cells are
    // written separately, so the count is 2.
    EXPECT_EQ(countOf(kept, "<t>Tea</t>"), 1);
    EXPECT_EQ(countOf(zipEntry(tables, "xl/worksheets/sheet1.xml"), "<v>1234.5</v>"), 2);
}

// Text that reads up the page, as a landscape table printed turned on a portrait page.
std::string turned(float x, float y, const char* text)
{
    // The text matrix 0 1 -1 0 turns the text a quarter turn counter-clockwise, so it reads up the
    // page from (x, y).
    return "0 g BT /Helv 12 Tf 0 1 -1 0 " + std::to_string(x) + " " + std::to_string(y) +
           " Tm (" + text + ") Tj ET\n";
}

TEST(ExcelOutput, ATurnedTableIsReadUpright)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    // Rows follow one another to the right; a row's cells run up the page.
    const std::string page = turned(100, 100, "Item") + turned(100, 300, "Price") +
                             turned(130, 100, "Tea") + turned(130, 300, "1,234.50") +
                             turned(160, 100, "Coffee") + turned(160, 300, "7");
    const std::string xlsx = dir.file("out.xlsx");
    {
        const ConvResult converted =
            engine.ConvertDocument(excelJob(pages(dir, {page}), xlsx), sheetOptions(true));
        ASSERT_EQ(converted.code, ResultConverted) << converted.message;
    }
    ASSERT_GT(rowOf(xlsx, "Item"), 0);
    EXPECT_EQ(rowOf(xlsx, "Price"), rowOf(xlsx, "Item"));
    EXPECT_EQ(rowOf(xlsx, "Tea"), rowOf(xlsx, "Item") + 1);
    EXPECT_EQ(rowOf(xlsx, "Coffee"), rowOf(xlsx, "Tea") + 1);
    EXPECT_NE(zipEntry(xlsx, "xl/worksheets/sheet1.xml").find("<v>1234.5</v>"), std::string::npos);
}

} // namespace
} // namespace veldar::test
