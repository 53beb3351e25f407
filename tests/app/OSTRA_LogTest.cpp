/*
 * Checks OSTRA_Log, the singleton that takes Qt's message output and writes it to a log file.
 * Lines are checked both through formatLine directly and by sending qDebug and qWarning through
 * the installed log and reading the file back. SetUp creates the instance and TearDown releases
 * it, so each test starts with its own file. Calling release and then instance is how a test
 * stands for a new start of the program.
 */
#include "app/log/OSTRA_Log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

#include <unistd.h>

using namespace veldar;

namespace {

// Reads the current log file; a file that cannot be opened gives no lines, and empty lines are
// dropped by the split.
QStringList logLines()
{
    QFile file(OSTRA_Log::instance()->fileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class OSTRA_LogTest : public ::testing::Test
{
protected:
    void SetUp() override { OSTRA_Log::instance(); }
    void TearDown() override { OSTRA_Log::release(); }
};

TEST_F(OSTRA_LogTest, LinesCarryTimeAndLevel)
{
    // A fixed time makes the prefix predictable; debug lines carry no level tag, while every other
    // level is tagged in angle brackets.
    const QDateTime when(QDate(2024, 3, 1), QTime(9, 5, 7));
    const std::pair<QtMsgType, const char*> cases[] = {
        {QtDebugMsg, "03-01(09:05:07): hello\n"},
        {QtInfoMsg, "03-01(09:05:07):<INFO> hello\n"},
        {QtWarningMsg, "03-01(09:05:07):<WARNING> hello\n"},
        {QtCriticalMsg, "03-01(09:05:07):<CRITICAL> hello\n"},
        {QtFatalMsg, "03-01(09:05:07):<FATAL> hello\n"},
    };
    for (const auto& [type, line] : cases)
        EXPECT_EQ(OSTRA_Log::formatLine(type, QStringLiteral("hello"), when), QLatin1String(line));
}

TEST_F(OSTRA_LogTest, EachStartBeginsAnEmptyFileInTheCrashFolder)
{
    // The file lives in a per-user folder, named with the user id, under the system temporary
    // folder.
    EXPECT_EQ(OSTRA_Log::instance()->fileName(),
              QDir::tempPath() + QStringLiteral("/veldar-%1/OstraCrash/log.txt").arg(::getuid()));
    qDebug("first start");
    // An empty message writes no line, so after the restart only the two lines below are expected.
    qWarning("%s", ""); // nothing to say: no line
    OSTRA_Log::release();

    OSTRA_Log::instance();
    qWarning("second start");
    qDebug("plain");
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("):<WARNING> second start")));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d\\(\\d\\d:\\d\\d:\\d\\d\\): plain$"))
            .match(lines[1])
            .hasMatch())
        << lines[1].toStdString();
}

TEST_F(OSTRA_LogTest, LinesOfTwoThreadsNeverInterleave)
{
    constexpr int kLinesPerThread = 400;
    const QString a(300, QLatin1Char('a'));
    const QString b(300, QLatin1Char('b'));
    // Each thread writes 400 lines of over 300 characters; a torn or mixed line would fail the
    // whole-line pattern or the count.
    auto writer = [](const QString& text) {
        for (int i = 0; i < kLinesPerThread; ++i)
            qWarning("%s %d", qPrintable(text), i);
    };
    std::thread first(writer, a);
    std::thread second(writer, b);
    first.join();
    second.join();

    const QRegularExpression whole(
        QStringLiteral("^\\d\\d-\\d\\d\\(\\d\\d:\\d\\d:\\d\\d\\):<WARNING> (a{300}|b{300}) \\d+$"));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2 * kLinesPerThread);
    for (const QString& line : lines)
        ASSERT_TRUE(whole.match(line).hasMatch()) << line.left(80).toStdString();
}

} // namespace
