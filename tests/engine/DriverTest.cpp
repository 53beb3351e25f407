/*
 * Drives whole conversion jobs through `ConvEngine` and the probe helpers against PDFs built on
 * the fly or taken from the test corpus. `probePages` runs a callback once per page and reports
 * the job's result code, while `JobControl` carries progress, page spans, the page list and
 * cancellation between the driver and the callback. The remaining tests check how unopenable,
 * encrypted, damaged or image-only files are answered by `CountPages`, `CheckScanned` and
 * `ConvertDocument`, including the cause recorded in `lastOpenError`. Corpus cases are skipped
 * when the corpus file is absent.
 */
#include "tests/engine/EngineProbe.h"
#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <fstream>

using namespace veldar;
using namespace veldar::test;

namespace {

// Builds one text line per page and returns the saved file's path, so callers can pass the call
// straight on as a source.
std::string threePages(const TempDir& dir)
{
    PdfBuilder pdf;
    for (int i = 1; i <= 3; ++i)
        pdf.page("BT /Helv 12 Tf 72 700 Td (Page " + std::to_string(i) + ") Tj ET");
    pdf.save(dir.file("three.pdf"));
    return dir.file("three.pdf");
}

TEST(Driver, ProgressClimbsPageByPageAndEndsAtOneHundred)
{
    TempDir dir;
    std::vector<float> seen; // progress when each page starts, then the page's span
    JobControl control;
    const int result = probePages(
        threePages(dir),
        [&](JobContext& context, int, int) {
            EXPECT_EQ(&context.control(), &control);
            seen.push_back(control.progressValue);
            seen.push_back(control.pageSpanStart);
            seen.push_back(control.pageSpanEnd);
            return true;
        },
        "All", {}, &control);
    EXPECT_EQ(result, ResultConverted);
    // Each page takes 30 of the 100 progress points: page 1 starts at 0 with span 0 to 30, page 2
    // at 30 with span 30 to 60, page 3 at 60 with span 60 to 90, and the last 10 points are
    // reached only after the pages.
    EXPECT_EQ(seen, (std::vector<float>{0, 0, 30, 30, 30, 60, 60, 60, 90}));
    EXPECT_FLOAT_EQ(control.progress(), 100);
    // The selection "All" expands to every page number of the three-page file, in order.
    EXPECT_EQ(control.pageList, (std::vector<int>{1, 2, 3}));
}

TEST(Driver, CancelDuringAPageStopsTheJobWithoutFinishingTheOutput)
{
    TempDir dir;
    int pagesSeen = 0;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    ProbeTarget* target = nullptr;
    JobControl control;
    // The factory given to the constructor is replaced here, so every format this job asks for
    // gets a `ProbeTarget` whose callback counts pages.
    engine.setTargetFactory([&](const FormatKey&, JobContext& e) {
        auto t = std::make_unique<ProbeTarget>(e, [&](JobContext&, int, int) {
            // Cancelling while page 2 runs must keep page 3 from starting, which the check that
            // exactly two pages were seen confirms.
            if (++pagesSeen == 2) control.cancel();
            return true;
        });
        target = t.get();
        return t;
    });
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(threePages(dir));
    EXPECT_EQ(engine.ConvertDocument(job, {}, control).code, ResultStopped);
    EXPECT_EQ(pagesSeen, 2);
    // Progress is still 100 after a stopped job.
    EXPECT_FLOAT_EQ(control.progress(), 100);
    // The next job has a control of its own.
    EXPECT_EQ(probePages(job.sourcePath.toStdString(), [](JobContext&, int, int) { return true; }),
              ResultConverted);
}

TEST(Driver, AFailingPageEndsTheJob)
{
    TempDir dir;
    int pagesSeen = 0;
    const int result =
        probePages(threePages(dir), [&](JobContext&, int, int) { return ++pagesSeen != 2; });
    EXPECT_EQ(result, ResultFailed);
    EXPECT_EQ(pagesSeen, 2);
}

TEST(Driver, UnwrittenFormatsFailHonestly)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(threePages(dir));
    job.outputPath = QString::fromStdString(dir.file("out.xyz"));
    job.format = "no-such-format";
    const ConvResult result = engine.ConvertDocument(job, {});
    EXPECT_EQ(result.code, ResultFailed);
    EXPECT_NE(result.message.find("not available"), std::string::npos);
    // A format with no writer must not leave even an empty file at the output path.
    EXPECT_FALSE(QFileInfo::exists(job.outputPath));
}

