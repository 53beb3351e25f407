/*
 * Defines the sample workbooks that the writer tests and the interop tests share, and builds one
 * of them through COOXConverter. Each sample pairs a name, a page count and a sheet mode with a
 * builder that feeds measured tables and a generated page picture to AddSheetPage. writeXlsxSample
 * begins the workbook, runs the builder, then saves; xlsxSample finds a sample by name.
 */
#include "tests/office/XlsxSamples.h"

#include "office/COOXConverter.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PictureFile.h"

#include <gtest/gtest.h>

namespace veldar::test {

namespace {

// A page picture of a Letter page at 300 dpi, small enough to keep the tests quick.
EncodedPicture pagePicture(const std::string& staging, int page)
{
    // 255 by 330 pixels is a tenth of a Letter page at 300 dpi (2550 by 3300).
    const std::string path = staging + "/page" + std::to_string(page) + ".jpg";
    // The box moves down 20 pixels a page, so each page's picture differs: page 2 spans rows 40 to
    // 70.
    writeBoxJpeg(path, 255, 330, 0xFFFFFF, {20, 20 * page, 200, 20 * page + 30}, 0x203040);
    return test::takePictureFile(path);
}

void addPage(COOXConverter& conv, const std::string& staging, int position, int page,
             const TableFixture& table)
{
    // `position` is the place in the page list, `page` the PDF page number; EXPECT lets the rest
    // of the build go on after a failure.
    EXPECT_TRUE(conv.AddSheetPage(position, page, table.input(), pagePicture(staging, page), 300));
}

void prices(COOXConverter& conv, const std::string& staging)
{
    // addCell takes column, row, column span and row span, so (0, 0, 4, 1) becomes the merged
    // range A1:D1 and (0, 1, 1, 2) becomes A2:A3.
    TableFixture t({500, 400, 400, 400}, {90, 80, 80, 80});
    t.addCell(0, 0, 4, 1, u"Products", true, 0xFFD9E2F3);
    t.addCell(0, 1, 1, 2, u"Fruit");
    t.addCell(1, 1, 1, 1, u"Apple");
    // The writer tests expect this spelling to become the number 1234.5 with format #,##0.00, "12
    // %" to become 0.12 and "(1,200)" to become -1200.
    t.addCell(2, 1, 1, 1, u"1,234.50");
    t.addCell(3, 1, 1, 1, u"12 %");
    t.addCell(1, 2, 1, 1, u"Pear");
    t.addCell(2, 2, 1, 1, u"(1,200)");
    // The leading zero keeps "007" a string.
    t.addCell(3, 2, 1, 1, u"007", true, 0xFFFFF2CC);
    t.addCell(0, 3, 1, 1, u"-7");
    t.addCell(1, 3, 3, 1, u"Rye loaf, 500 g");
    addPage(conv, staging, 1, 1, t);
}

TableFixture smallTable(const std::u16string& label)
{
    TableFixture t({300, 300}, {80, 80});
    t.addCell(0, 0, 2, 1, label);
    t.addCell(0, 1, 1, 1, u"42");
    t.addCell(1, 1, 1, 1, u"text");
    return t;
}

void threePages(COOXConverter& conv, const std::string& staging)
{
    for (int page = 1; page <= 3; ++page)
        addPage(conv, staging, page, page,
                smallTable(u"Page table " + std::u16string(1, u'0' + page)));
}

// The engine hands the stacked pages over once, with the last page.
void allPages(COOXConverter& conv, const std::string& staging)
{
    // With one sheet for all pages, this single call carries the whole workbook, named "All Page".
    addPage(conv, staging, 3, 3, smallTable(u"All pages"));
}

// 225 pixels at 300 dpi are the default column width.
void plain(COOXConverter& conv, const std::string& staging)
{
    // Three columns of the default width produce no cols element; the empty cell at column 1, row
    // 2 must not appear as B3.
    TableFixture t({225, 225, 225}, {60, 60, 60});
    t.addCell(0, 0, 3, 2, u"Merged", false);
    t.addCell(0, 2, 1, 1, u"Left", false);
    t.addCell(1, 2, 1, 1, u"", false);
    t.addCell(2, 2, 1, 1, u"3.5", false);
    addPage(conv, staging, 1, 1, t);
}

} // namespace

const std::vector<XlsxSample>& xlsxSamples()
{
    // "allpage" is the only sample that puts every page into one sheet.
    static const std::vector<XlsxSample> all{
        {"prices", 1, true, prices},
        {"pages", 3, true, threePages},
        {"allpage", 3, false, allPages},
        {"plain", 1, true, plain},
    };
    return all;
}

const XlsxSample& xlsxSample(const std::string& name)
{
    for (const XlsxSample& s : xlsxSamples())
        if (name == s.name) return s;
    // An unknown name throws, carrying the name.
    throw std::invalid_argument(name);
}

bool writeXlsxSample(const XlsxSample& sample, const std::string& staging, const std::string& path)
{
    COOXConverter conv;
    // The last argument is 1 for a sheet per page and 0 for one sheet; a negative result skips the
    // build.
    if (conv.BeginDocument(TargetExcel, sample.pages, QString::fromStdString(path),
                           sample.oneSheetPerPage ? 1 : 0) < 0)
        return false;
    sample.build(conv, staging);
    // Failed AddSheetPage calls surface only as test failures, not in this result.
    return conv.SaveDocument(TargetExcel, QString::fromStdString(path));
}

} // namespace veldar::test
