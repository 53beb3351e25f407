// The workbooks the Excel writer produces must open in the readers people use: openpyxl
// reads every sample's cells, types, number formats and merged ranges; LibreOffice Calc
// converts them to PDF, where MuPDF reads the text back as the sheets show it.
//
// Set VELDAR_INTEROP_KEEP to a folder to keep the .xlsx and .pdf files for a look.

#include "office/COOXConverter.h"
#include "tests/office/InteropSuite.h"
#include "tests/office/ReaderTools.h"
#include "tests/office/XlsxSamples.h"
#include "tests/support/PdfBuilder.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

namespace veldar {
namespace {

struct Expected
{
    std::vector<const char*> openpyxl; ///< lines openpyxl prints
    std::vector<const char*> pdf;      ///< text the converted PDF shows
};

const std::map<std::string, Expected>& expectations()
{
    static const std::map<std::string, Expected> all{
        {"prices",
         {{"sheet Page 1", "merged ['A1:D1', 'A2:A3', 'B4:D4']", "C2 float #,##0.00 1234.5",
           "D2 float 0 % 0.12", "C3 int #,##0;(#,##0) -1200", "D3 str General 007", "A4 int 0 -7",
           "B4 str General Rye loaf, 500 g"},
          {"Products", "1,234.50", "12 %", "(1,200)", "007", "Rye loaf"}}},
        {"pages",
         {{"sheet Page 1", "sheet Page 2", "sheet Page 3", "A2 int 0 42"}, {"Page table 3"}}},
        {"allpage", {{"sheet All Page", "A1 str General All pages"}, {"All pages", "42"}}},
        {"plain", {{"merged ['A1:C2']", "C3 float 0.0 3.5"}, {"Merged", "Left", "3.5"}}},
    };
    return all;
}

class ExcelInterop : public test::InteropSuite<ExcelInterop>
{
protected:
    static void SetUpTestSuite()
    {
        openFolder();
        for (const test::XlsxSample& s : test::xlsxSamples())
            saved[s.name] =
                test::writeXlsxSample(s, folder->path(), output(s.name, ".xlsx").toStdString());
    }
    static QString xlsx(const test::XlsxSample& s) { return output(s.name, ".xlsx"); }
};

TEST_F(ExcelInterop, OpenpyxlReadsEverySample)
{
    if (!test::havePythonModule("openpyxl")) GTEST_SKIP() << "openpyxl is not installed";
    for (const test::XlsxSample& s : test::xlsxSamples()) {
        ASSERT_TRUE(saved[s.name]) << s.name;
        const test::ToolResult r = test::readWithOpenpyxl(xlsx(s));
        EXPECT_EQ(r.exitCode, 0) << s.name << "\n" << r.output.toStdString();
        for (const char* line : expectations().at(s.name).openpyxl)
            EXPECT_TRUE(r.output.split('\n').contains(QString::fromUtf8(line)))
                << s.name << ": " << line << "\n"
                << r.output.toStdString();
    }
}

TEST_F(ExcelInterop, LibreOfficeCalcConvertsEverySampleToPdf)
{
    if (test::libreOffice().isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    QStringList files;
    for (const test::XlsxSample& s : test::xlsxSamples())
        files << xlsx(s);
    const test::ToolResult r = test::convertToPdf(files, folder->path());
    ASSERT_TRUE(r.ran) << "LibreOffice did not finish";
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();

    const bool haveMutool = !QStandardPaths::findExecutable("mutool").isEmpty();
    for (const test::XlsxSample& s : test::xlsxSamples()) {
        const std::string pdf = folder->file(std::string(s.name) + ".pdf");
        ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf))) << s.name << r.output.toStdString();
        if (!haveMutool) continue;
        const QString text = test::pdfText(pdf);
        for (const char* shown : expectations().at(s.name).pdf)
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << s.name << ": " << shown << "\n"
                                                                 << text.toStdString();
    }
}

} // namespace
} // namespace veldar