struct BadInputCase
{
    const char* name;
    std::string source; // empty: made by the test
    const char* selection;
    int expected;
};

void PrintTo(const BadInputCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadInput : public ::testing::TestWithParam<BadInputCase>
{
};

TEST_P(BadInput, EndsWithTheRightCodeAndNoOutput)
{
    const BadInputCase& c = GetParam();
    // Corpus-backed cases skip when the file is absent; the made-up keywords in `source` reach the
    // branches below.
    SKIP_WITHOUT_CORPUS_FILE(c.source);
    TempDir dir;
    std::string source = c.source;
    // Each keyword stands for a source built in the temporary folder: a missing path, plain text,
    // a cut file, a file with a false page count, or the folder itself.
    if (source == "missing")
        source = dir.file("nothing-here.pdf");
    else if (source == "not a pdf") {
        std::ofstream(dir.file("notes.pdf")) << "just some text, not a PDF\n";
        source = dir.file("notes.pdf");
    } else if (source == "truncated") {
        const std::string whole = PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (x) Tj ET").bytes();
        // Only the first 40 bytes of a valid file are written, so the header is there but the body
        // is not.
        std::ofstream(dir.file("cut.pdf"), std::ios::binary) << whole.substr(0, 40);
        source = dir.file("cut.pdf");
    } else if (source == "false count") {
        std::string whole = PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (x) Tj ET").bytes();
        // "/Count 1" is 8 characters, the length replaced here, so only the page count in the page
        // tree changes and the file claims far more pages than it holds.
        whole.replace(whole.find("/Count 1"), 8, "/Count 2000000000");
        std::ofstream(dir.file("count.pdf"), std::ios::binary) << whole;
        source = dir.file("count.pdf");
    } else if (source == "folder") {
        source = dir.path();
    } else if (source.empty()) {
        // An empty source means the three-page file, used by the selection cases: "4" lies past
        // its last page and "1,,2" has an empty item, and both end as failed rather than as
        // unopenable.
        source = threePages(dir);
    }
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(source);
    job.outputPath = QString::fromStdString(dir.file("out.txt"));
    job.pageSelection = c.selection;
    job.format = "txt";
    EXPECT_EQ(engine.ConvertDocument(job, {}).code, c.expected);
    // The output must be absent whatever the code, so no case leaves a partial file.
    EXPECT_FALSE(QFileInfo::exists(job.outputPath));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(BadInputCase{"missing file", "missing", "All", ResultCannotOpen},
                      BadInputCase{"not a PDF", "not a pdf", "All", ResultCannotOpen},
                      BadInputCase{"truncated PDF", "truncated", "All", ResultCannotOpen},
                      BadInputCase{"a folder", "folder", "All", ResultCannotOpen},
                      BadInputCase{"page count beyond the file", "false count", "All",
                                   ResultCannotOpen},
                      BadInputCase{"corrupt real file",
                                   corpusPath("special/broken/ocrmypdf__invalid.pdf"), "All",
                                   ResultCannotOpen},
                      BadInputCase{"page out of range", "", "4", ResultFailed},
                      BadInputCase{"empty item", "", "1,,2", ResultFailed},
                      BadInputCase{"wrong password",
                                   corpusPath("special/encrypted/pdfminer__aes-256-r6.pdf"), "All",
                                   ResultCannotOpen}));

TEST(Driver, UnwritableOutputFolderFails)
{
    TempDir dir;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(threePages(dir));
    // The source opens, so a missing output folder yields a failed job and not `ResultCannotOpen`.
    job.outputPath = QString::fromStdString(dir.file("no/such/folder/out.txt"));
    job.format = "txt";
    EXPECT_EQ(engine.ConvertDocument(job, {}).code, ResultFailed);
}

TEST(Driver, DamagedButReadableFilesStillConvert)
{
    // These open with warnings in every reader; refusing them would lose the user's text.
    SKIP_WITHOUT_CORPUS_FILE(corpusPath("special"));
    for (const char* name : {"pdfjs__xref_command_missing.pdf", "pypdf__toy.pdf",
                             "pdfminer__zen_of_python_corrupted.pdf", "pdfjs__issue1293r.pdf"}) {
        TempDir dir;
        ConvEngine engine(QStringLiteral("."), createOutputTarget);
        ConvFileInfo job;
        job.sourcePath = QString::fromStdString(corpusPath(std::string("special/broken/") + name));
        job.outputPath = QString::fromStdString(dir.file("out.txt"));
        job.format = "txt";
        EXPECT_EQ(engine.ConvertDocument(job, {}).code, ResultConverted) << name;
    }
}

struct PasswordCase
{
    const char* name;
    std::string path;
    QByteArray password;
    int pages; // -1: cannot open
    // Most cases need a password; only the last instance sets this to 0.
    uint8_t needsPassword = 1;
};

void PrintTo(const PasswordCase& c, std::ostream* os)
{
    *os << c.name;
}

class Passwords : public ::testing::TestWithParam<PasswordCase>
{
};

TEST_P(Passwords, CountPagesOpensOnlyWithTheRightOne)
{
    const PasswordCase& c = GetParam();
    SKIP_WITHOUT_CORPUS_FILE(c.path);
    std::string path = c.path;
    TempDir dir;
    if (path.empty()) {
        PdfBuilder()
            .page("BT /Helv 12 Tf 72 700 Td (Secret) Tj ET")
            .save(dir.file("locked.pdf"), "s3cret");
        path = dir.file("locked.pdf");
    }
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    // Starts at 0 so that the cases expecting 1 prove `CountPages` set the flag.
    uint8_t encrypted = 0;
    EXPECT_EQ(engine.CountPages(QString::fromStdString(path), c.password, encrypted), c.pages);
    EXPECT_EQ(encrypted, c.needsPassword);
    // A negative page count is expected only with a wrong or absent password, so any other open
    // error fails the case.
    EXPECT_EQ(engine.lastOpenError(), c.pages < 0 ? OpenError::WrongPassword : OpenError::None);
}

TEST(Driver, AFileThatCannotBeOpenedNamesTheCause)
{
    TempDir dir;
    auto write = [&](const char* name, const std::string& content) {
        std::ofstream(dir.file(name), std::ios::binary) << content;
        return dir.file(name);
    };
    struct Case
    {
        std::string path;
        OpenError error;
    };
    const Case cases[] = {
        {dir.file("missing.pdf"), OpenError::NotFound},
        {write("empty.pdf", ""), OpenError::Empty},
        {write("notes.pdf", "Dear reader,\nthis is plain text.\n"), OpenError::NotPdf},
        {write("picture.pdf", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0')),
         OpenError::NotPdf},
        {write("broken.pdf", "%PDF-1.4 this is not a document"), OpenError::Damaged},
        {dir.path(), OpenError::NotPdf},
    };
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts at 1, so any value the call leaves behind is visible; `EXPECT_LT(..., 1)` accepts
        // both zero and negative counts.
        uint8_t encrypted = 1;
        EXPECT_LT(engine.CountPages(QString::fromStdString(c.path), {}, encrypted), 1);
        EXPECT_EQ(engine.lastOpenError(), c.error);
        // The human-readable error must contain the text `describe` gives for the same cause, so
        // the message and the code cannot disagree.
        EXPECT_NE(engine.lastError().find(describe(c.error)), std::string::npos)
            << engine.lastError();
        ConvFileInfo job;
        job.sourcePath = QString::fromStdString(c.path);
        job.format = "txt";
        const ConvResult result = engine.ConvertDocument(job, {});
        EXPECT_EQ(result.code, ResultCannotOpen);
        // `ConvertDocument` must report the same cause as `CountPages` for the same file.
        EXPECT_EQ(result.openError, c.error) << "the job tells the same cause";
    }
    uint8_t encrypted = 1;
    // A later successful open resets the recorded cause to `None` after the failures above.
    EXPECT_EQ(engine.CountPages(QString::fromStdString(threePages(dir)), {}, encrypted), 3);
    EXPECT_EQ(engine.lastOpenError(), OpenError::None);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Passwords,
    ::testing::Values(
        PasswordCase{"built, right", "", "s3cret", 1},
        PasswordCase{"built, wrong", "", "guess", -1}, PasswordCase{"built, none", "", "", -1},
        PasswordCase{"AES-256 right", corpusPath("special/encrypted/pdfminer__aes-256-r6.pdf"),
                     "usersecret", 1},
        PasswordCase{"RC4-40 owner password opens too",
                     corpusPath("special/encrypted/pdfminer__rc4-40.pdf"), "foo", 1},
        PasswordCase{"RC4-128 wrong", corpusPath("special/encrypted/camelot__health_protected.pdf"),
                     "ownerpas", -1},
        PasswordCase{"empty user password opens without one",
                     corpusPath("special/encrypted/pypdf__r4-owner-password.pdf"), "", 1, 0}));

TEST(Driver, EncryptedJobConvertsWithItsPassword)
{
    TempDir dir;
    PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (Secret) Tj ET")
        .save(dir.file("locked.pdf"), "s3cret");
    std::u16string text;
    const int result = probePages(
        dir.file("locked.pdf"),
        [&](JobContext& engine, int, int page) {
            ExtractRequest request;
            request.pageNumber = page;
            const bool ok = engine.extractPageData(request);
            // Only the first span of the first line is kept; a page with no lines leaves `text`
            // empty and the final check fails.
            if (ok && !engine.page().lines.empty()) text = engine.page().lines[0].spans[0].text;
            return ok;
        },
        "All", "s3cret");
    EXPECT_EQ(result, ResultConverted);
    EXPECT_EQ(text, u"Secret");
}

struct ScanCase
{
    const char* name;
    std::string path;
    int pages;
    uint8_t scanned;
};

void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.name;
}

