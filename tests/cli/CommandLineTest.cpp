/*
 * Runs the built converter as a child process and checks its exit statuses, messages and the files
 * it leaves: help and version output, usage errors, outputs named beside the source, -o targets,
 * workbook sheet layouts, HTML flags, where passwords come from, and the memory limit. Every run
 * goes through convert, which drops VELDAR_PASSWORD from the inherited environment, so a password
 * reaches the converter only when a case sets it. The cases tell outcomes apart by status: 64 for
 * usage errors, 1 when no password could be had, 2 for a failed job or output, 3 for a wrong
 * password or a missing source.
 */
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <fstream>

using namespace veldar::test;

namespace {

// Both streams are decoded with the local 8-bit encoding, so the text checks work on QString.
struct Outcome
{
    int status;
    QString out, err;
};

// The env entries are inserted after VELDAR_PASSWORD is removed, so a case can put it back on
// purpose and a value set outside the test never leaks in.
Outcome convert(const QStringList& args, const QMap<QString, QString>& env = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("VELDAR_PASSWORD"));
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
    p.setStandardInputFile(QProcess::nullDevice()); // nobody at the keyboard
    p.start(QStringLiteral(VELDAR_CONVERT), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Writes a two-page PDF, with "One" and "Two", as report.pdf and returns its path; a second call
// in the same folder writes the same name again.
QString report(const TempDir& dir)
{
    PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (One) Tj ET")
        .page("BT /Helv 12 Tf 72 700 Td (Two) Tj ET")
        .save(dir.file("report.pdf"));
    return QString::fromStdString(dir.file("report.pdf"));
}

TEST(CommandLine, HelpVersionAndUsageErrors)
{
    Outcome help = convert({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("Usage: veldar-convert"));
    // Options that belong to a single format, and the limit and OCR options, must all appear in
    // the help text.
    for (const char* option : {"--excel-one-sheet", "--excel-keep-format", "--excel-only-tables",
                               "--memory-limit", "--page-time-limit", "--ocr-force",
                               "--ocr-accurate"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    Outcome version = convert({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("veldar-convert "));

    // Each list is refused before any file is read: no arguments, no --to, an unknown format, a
    // password given on the command line, an unknown option, an Excel flag with txt, one-sheet
    // together with keep-format, only-tables without one-sheet, a negative memory limit, a time
    // limit that is not a number, and a --lang value with a path part or a trailing "+".
    for (const QStringList& args : {QStringList{}, QStringList{"x.pdf"},
                                    QStringList{"x.pdf", "--to", "doc"},
                                    QStringList{"x.pdf", "--to", "txt", "--password", "p"},
                                    QStringList{"x.pdf", "--to", "txt", "--bogus"},
                                    QStringList{"x.pdf", "--to", "txt", "--excel-one-sheet"},
                                    QStringList{"x.pdf", "--to", "xlsx", "--excel-one-sheet",
                                                "--excel-keep-format"},
                                    QStringList{"x.pdf", "--to", "xlsx", "--excel-only-tables"},
                                    QStringList{"x.pdf", "--to", "txt", "--memory-limit", "-1"},
                                    QStringList{"x.pdf", "--to", "txt", "--page-time-limit", "s"},
                                    QStringList{"x.pdf", "--to", "txt", "--lang", "../eng"},
                                    QStringList{"x.pdf", "--to", "txt", "--lang", "eng+"}}) {
        Outcome r = convert(args);
        EXPECT_EQ(r.status, 64) << args.join(' ').toStdString();
        // Usage errors are prefixed with the program's name on the standard error.
        EXPECT_TRUE(r.err.contains("veldar-convert:")) << args.join(' ').toStdString();
    }
}

TEST(CommandLine, NamesOutputsNextToTheSourceWithoutReplacingAnything)
{
    TempDir dir;
    const QString pdf = report(dir);
    EXPECT_EQ(convert({pdf, "--to", "txt"}).status, 0);
    // report.txt already exists from the first run, so this run takes "report (1).txt" and prints
    // that name on the standard output.
    Outcome second = convert({pdf, "--to", "txt", "--pages", "2"});
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("report.txt"))));
    EXPECT_TRUE(second.out.contains("report (1).txt"));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("report (1).txt"))));
}

