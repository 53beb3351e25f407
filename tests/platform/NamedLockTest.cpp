#include "platform/NamedLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace veldar;

namespace {

constexpr uid_t kOtherUser = 65534; // "nobody" on Debian

// Runs `script` with sh as kOtherUser; false when that cannot be done here.
bool runAsOtherUser(const QString& script)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) return false;
    QProcess process;
    process.start(setpriv,
                  {QStringLiteral("--reuid=%1").arg(kOtherUser),
                   QStringLiteral("--regid=%1").arg(kOtherUser), QStringLiteral("--clear-groups"),
                   QStringLiteral("sh"), QStringLiteral("-c"), script});
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit;
}

} // namespace

// Another user of the machine plants the lock file in the shared temporary folder, where
// everyone's lock used to be, with a live process's id in it, and tries the private folder:
// neither holds this user's lock. (The program run as a user other than root, whom a planted
// file would stop for good, is in the updater's tests.)
TEST(NamedLockTest, ALockFilePlantedByAnotherUserDoesNotBlockThisUser)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0); // like /tmp
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path()));

    const QString planted = shared.filePath(QStringLiteral("OSTRA_UPDATER.lock"));
    const QString privateLock =
        shared.path() + QStringLiteral("/veldar-%1/OSTRA_UPDATER.lock").arg(::getuid());
    {
        NamedLock first(QStringLiteral("OSTRA_UPDATER")); // makes this user's private folder
        EXPECT_EQ(first.fileName(), privateLock);
    }
    const QString lockText =
        QStringLiteral("1\nOstraUpdater\n%1\n").arg(QSysInfo::machineHostName());
    const bool ran =
        runAsOtherUser(QStringLiteral("printf '%1' > '%2'; printf '%1' > '%3' 2>/dev/null; exit 0")
                           .arg(lockText, planted, privateLock));
    if (!ran) {
        qputenv("TMPDIR", oldTemp);
        GTEST_SKIP() << "setpriv is not available";
    }
    ASSERT_TRUE(QFileInfo(planted).exists());
    EXPECT_EQ(QFileInfo(planted).ownerId(), kOtherUser);
    EXPECT_FALSE(QFileInfo::exists(privateLock)) << "the other user cannot write there";

    NamedLock lock(QStringLiteral("OSTRA_UPDATER"));
    EXPECT_EQ(lock.fileName(), privateLock);
    EXPECT_TRUE(lock.acquire(2, 10));

    // The same user's second holder still waits for the first.
    NamedLock second(QStringLiteral("OSTRA_UPDATER"));
    EXPECT_FALSE(second.acquire(2, 10));
    lock.release();
    EXPECT_TRUE(second.acquire(2, 10));
    qputenv("TMPDIR", oldTemp);
}

TEST(NamedLockTest, NoPrivateFolderMeansNoLock)
{
    QTemporaryDir shared, elsewhere;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    // Someone planted a link where this user's private folder goes.
    ASSERT_TRUE(QFile::link(elsewhere.path(),
                            shared.path() + QStringLiteral("/veldar-%1").arg(::getuid())));
    NamedLock lock(QStringLiteral("OSTRA_UPDATER"));
    EXPECT_TRUE(lock.fileName().isEmpty());
    EXPECT_FALSE(lock.acquire(1, 1));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    qputenv("TMPDIR", oldTemp);
}
