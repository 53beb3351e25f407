// A real crash of the converter (the probe build of it, tests/app/CrashProbe.cpp): the report
// it leaves, the restart, the report offered at the next start and gone after Quit.
#include "app/crashrestarter/RestartGate.h"
#include "common/BuildInfo.h"
#include "platform/PrivateFolder.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

// Bounds each probe run and each wait on the transcript; the probe also ends itself after its own
// lifetime.
constexpr int kRunTimeoutMs = 60000;

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class CrashRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox_.isValid());
        for (const char* folder : {"config", "tmp"})
            QDir().mkpath(sandbox_.filePath(QLatin1String(folder)));
        // QProcess children inherit this environment, so the probe's settings and its crash folder
        // under TMPDIR stay inside this test's sandbox.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox_.filePath(QStringLiteral("config"))));
        qputenv("TMPDIR", QFile::encodeName(sandbox_.filePath(QStringLiteral("tmp"))));
        // The offscreen platform lets the probe show its windows without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // These two variables tell the probe where to write its transcript and which file to wait
        // for before it answers a report.
        qputenv("VELDAR_PROBE_TRANSCRIPT", QFile::encodeName(transcriptPath()));
        qputenv("VELDAR_PROBE_HOLD", QFile::encodeName(holdPath()));
    }

    // The next test's sandbox is made in the temporary folder this one found.
    void TearDown() override { qputenv("TMPDIR", originalTemp_); }

    QString transcriptPath() const { return sandbox_.filePath(QStringLiteral("transcript.txt")); }
    QString holdPath() const { return sandbox_.filePath(QStringLiteral("hold")); }
    QString reportFile(const char* name) const
    {
        // The sandbox is the temporary folder here too (TMPDIR), so the path is the program's.
        return crashFolderPath() + QLatin1String(BuildInfo::kBuildIdentifier) + QLatin1Char('/') +
               QLatin1String(name);
    }
    QStringList transcript() const
    {
        return readAll(transcriptPath()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool waitForTranscript(int lines) const
    {
        QElapsedTimer clock;
        clock.start();
        // Polls every 50 ms and counts only non-empty lines, because the probe writes a newline
        // after each note.
        while (transcript().size() < lines && clock.elapsed() < kRunTimeoutMs)
            QThread::msleep(50);
        return transcript().size() >= lines;
    }

    // Read when the fixture is built, before SetUp points TMPDIR into the sandbox; sandbox_ itself
    // is made then, in the original temporary folder.
    QByteArray originalTemp_ = qgetenv("TMPDIR");
    QTemporaryDir sandbox_;
};

TEST_F(CrashRunTest, LeavesAReportComesBackOffersItOnceAndForgetsItAfterQuit)
{
    QProcess crashing;
    crashing.setProcessChannelMode(QProcess::ForwardedChannels);
    crashing.start(QStringLiteral(VELDAR_CRASH_PROBE), {QStringLiteral("--crash")});
    ASSERT_TRUE(crashing.waitForFinished(kRunTimeoutMs));
    // A write through a null pointer ends the process by signal, so QProcess reports CrashExit
    // rather than an exit code.
    EXPECT_EQ(crashing.exitStatus(), QProcess::CrashExit) << "the process ends by its signal";

    // The report, before the restarted converter may answer it (it waits for the hold file).
    const QString description = readAll(reportFile("programState.txt"));
    EXPECT_TRUE(description.contains(
        QStringLiteral("Reason: Access Violation [SIGSEGV/SEGV_MAPERR] (0xB) at address 0x")))
        << description.left(2000).toStdString();
    EXPECT_TRUE(
        description.contains(QStringLiteral("Write attempt to address 0x0000000000000000")));
    EXPECT_TRUE(description.contains(
        QStringLiteral("Module Name : %1\n").arg(QStringLiteral(VELDAR_CRASH_PROBE))));
    EXPECT_TRUE(description.contains(QStringLiteral("******SYSTEM INFORMATION*******")));
    EXPECT_TRUE(description.contains(QStringLiteral(" MB/Total:")));
    EXPECT_TRUE(description.contains(QStringLiteral(";;Thread Count : ")));
    const QString dump = readAll(reportFile("dumpfile.dmp"));
    EXPECT_TRUE(dump.startsWith(QStringLiteral("VELDAR-CRASHDUMP 1\n")));
    // Each of these lines starts with a newline, so it has to open a line of the dump, not merely
    // appear inside one.
    for (const char* line : {"\nsignal 11 SIGSEGV code 1 SEGV_MAPERR\n", "\nfault 0x0\n",
                             "\nregister rip 0x", "\nframe 1 0x", "\nmodule 0x", "\nstack 0x"})
        EXPECT_TRUE(dump.contains(QLatin1String(line))) << line;

    // The restarted converter offers the report; the test lets it answer Quit.
    QFile(holdPath()).open(QIODevice::WriteOnly);
    // Six lines: the crashing run writes "start --crash" and "window", then the restarted probe
    // writes start, dialog, window and exit.
    ASSERT_TRUE(waitForTranscript(6)) << transcript().join(QLatin1Char('|')).toStdString();
    // Skips the crashing run's two lines, so positions 0 to 3 hold the restarted probe's four
    // lines.
    const QStringList restart = transcript().mid(2, 4);
    EXPECT_EQ(restart.value(0), QStringLiteral("start")) << "the restarter started it again";
    EXPECT_TRUE(restart.value(1).startsWith(
        QStringLiteral("dialog veldar::MCsBugReportDialog Reason: Access Violation [SIGSEGV")))
        << restart.value(1).toStdString();
    EXPECT_EQ(restart.value(2), QStringLiteral("window"));
    EXPECT_EQ(restart.value(3), QStringLiteral("exit"));
    // After Quit both report files are gone, so the next start finds nothing to offer.
    EXPECT_FALSE(QFile::exists(reportFile("dumpfile.dmp")));
    EXPECT_FALSE(QFile::exists(reportFile("programState.txt")));

    // The start after that has nothing to offer.
    QProcess next;
    next.setProcessChannelMode(QProcess::ForwardedChannels);
    next.start(QStringLiteral(VELDAR_CRASH_PROBE), QStringList());
    ASSERT_TRUE(next.waitForFinished(kRunTimeoutMs));
    // The third run adds only three lines, from position 6 on, with no dialog line, because no
    // report is left.
    EXPECT_EQ(transcript().mid(6), (QStringList{"start", "window", "exit"}));
}

TEST_F(CrashRunTest, AStackOverflowReachesTheHandlerToo)
{
    QProcess crashing;
    crashing.setProcessChannelMode(QProcess::ForwardedChannels);
    crashing.start(QStringLiteral(VELDAR_CRASH_PROBE), {QStringLiteral("--overflow")});
    ASSERT_TRUE(crashing.waitForFinished(kRunTimeoutMs));
    // The overflow run writes "start" rather than "start --crash", since the probe only marks
    // --crash, but the count is still two lines before the restart.
    EXPECT_TRUE(readAll(reportFile("programState.txt"))
                    .contains(QStringLiteral("Reason: Stack Overflow [SIGSEGV/SEGV_MAPERR]")));
    // Lets the restarted probe answer and end.
    QFile(holdPath()).open(QIODevice::WriteOnly);
    // Same count as the null-pointer run: two lines from the overflowing run and four from the
    // restarted probe.
    EXPECT_TRUE(waitForTranscript(6)) << transcript().join(QLatin1Char('|')).toStdString();
}

TEST(RestartGateTest, AtMostOnceAMinute)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString stamp = folder.filePath(QStringLiteral("lastRestart"));
    RestartGate gate(stamp);
    // A fixed instant keeps the cases independent of the clock.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    struct Case
    {
        qint64 secondsAfterStart;
        bool passes;
    };
    // The first passes and is recorded; within a minute of a recorded one nothing passes.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{59, false}, Case{60, true},
                          Case{61, false}, Case{30, false}, Case{200, true}})
        EXPECT_EQ(gate.pass(start.addSecs(c.secondsAfterStart)), c.passes) << c.secondsAfterStart;

    // The stamp's folder does not exist, so the restart cannot be recorded and pass refuses it.
    RestartGate unwritable(folder.filePath(QStringLiteral("missing/lastRestart")));
    EXPECT_FALSE(unwritable.pass(start)) << "a restart that cannot be recorded could loop";
}

} // namespace