TEST(CommandLine, WritesAPresentationNextToTheSource)
{
    TempDir dir;
    EXPECT_EQ(convert({report(dir), "--to", "pptx"}).status, 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(dir.file("report.pptx"))).size(), 3071);
}

TEST(CommandLine, WritesWhereMinusOSays)
{
    TempDir dir;
    const QString out = QString::fromStdString(dir.file("named.txt"));
    EXPECT_EQ(convert({report(dir), "--to", "txt", "-o", out}).status, 0);
    EXPECT_TRUE(QFileInfo(out).size() > 0);
    // A missing folder is an error, not a crash.
    Outcome r = convert({report(dir), "--to", "txt", "-o", QString::fromStdString(dir.file("no/x.txt"))});
    EXPECT_EQ(r.status, 2);
}

TEST(CommandLine, WritesWorkbooksWithASheetPerPageOrOneForAll)
{
    TempDir dir;
    const QString pdf = report(dir);
    const QString perPage = QString::fromStdString(dir.file("pages.xlsx"));
    const QString oneSheet = QString::fromStdString(dir.file("all.xlsx"));
    EXPECT_EQ(convert({pdf, "--to", "xlsx", "-o", perPage, "--excel-keep-format"}).status, 0);
    EXPECT_EQ(
        convert({pdf, "--to", "xlsx", "-o", oneSheet, "--excel-one-sheet", "--excel-only-tables"})
            .status,
        0);
    // zipEntry reads the workbook part from the xlsx archive: the per-page run names a sheet "Page
    // 2" for the second page, while the one-sheet run names a single sheet "All Page".
    const std::string pages = zipEntry(perPage.toStdString(), "xl/workbook.xml");
    EXPECT_NE(pages.find("name=\"Page 2\""), std::string::npos) << pages;
    const std::string all = zipEntry(oneSheet.toStdString(), "xl/workbook.xml");
    EXPECT_NE(all.find("name=\"All Page\""), std::string::npos) << all;
}

TEST(CommandLine, HtmlFlagsLeaveLinksAndPicturesOut)
{
    TempDir dir;
    PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (Site) Tj ET")
        .link(70, 695, 110, 715, "https://example.org/")
        .save(dir.file("site.pdf"));
    const QString pdf = QString::fromStdString(dir.file("site.pdf"));
    // HTML output is a folder named after the source, and page00001.html is the first page's file
    // inside it.
    const auto page = [&](const char* folder) {
        return QString::fromStdString(readFile(dir.file(folder) + "/page00001.html"));
    };
    ASSERT_EQ(convert({pdf, "--to", "html"}).status, 0);
    EXPECT_TRUE(page("site").contains("<a href=\"https://example.org/\""));
    EXPECT_TRUE(page("site").contains("background=\"bgimg/bg00001.jpg\""));

    // "site" already exists, so this run writes into "site (1)", and the checks below read that
    // folder.
    ASSERT_EQ(convert({pdf, "--to", "html", "--html-no-links", "--html-no-images"}).status, 0);
    EXPECT_FALSE(page("site (1)").contains("<a "));
    EXPECT_FALSE(page("site (1)").contains("background="));
    EXPECT_TRUE(page("site (1)").contains("Site"));

    // The HTML-only flags are refused with any other format.
    EXPECT_EQ(convert({pdf, "--to", "txt", "--html-no-links"}).status, 64);
    const QString help = convert({"--help"}).out;
    EXPECT_TRUE(help.contains("--html-no-links") && help.contains("--html-no-images"));
}

