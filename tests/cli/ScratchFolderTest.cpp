// The scratch folder on a machine shared by several users: nothing planted at a predictable
// name is used, and the folders of runs that were killed are cleared away.
#include "common/ScratchFolder.h"
#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <cstring>
#include <ctime>

#include <sys/time.h>

using namespace veldar;
using namespace veldar::test;

namespace {

// A scratch folder an hour old whose lock names the process `pid` running `program`.
QString oldScratchFolder(const QString& temp, const char* suffix, qint64 pid, const QString& program)
{
    // The prefix is the library's own, so the folder looks like one the converter made itself,
    // with `suffix` standing for the part it would pick.
    const QString folder = temp + QLatin1Char('/') + QLatin1String(ScratchFolder::kPrefix) +
                           QLatin1String(suffix);
    QDir().mkpath(folder);
    QFile lock(folder + QStringLiteral("/.owner"));
    lock.open(QIODevice::WriteOnly);
    // The owner file gives pid, program name and this machine's host name, one per line, in the
    // same layout for the ended and the running folder.
    lock.write(QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    // `utimes` takes access then modification time; both are set an hour back, so the two folders
    // differ only in whether their owner is alive.
    const timeval anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ::utimes(QFile::encodeName(folder).constData(), anHourAgo);
    return folder;
}

} // namespace

TEST(ScratchFolder, IsPrivateAndNamedUnpredictably)
{
    // `cleanPath` drops a trailing slash, so `fileName` gives the folder's own name and not an
    // empty string.
    const QFileInfo folder(QDir::cleanPath(ScratchFolder::path()));
    EXPECT_TRUE(folder.fileName().startsWith(QLatin1String(ScratchFolder::kPrefix)));
    // The name must go at least five characters past the prefix.
    EXPECT_GT(folder.fileName().size(), int(strlen(ScratchFolder::kPrefix)) + 4);
    // Qt reports the owner and user bits alike for a file the current user owns, so these six
    // flags mean read, write and search for the owner alone; any group or other bit breaks the
    // comparison.
    EXPECT_EQ(folder.permissions(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadUser |
                                                  QFile::WriteUser | QFile::ExeUser);
}

TEST(ScratchFolder, APlantedLinkIsNeitherFollowedNorWrittenThroughAndEndedRunsAreCleared)
{
    TempDir dir;
    const QString temp = QString::fromStdString(dir.file("tmp"));
    const QString victim = QString::fromStdString(dir.file("victim"));
    QDir().mkpath(temp);
    QDir().mkpath(victim);
    // Another user's link at the name the converter used to take ("<temp>/pdf_convert/<pid>/").
    ASSERT_TRUE(QFile::link(victim, temp + QStringLiteral("/pdf_convert")));
    const QString ended =
        oldScratchFolder(temp, "ended1", 0x7ffffff0, QStringLiteral("veldar-convert")); // no pid
    // The running folder names this test process and its executable's file name, read through the
    // /proc/self/exe link, so it matches a live process.
    const QString running =
        oldScratchFolder(temp, "running", QCoreApplication::applicationPid(),
                         QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName());
    PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (Pictures and parts go through the scratch) Tj ET")
        .save(dir.file("a.pdf"));

    QProcess convert;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // `TMPDIR` points the converter at the test's own temp folder, where the planted link and the
    // two old folders wait.
    env.insert(QStringLiteral("TMPDIR"), temp);
    convert.setProcessEnvironment(env);
    convert.start(QStringLiteral(VELDAR_CONVERT),
                  {QString::fromStdString(dir.file("a.pdf")), QStringLiteral("--to"),
                   QStringLiteral("docx"), QStringLiteral("-o"),
                   QString::fromStdString(dir.file("a.docx")), QStringLiteral("-q")});
    // The converter gets up to two minutes; its standard error is printed when the exit code is
    // not 0.
    ASSERT_TRUE(convert.waitForFinished(120000));
    EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().constData();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("a.docx"))));

    // Hidden entries count too, so not even a dot-file may have been written through the planted
    // link.
    EXPECT_TRUE(QDir(victim).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_FALSE(QFileInfo::exists(ended));
    // The folder whose owner is this live test process must survive although it is as old as the
    // one removed.
    EXPECT_TRUE(QFileInfo::exists(running));
    // The run's own folder went with it.
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                   QDir::System),
              (QStringList{QStringLiteral("pdf_convert"), QFileInfo(running).fileName()}));
}
