// A program of its own: the start-up under test creates the application object itself.
#include "app/startup/ConvClientApp.h"
#include "app/startup/SingleInstance.h"
#include "app/startup/StartUp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

constexpr int kStartTimeoutMs = 30000;

QString veldarProgram()
{
    return QFileInfo(QStringLiteral(VELDAR_EXECUTABLE)).canonicalFilePath();
}

bool listening(const QString& serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    return probe.waitForConnected(200);
}

TEST(SecondStartTest, EndsWithZeroWhileTheFirstKeepsRunning)
{
    QTemporaryDir sandbox;
    ASSERT_TRUE(sandbox.isValid());
    for (const char* folder : {"config", "tmp"})
        QDir().mkpath(sandbox.filePath(QLatin1String(folder)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox.filePath(QStringLiteral("config"))));
    qputenv("TMPDIR", QFile::encodeName(sandbox.filePath(QStringLiteral("tmp"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProgram(veldarProgram());
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start();
    ASSERT_TRUE(first.waitForStarted());
    const QString server = SingleInstance::serverNameFor(veldarProgram());
    QElapsedTimer clock;
    clock.start();
    while (!listening(server) && clock.elapsed() < kStartTimeoutMs)
        QThread::msleep(50);
    ASSERT_TRUE(listening(server)) << "the first instance did not come up";

    int argc = 1;
    char name[] = "Veldar";
    char* argv[] = {name, nullptr};
    int exitCode = -2;
    QString seenTitle, seenText;
    {
        ConvClientApp app(argc, argv, veldarProgram());
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seenTitle = box->windowTitle();
                seenText = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(20);
        // Should the second start fail to see the first, it would open its own window.
        QTimer::singleShot(kStartTimeoutMs, &app, [] {
            QApplication::closeAllWindows();
            QApplication::quit();
        });
        exitCode = StartUp::run(app);
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(seenTitle, QStringLiteral("Veldar"));
    EXPECT_EQ(seenText,
              QStringLiteral("Veldar already running, please find it on Taskbar or Notify below."));

    QThread::msleep(300);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first instance keeps running";
    const QString log = sandbox.filePath(QStringLiteral("tmp/OstraCrash/log.txt"));
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly)) << log.toStdString();
    EXPECT_TRUE(logFile.readAll().contains("Duplicated Application Notification"))
        << "the running instance received the message";

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(10000));
}

} // namespace
