// PDFs converted to Word documents and presentations by the whole engine open in the readers
// people use: python-docx reads the documents, every presentation is a sound package, and
// LibreOffice turns both into PDFs of as many pages, showing the text. Set
// VELDAR_INTEROP_KEEP to a folder to keep them for a look.

#include "engine/ConvEngine.h"
#include "targets/FormatRegistry.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/office/PackageCheck.h"
#include "tests/office/ReaderTools.h"
#include "tests/support/PdfBuilder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace veldar::test {
namespace {

const Draw draw;

// pages is the page count LibreOffice must produce from the converted file. word may be null,
// which skips the text check.
struct Source
{
    const char* name;
    std::string pdf; ///< empty: built by the test
    int pages;
    const char* word; ///< a word the converted PDF must show
};

// Text, a shape with text, a picture under its caption, a ruled table with a shaded cell.
std::string builtPdf(const std::string& folder)
{
    PdfBuilder pdf;
    const std::string image = pdf.image(30, 20, 220, 140, 40);
    // The B operator fills and strokes the closed four-corner path, giving a shape with "Shape"
    // written over it. The grid over the shaded fill makes the table with one shaded cell.
    std::string content = draw.text(72, 72, "Built test page", 16) +
                          "0.8 0.9 1 rg 0 0 0 RG 350 690 m 450 640 l 550 690 l 450 740 l h B\n" +
                          draw.text(415, 105, "Shape", 12) + "q 200 0 0 100 72 300 cm /" + image +
                          " Do Q\n" + draw.text(80, 480, "Caption across the picture") +
                          draw.fill(150, 550, 150, 50, "0.85 0.85 0.85") +
                          draw.grid({150, 300, 450}, {550, 600, 650}, false);
    for (float y : {580, 630})
        for (float x : {160, 310})
            content += draw.text(x, y, "cell");
    pdf.page(content).page(draw.text(72, 72, "Second built page"));
    const std::string path = folder + "/built.pdf";
    pdf.save(path);
    return path;
}

const std::vector<Source>& sources()
{
    // A static list, built on first use; the corpus files it names may not be present.
    static const std::vector<Source> all{
        {"built", "", 2, "Caption"},
        {"google-doc", corpusPath("layout/pysamples__google-doc-document.pdf"), 1, "Population"},
        {"two-columns", corpusPath("layout/pdf2docx__demo.pdf"), 6, "Extraction"},
        {"transparency", corpusPath("images/pdf2docx__demo-image-transparent.pdf"), 1, nullptr},
        {"shaded-table", corpusPath("tables/pdf2docx__demo-table-shading.pdf"), 1, "Suicides"},
    };
    return all;
}

// Arrays with linkage, so their addresses can be template arguments and their text can serve as
// the file suffix.
constexpr char kDocx[] = "docx";
constexpr char kPptx[] = "pptx";

/// Every source converted by the engine into `Format` (whose key is its suffix), once for the
/// whole suite.
template <const char* Format> class DocumentsOfPdfs : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new TempDir;
        ConvEngine engine(QStringLiteral("."), createOutputTarget);
        for (const Source& s : sources()) {
            const std::string pdf = s.pdf.empty() ? builtPdf(folder->path()) : s.pdf;
            // A missing corpus file is skipped and gets no entry in results, so every later check
            // passes over it. The built PDF is always written first.
            if (!QFileInfo::exists(QString::fromStdString(pdf))) continue;
            ConvFileInfo job;
            job.sourcePath = QString::fromStdString(pdf);
            job.outputPath = output(s);
            job.format = Format;
            // The code is stored even when conversion fails, so converted() means "attempted", and
            // expectEveryPdfConverts reports the failures.
            results[s.name] = engine.ConvertDocument(job, {}).code;
        }
    }
    static void TearDownTestSuite()
    {
        // The files are kept before the folder is deleted, so the look covers this suite's
        // outputs.
        keepForALook(folder->path());
        delete folder;
        folder = nullptr;
    }
    static QString output(const Source& s)
    {
        // The name plus the format's suffix, such as "built.docx".
        return QString::fromStdString(folder->file(std::string(s.name) + "." + Format));
    }
    static bool converted(const Source& s) { return results.count(s.name) != 0; }

    static void expectEveryPdfConverts()
    {
        for (const Source& s : sources())
            if (converted(s)) {
                EXPECT_EQ(results[s.name], ResultConverted) << s.name;
            }
    }

    static void expectLibreOfficeShowsTheirPagesAndText()
    {
        // Skipping inside this helper ends only the helper; each caller calls it last, so nothing
        // runs after it.
        if (libreOffice().isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
        QStringList files;
        for (const Source& s : sources())
            if (converted(s)) files << output(s);
        // Every file is converted in one LibreOffice run into the same folder, and each PDF is
        // looked up by its source name, for example built.docx gives built.pdf.
        const ToolResult r = convertToPdf(files, folder->path());
        ASSERT_TRUE(r.ran) << "LibreOffice did not finish";
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        for (const Source& s : sources()) {
            if (!converted(s)) continue;
            const std::string pdf = folder->file(std::string(s.name) + ".pdf");
            EXPECT_EQ(pdfPageCount(pdf), s.pages) << s.name;
            if (s.word) {
                EXPECT_TRUE(pdfText(pdf).contains(QString::fromLatin1(s.word))) << s.name;
            }
        }
    }

    static TempDir* folder;
    static std::map<std::string, int> results;
};

// Each instantiation has its own folder and results, so the Word and presentation suites do not
// overwrite each other's files.
template <const char* Format> TempDir* DocumentsOfPdfs<Format>::folder = nullptr;
template <const char* Format> std::map<std::string, int> DocumentsOfPdfs<Format>::results;

using WordDocumentsOfPdfs = DocumentsOfPdfs<kDocx>;
using PresentationsOfPdfs = DocumentsOfPdfs<kPptx>;

TEST_F(WordDocumentsOfPdfs, EveryPdfConverts)
{
    expectEveryPdfConverts();
}

TEST_F(WordDocumentsOfPdfs, PythonDocxOpensThem)
{
    if (!havePythonDocx()) GTEST_SKIP() << "python-docx is not installed";
    for (const Source& s : sources()) {
        if (!converted(s)) continue;
        const ToolResult r = readWithPythonDocx(output(s));
        EXPECT_EQ(r.exitCode, 0) << s.name << "\n" << r.output.toStdString();
    }
}

TEST_F(WordDocumentsOfPdfs, LibreOfficeShowsTheirPagesAndText)
{
    expectLibreOfficeShowsTheirPagesAndText();
}

TEST_F(PresentationsOfPdfs, EveryPdfConvertsToASoundPackage)
{
    expectEveryPdfConverts();
    // Each problem the package check finds is reported as a separate failure, named after its
    // source.
    for (const Source& s : sources())
        if (converted(s))
            for (const std::string& problem : packageProblems(output(s).toStdString()))
                ADD_FAILURE() << s.name << ": " << problem;
}

TEST_F(PresentationsOfPdfs, LibreOfficeShowsTheirPagesAndText)
{
    expectLibreOfficeShowsTheirPagesAndText();
}

} // namespace
} // namespace veldar::test
