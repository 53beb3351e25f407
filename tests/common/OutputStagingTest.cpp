// Output files made in folders that someone else may write: staged under names of their own,
// created new, and never written through a link, whatever the link is planted at.
#include "common/OutputFolder.h"
#include "common/StagedOutput.h"
#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace veldar;
using namespace veldar::test;

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A missing file reads as "<missing>", which differs from any content a test expects, so a lost
// file fails the comparison.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeStaged(const OutputPath& path, const QByteArray& bytes)
{
    StagedOutput out(path);
    // `&&` stops at the first failure, so `commit` never runs after a short write or when no
    // device opened.
    return out.device() && out.device()->write(bytes) == bytes.size() && out.commit();
}

QStringList entries(const QString& folder)
{
    // Hidden and system entries are listed too, so any leftover staging file or broken link shows
    // up in the comparison.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                  QDir::System);
}

class OutputStaging : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(shared_);
        QDir().mkpath(victim_);
        // The victim folder holds one known file, so tests can check that it kept its content and
        // remained the only entry.
        QFile notes(victim_ + "/notes.txt");
        notes.open(QIODevice::WriteOnly);
        notes.write("notes");
    }
    // `dir_` is declared before `shared_` and `victim_`, so it is built first; their initialisers
    // call `dir_.file`.
    TempDir dir_;
    QString shared_ = q(dir_.file("shared"));
    QString victim_ = q(dir_.file("victim"));
};

TEST_F(OutputStaging, ACommittedFileReplacesTheNameAndLeavesNothingElse)
{
    ASSERT_TRUE(writeStaged(OutputPath(shared_ + "/out.txt"), "first"));
    // The second write goes to a name that already exists, showing that a commit replaces it.
    ASSERT_TRUE(writeStaged(OutputPath(shared_ + "/out.txt"), "second"));
    EXPECT_EQ(readBytes(shared_ + "/out.txt"), "second");
    EXPECT_EQ(entries(shared_), QStringList{"out.txt"});
    {
        // Destroyed at the end of the block without `commit`, so the old content and a folder with
        // the single final name must remain.
        StagedOutput dropped(OutputPath(shared_ + "/out.txt"));
        ASSERT_TRUE(dropped.isOpen());
        dropped.device()->write("never committed");
    }
    EXPECT_EQ(readBytes(shared_ + "/out.txt"), "second");
    EXPECT_EQ(entries(shared_), QStringList{"out.txt"});
}

// A final name that is a link, dangling or not, is replaced as a link.
TEST_F(OutputStaging, AFinalNameThatIsALinkIsReplacedNotFollowed)
{
    // The first target exists and the second never does, covering a live link and a dangling one.
    for (const QString& target : {victim_ + "/notes.txt", victim_ + "/created"}) {
        SCOPED_TRACE(target.toStdString());
        // Removes the regular file the previous pass left, so the link can be made at the final
        // name.
        QFile::remove(shared_ + "/out.txt");
        ASSERT_TRUE(QFile::link(target, shared_ + "/out.txt"));
        ASSERT_TRUE(writeStaged(OutputPath(shared_ + "/out.txt"), "output"));
        EXPECT_FALSE(QFileInfo(shared_ + "/out.txt").isSymLink());
        EXPECT_EQ(readBytes(shared_ + "/out.txt"), "output");
        // Neither the existing target nor the dangling one may be created or changed through the
        // link.
        EXPECT_EQ(entries(victim_), QStringList{"notes.txt"});
        EXPECT_EQ(readBytes(victim_ + "/notes.txt"), "notes");
    }
}

// The folders below an output's base (the site, its picture folder) are never followed: a
// link there, even one swapped in after the folder was made, is refused.
TEST_F(OutputStaging, FoldersBelowTheBaseAreNeverFollowedAsLinks)
{
    // Real `site` and `site/bgimg` folders are made first, then `site` is moved away and a link to
    // the victim put at its name.
    ASSERT_TRUE(OutputFolder::make(OutputPath(shared_, "site/bgimg"), false).isOpen());
    ASSERT_TRUE(QDir(shared_).rename("site", "moved"));
    ASSERT_TRUE(QFile::link(victim_, shared_ + "/site"));
    ASSERT_TRUE(QFile::link(victim_ + "/gone", shared_ + "/dangling"));
    const struct
    {
        const char* relative;
        const char* why;
    } cases[] = {{"site/page.html", "a link"},
                 {"site/bgimg/bg.jpg", "a link"},
                 {"dangling/page.html", "a link"},
                 {"moved/../site/page.html", "leaves"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        // Each path must be refused before a file is opened; `why` is the text its error string
        // must contain.
        StagedOutput out(OutputPath(shared_, QLatin1String(c.relative)));
        EXPECT_FALSE(out.isOpen());
        EXPECT_TRUE(out.errorString().contains(QLatin1String(c.why)))
            << out.errorString().toStdString();
    }
    for (const char* folder : {"site", "dangling"}) {
        EXPECT_FALSE(
            OutputFolder::make(OutputPath(shared_, QLatin1String(folder)), false).isOpen());
        EXPECT_FALSE(OutputFolder::make(OutputPath(shared_, QLatin1String(folder)), true).isOpen());
    }
    // With `true`, `make` fails on the existing real folder `moved`, while `false` accepts it.
    EXPECT_FALSE(OutputFolder::make(OutputPath(shared_, "moved"), true).isOpen()) << "not new";
    EXPECT_TRUE(OutputFolder::make(OutputPath(shared_, "moved"), false).isOpen());
    EXPECT_EQ(entries(victim_), QStringList{"notes.txt"});
}

TEST_F(OutputStaging, ANameIsTakenByAnythingThereADanglingLinkIncluded)
{
    ASSERT_TRUE(QFile::link(victim_ + "/gone", shared_ + "/dangling"));
    // A dangling link counts as taken, though `QFileInfo::exists` follows the link and would
    // report it absent.
    EXPECT_TRUE(OutputFolder::isTaken(shared_ + "/dangling"));
    EXPECT_TRUE(OutputFolder::isTaken(victim_ + "/notes.txt"));
    EXPECT_TRUE(OutputFolder::isTaken(victim_));
    EXPECT_FALSE(OutputFolder::isTaken(shared_ + "/free"));
}

} // namespace
