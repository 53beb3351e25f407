#include "platform/PackageOwnership.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

using namespace veldar;

// Decided by the package manager's records, not by who may write there: root may write
// everywhere, yet a packaged folder stays the package manager's.
TEST(PackageOwnershipTest, FoldersOfPackagesAndFoldersOfNoPackage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-query")).isEmpty())
        GTEST_SKIP() << "no dpkg on this system";
    QTemporaryDir mine;
    EXPECT_TRUE(ownedByPackageManager(QStringLiteral("/usr/bin")));
    EXPECT_TRUE(ownedByPackageManager(QStringLiteral("/usr/bin/")));
    EXPECT_FALSE(ownedByPackageManager(mine.path()));
    EXPECT_FALSE(ownedByPackageManager(mine.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(ownedByPackageManager(QString()));
    EXPECT_FALSE(ownedByPackageManager(QStringLiteral("-x")));
}
