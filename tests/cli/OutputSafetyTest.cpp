// Outputs in folders that other users can write: links planted at the names the converter is
// about to use are never written through, and a job that cannot work fails instead of
// writing somewhere else or reporting success.
#include "tests/support/PdfBuilder.h"
#include "tests/support/TextPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

using namespace veldar::test;

namespace {

struct Outcome
{
    int status;
    QString err;
};

Outcome convert(const QStringList& args, const QString& workingFolder = {},
                const QString& tmpdir = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("VELDAR_PASSWORD"));
    if (!tmpdir.isEmpty()) e.insert(QStringLiteral("TMPDIR"), tmpdir);
    p.setProcessEnvironment(e);
    if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(VELDAR_CONVERT), args);
    p.waitForFinished(180000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// One page of text and a picture, for every output to have something of each.
void pdfWithPicture(const std::string& path)
{
    PdfBuilder pdf;
    const std::string picture = pdf.image(16, 12, 200, 30, 30);
    pdf.page("BT /Helv 24 Tf 72 700 Td (Planted links) Tj ET q 100 0 0 80 72 500 cm /" + picture +
             " Do Q")
        .save(path);
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct Format
{
    const char* to;
    const char* output; ///< the output's name for a source "a"
    const char* retry;  ///< the name taken when that one is not free
    QStringList extra = {};
};

const Format kFormats[] = {
    {"txt", "a.txt", "a (1).txt"},
    {"docx", "a.docx", "a (1).docx"},
    {"xlsx", "a.xlsx", "a (1).xlsx"},
    {"pptx", "a.pptx", "a (1).pptx"},
    {"epub", "a.epub", "a (1).epub"},
    {"html", "a", "a (1)"},
    {"png", "a_imgs", "a_imgs (1)"},
    {"jpg", "a_imgs", "a_imgs (1)", {QStringLiteral("--extract-images")}},
    {"ocr", "a.txt", "a (1).txt"},
};

// A shared folder holding the source and, planted by someone else, a link that leads nowhere
// at the output's name and links to the victim's file at the names of earlier staging files.
class PlantedLinks : public testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        shared_ = q(dir_.file("shared"));
        victim_ = q(dir_.file("victim"));
        QDir().mkpath(shared_);
        QDir().mkpath(victim_);
        writeText(victim_ + "/notes.txt", "the victim's notes");
        if (QLatin1String(GetParam().to) == QLatin1String("ocr")) {
            source_ = shared_ + "/a.png";
            ASSERT_TRUE(textPicture(QStringLiteral("Planted links"), 400, 100).save(source_));
        } else {
            source_ = shared_ + "/a.pdf";
            pdfWithPicture(source_.toStdString());
        }
    }
    bool plant(const QString& name, const QString& target)
    {
        return QFile::link(target, shared_ + "/" + name);
    }

    TempDir dir_;
    QString shared_, victim_, source_;
};

TEST_P(PlantedLinks, AreNeitherFollowedNorWrittenThrough)
{
    const Format& f = GetParam();
    const QString output = QLatin1String(f.output);
    // What the attack aimed at: the link's target created, or the victim's file overwritten.
    const QString created = victim_ + "/created";
    ASSERT_TRUE(plant(output, created));
    for (const char* staging : {".qbk", ".qbk.qbk"})
        ASSERT_TRUE(plant(output + QLatin1String(staging), victim_ + "/notes.txt"));

    const Outcome o = convert(QStringList{source_, "--to", f.to, "-q"} + f.extra);
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(created)) << "the dangling link was followed";
    EXPECT_EQ(readBytes(victim_ + "/notes.txt"), "the victim's notes");
    EXPECT_EQ(QFileInfo(shared_ + "/" + output).symLinkTarget(), created) << "the link stays";
    const QFileInfo made(shared_ + "/" + QLatin1String(f.retry));
    EXPECT_TRUE(made.exists() && !made.isSymLink());
    if (made.isDir()) {
        EXPECT_FALSE(QDir(made.filePath()).isEmpty());
    }
    // No staging file is left behind.
    EXPECT_TRUE(QDir(shared_).entryList({".veldar-*"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(victim_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries) ==
                QStringList{"notes.txt"});
}

// An output named on the command line that is a link: the link is replaced by the output,
// its target left alone.
TEST_P(PlantedLinks, AnOutputNamedAsALinkReplacesTheLinkNotItsTarget)
{
    const Format& f = GetParam();
    if (QLatin1String(f.output).contains('.') == false) GTEST_SKIP() << "a folder output";
    const QString named = q(dir_.file("mine")) + QLatin1String(f.output).mid(1);
    ASSERT_TRUE(QFile::link(victim_ + "/notes.txt", named));
    const Outcome o = convert(QStringList{source_, "--to", f.to, "-o", named, "-q"} + f.extra);
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_EQ(readBytes(victim_ + "/notes.txt"), "the victim's notes");
    EXPECT_FALSE(QFileInfo(named).isSymLink());
    EXPECT_GT(QFileInfo(named).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, PlantedLinks, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& param) {
                             return std::string(param.param.to) +
                                    (param.param.extra.isEmpty() ? "" : "_extracted");
                         });

// Without its private scratch folder the converter would write its intermediate files under
// fixed names in the current folder: the job fails, naming the folder, and writes nothing.
TEST(ScratchFolderMissing, TheJobFailsNamingTheFolderAndWritesNothing)
{
    TempDir dir;
    const QString work = q(dir.file("work"));
    const QString in = q(dir.file("in"));
    QDir().mkpath(work);
    QDir().mkpath(in);
    pdfWithPicture(dir.file("in/a.pdf"));
    writeText(q(dir.file("a-file")), "not a folder");
    struct Case
    {
        const char* name;
        QString tmpdir;
    };
    std::vector<Case> cases = {{"missing", q(dir.file("no/such/folder"))},
                               {"a file", q(dir.file("a-file"))}};
    if (::geteuid() != 0) { // root writes anywhere
        const QString locked = q(dir.file("locked"));
        QDir().mkpath(locked);
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        cases.push_back({"not writable", locked});
    }
    for (const Case& c : cases) {
        for (const char* to : {"txt", "docx", "html", "epub"}) {
            SCOPED_TRACE(std::string(c.name) + " " + to);
            const Outcome o = convert({in + "/a.pdf", "--to", to, "-q"}, work, c.tmpdir);
            EXPECT_EQ(o.status, 2) << o.err.toStdString();
            EXPECT_TRUE(o.err.contains(c.tmpdir)) << o.err.toStdString();
            EXPECT_TRUE(QDir(work).isEmpty());
            EXPECT_EQ(QDir(in).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                      QStringList{"a.pdf"});
        }
        const Outcome piped =
            convert({in + "/a.pdf", "--to", "txt", "-o", "-", "-q"}, work, c.tmpdir);
        EXPECT_NE(piped.status, 0);
        EXPECT_TRUE(QDir(work).isEmpty());
    }
}

} // namespace
