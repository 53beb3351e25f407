// Many files at once from the command line: folders searched with -r, worker processes
// with -j, a summary, and text for pipelines with -o -.
#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

using namespace veldar::test;

namespace {

struct Outcome
{
    int status;
    QByteArray out;
    QString err;
};

Outcome convert(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("VELDAR_PASSWORD"));
    p.setProcessEnvironment(e);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(VELDAR_CONVERT), args);
    p.waitForFinished(120000);
    return {p.exitCode(), p.readAllStandardOutput(),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// in/a.pdf, in/broken.pdf, in/locked.pdf, in/sub/b.pdf, in/notes.txt
QString tree(const TempDir& dir)
{
    QDir().mkpath(QString::fromStdString(dir.file("in/sub")));
    PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (Alpha) Tj ET").save(dir.file("in/a.pdf"));
    PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (Beta) Tj ET").save(dir.file("in/sub/b.pdf"));
    PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (Secret) Tj ET")
        .save(dir.file("in/locked.pdf"), "pw");
    QFile broken(QString::fromStdString(dir.file("in/broken.pdf")));
    broken.open(QIODevice::WriteOnly);
    broken.write("%PDF-1.4 this is not a document");
    QFile notes(QString::fromStdString(dir.file("in/notes.txt")));
    notes.open(QIODevice::WriteOnly);
    notes.write("not a PDF, not looked at");
    return QString::fromStdString(dir.file("in"));
}

class BatchJobs : public testing::TestWithParam<int>
{
};

TEST_P(BatchJobs, ConvertsTheTreeCountsEveryOutcomeAndKeepsSubfolders)
{
    TempDir dir;
    const QString in = tree(dir);
    // The -o folder is not there yet: several files make it, with its missing parents.
    const QString out = QString::fromStdString(dir.file("made/out"));
    const Outcome o =
        convert({in, "-r", "--to", "txt", "-o", out, "-j", QString::number(GetParam())});
    EXPECT_TRUE(o.err.contains("2 converted, 1 failed, 1 skipped")) << o.err.toStdString();
    // The first file that did not convert, in path order, is the broken one.
    EXPECT_EQ(o.status, 3);
    EXPECT_TRUE(QFile::exists(out + "/a.txt"));
    EXPECT_TRUE(QFile::exists(out + "/sub/b.txt"));
    EXPECT_FALSE(QFile::exists(out + "/broken.txt"));
    EXPECT_FALSE(QFile::exists(out + "/locked.txt"));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, BatchJobs, testing::Values(1, 2));

TEST(Batch, AFolderNeedsRecursionAndSeveralFilesAFolderNotAFile)
{
    TempDir dir;
    const QString in = tree(dir);
    Outcome o = convert({in, "--to", "txt"});
    EXPECT_EQ(o.status, 64);
    EXPECT_TRUE(o.err.contains("is a folder")) << o.err.toStdString();
    const QString notes = QString::fromStdString(dir.file("in/notes.txt"));
    o = convert({in, "-r", "--to", "txt", "-o", notes});
    EXPECT_EQ(o.status, 64);
    EXPECT_TRUE(o.err.contains("is a file")) << o.err.toStdString();
    // Below a file no folder can be made, whoever runs the test.
    o = convert({in, "-r", "--to", "txt", "-o", notes + "/out"});
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.err.contains("cannot create the folder")) << o.err.toStdString();
    o = convert({in, "--to", "txt", "-j", "0"});
    EXPECT_EQ(o.status, 64);
}

TEST(Batch, TextGoesToTheStandardOutputAsUtf8Lines)
{
    TempDir dir;
    PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (First) Tj ET")
        .page("BT /Helv 12 Tf 72 700 Td (Second) Tj ET")
        .save(dir.file("two.pdf"));
    const Outcome o =
        convert({QString::fromStdString(dir.file("two.pdf")), "--to", "txt", "-o", "-"});
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.out.startsWith("First\n")) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains("\nSecond\n"));
    EXPECT_FALSE(o.out.contains('\r'));
    EXPECT_FALSE(o.out.contains('\0'));
    // Nothing is left beside the source.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(
        convert({QString::fromStdString(dir.file("two.pdf")), "--to", "docx", "-o", "-"}).status,
        64);
}

} // namespace
