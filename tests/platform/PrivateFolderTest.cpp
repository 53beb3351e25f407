/*
 * Checks userTempFolder and crashFolderPath with TMPDIR redirected to a temporary folder. The
 * per-user folder veldar-<uid> is made with owner-only access. A symbolic link planted at that
 * name makes both functions return empty, and nothing is written through the link.
 */
#include "platform/PrivateFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

using namespace veldar;

// The user's private folder in the shared temporary folder, where the crash reports go.
class UserTempFolder : public testing::Test
{
protected:
    void SetUp() override { qputenv("TMPDIR", QFile::encodeName(temp_.path())); }
    void TearDown() override { qputenv("TMPDIR", originalTemp_); }

    QString expected() const
    {
        return temp_.path() + QStringLiteral("/veldar-%1/").arg(::getuid());
    }

    QTemporaryDir temp_;
    QTemporaryDir victim_;
    QByteArray originalTemp_ = qgetenv("TMPDIR");
};

TEST_F(UserTempFolder, IsMadePrivateAndHoldsTheCrashFolder)
{
    EXPECT_EQ(userTempFolder(), expected());
    EXPECT_EQ(QFileInfo(expected()).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                  QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(crashFolderPath(), expected() + QStringLiteral("OstraCrash/"));
}

TEST_F(UserTempFolder, ALinkPlantedAtItsNameIsRefusedAndNothingIsWrittenThroughIt)
{
    // chopped(1) drops the trailing slash so the link sits at the folder's own name.
    ASSERT_TRUE(QFile::link(victim_.path(), expected().chopped(1)));
    EXPECT_EQ(userTempFolder(), QString());
    EXPECT_EQ(crashFolderPath(), QString());
    EXPECT_TRUE(QDir(victim_.path()).isEmpty());
}
