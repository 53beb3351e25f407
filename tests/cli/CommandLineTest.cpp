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

struct Outcome
{
    int status;
    QString out, err;
};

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
    Outcome version = convert({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("veldar-convert "));

    for (const QStringList& args : {QStringList{}, QStringList{"x.pdf"},
                                    QStringList{"x.pdf", "--to", "doc"},
                                    QStringList{"x.pdf", "--to", "txt", "--password", "p"},
                                    QStringList{"x.pdf", "--to", "txt", "--bogus"}}) {
        Outcome r = convert(args);
        EXPECT_EQ(r.status, 64) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("veldar-convert:")) << args.join(' ').toStdString();
    }
}

TEST(CommandLine, NamesOutputsNextToTheSourceWithoutReplacingAnything)
{
    TempDir dir;
    const QString pdf = report(dir);
    EXPECT_EQ(convert({pdf, "--to", "txt"}).status, 0);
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

struct StatusCase
{
    const char* name;
    QStringList extra;
    QMap<QString, QString> env;
    int status;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class Statuses : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(Statuses, TellEachOutcomeApart)
{
    TempDir dir;
    PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (Secret) Tj ET").save(dir.file("locked.pdf"), "s3cret");
    {
        std::ofstream(dir.file("right.txt")) << "s3cret\n";
    }
    QStringList args = GetParam().extra;
    for (QString& a : args)
        a.replace("DIR", QString::fromStdString(dir.path()));
    Outcome r = convert(args, GetParam().env);
    EXPECT_EQ(r.status, GetParam().status) << r.err.toStdString();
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