// The args in extra use the placeholder DIR, which is replaced by the test's temporary folder; env
// is added to the child's environment; status is the expected exit code.
struct StatusCase
{
    const char* name;
    QStringList extra;
    QMap<QString, QString> env;
    int status;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class Statuses : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(Statuses, TellEachOutcomeApart)
{
    TempDir dir;
    // locked.pdf is encrypted with "s3cret", and right.txt holds the same word plus a newline; the
    // password-file case expects success, so the trailing newline does not count as part of the
    // password.
    PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (Secret) Tj ET").save(dir.file("locked.pdf"), "s3cret");
    {
        std::ofstream(dir.file("right.txt")) << "s3cret\n";
    }
    QStringList args = GetParam().extra;
    for (QString& a : args)
        a.replace("DIR", QString::fromStdString(dir.path()));
    Outcome r = convert(args, GetParam().env);
    EXPECT_EQ(r.status, GetParam().status) << r.err.toStdString();
    // Any failure has to come with a message on the standard error.
    if (r.status != 0) {
        EXPECT_FALSE(r.err.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Statuses,
    ::testing::Values(
        StatusCase{"password from the environment", {"DIR/locked.pdf", "--to", "txt"},
                   {{"VELDAR_PASSWORD", "s3cret"}}, 0},
        StatusCase{"password from a file",
                   {"DIR/locked.pdf", "--to", "txt", "--password-file", "DIR/right.txt"}, {}, 0},
        StatusCase{"no password and nobody to ask", {"DIR/locked.pdf", "--to", "txt"}, {}, 1},
        StatusCase{"unreadable password file",
                   {"DIR/locked.pdf", "--to", "txt", "--password-file", "DIR/none"}, {}, 1},
        StatusCase{"wrong password", {"DIR/locked.pdf", "--to", "txt"},
                   {{"VELDAR_PASSWORD", "guess"}}, 3},
        StatusCase{"missing file", {"DIR/none.pdf", "--to", "txt"}, {}, 3},
        StatusCase{"selection out of range",
                   {"DIR/locked.pdf", "--to", "txt", "--pages", "2"},
                   {{"VELDAR_PASSWORD", "s3cret"}}, 2}));

} // namespace

TEST(CommandLine, AFileBeyondTheMemoryLimitFailsWithTheLimitNamed)
{
    TempDir dir;
    // Forms eight deep, each drawing the one below 32 times: 32^8 lines from a small file.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] "
                                        "/Resources << /XObject << /F 12 0 R >> >> /Contents 4 0 R >>"};
    std::string many;
    for (int i = 0; i < 32; ++i)
        many += "/F Do ";
    // Builds a form XObject dictionary around content, with /Length taken from the content's size
    // so the stream parses.
    const auto stream = [](const std::string& extra, const std::string& content) {
        return "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] " + extra + " /Length " +
               std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
    };
    // Object 4 is the page's contents and draws /F once; object 5 is the leaf form, a single
    // stroked line; objects 6 through 12 each draw the object numbered one below it, and object 12
    // is the /F named in the page's resources.
    objects.push_back("<< /Length 5 >>\nstream\n/F Do\nendstream");
    objects.push_back(stream("", "0 0 m 9 9 l S"));
    for (int level = 6; level <= 12; ++level)
        objects.push_back(stream("/Resources << /XObject << /F " + std::to_string(level - 1) +
                                     " 0 R >> >>",
                                 many));
    std::ofstream(dir.file("forms.pdf"), std::ios::binary) << pdfFile(objects);
    const Outcome r = convert({QString::fromStdString(dir.file("forms.pdf")), "--to", "txt", "-o",
                               QString::fromStdString(dir.file("forms.txt")), "--memory-limit",
                               "64", "-q"});
    // The job fails with status 2, the message names the 64 MB limit, and no partial output file
    // is left behind.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("more memory than the limit of 64 MB")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("forms.txt"))));
}