class Scanned : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(Scanned, CountsPagesAndTellsTextFromImages)
{
    const ScanCase& c = GetParam();
    SKIP_WITHOUT_CORPUS_FILE(c.path);
    TempDir dir;
    std::string path = c.path;
    if (path == "text") {
        path = threePages(dir);
    } else if (path == "image") {
        PdfBuilder pdf;
        const std::string im = pdf.image(20, 20, 200, 200, 200);
        // The matrix stretches the image to 500 by 700 points at 50,50, so the page shows only an
        // image and no text.
        pdf.page("q 500 0 0 700 50 50 cm /" + im + " Do Q").save(dir.file("scan.pdf"));
        path = dir.file("scan.pdf");
    }
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    uint8_t encrypted = 1;
    const QString qpath = QString::fromStdString(path);
    ASSERT_EQ(engine.CountPages(qpath, {}, encrypted), c.pages);
    EXPECT_EQ(encrypted, 0);
    ConvFileInfo job;
    job.sourcePath = qpath;
    job.totalPages = c.pages;
    // Starts at 2, a value neither case expects, so a call that never sets it fails both 0 and 1.
    uint8_t scan = 2;
    EXPECT_EQ(engine.CheckScanned(job, {}, encrypted, scan), ResultConverted);
    EXPECT_EQ(scan, c.scanned);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Scanned,
    ::testing::Values(ScanCase{"text PDF", "text", 3, 0}, ScanCase{"image-only PDF", "image", 1, 1},
                      ScanCase{"scanned real file",
                               corpusPath("special/scanned/ocrmypdf__skew.pdf"), 1, 1}));

TEST(Driver, CheckScannedLooksAtTheFirstFivePagesAndAnswersForTheLast)
{
    TempDir dir;
    PdfBuilder pdf;
    for (int i = 1; i <= 10; ++i)
        pdf.page(i == 5 ? "0 0 1 rg 72 600 100 100 re f" : "BT /Helv 12 Tf 72 700 Td (Text) Tj ET");
    pdf.save(dir.file("ten.pdf"));
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(dir.file("ten.pdf"));
    job.totalPages = 10;
    uint8_t encrypted = 0, scan = 0;
    // The answer is 1 although nine of ten pages carry text, so one textless page among those
    // examined marks the file as scanned.
    EXPECT_EQ(engine.CheckScanned(job, {}, encrypted, scan), ResultConverted);
    EXPECT_EQ(scan, 1); // page 5 has no text; pages 6-10 are not examined
}

} // namespace
