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

#include <unistd.h>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

// Upper bound both for the first instance to start listening and for the second start to finish.
constexpr int kStartTimeoutMs = 30000;

// The canonical path is what serverNameFor is given here, and what the second start receives, so
// both sides derive the same server name.
QString veldarProgram()
{
    return QFileInfo(QStringLiteral(VELDAR_EXECUTABLE)).canonicalFilePath();
}

// True once a local server of this name accepts a connection within 200 ms.
bool listening(const QString& serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    return probe.waitForConnected(200);
}

// A first instance running in a sandbox of its own (settings, temporary folder).
class FirstInstance
{
public:
    FirstInstance()
    {
        // The config home and temporary folder point into the sandbox, and the offscreen platform
        // needs no display. The variables are set before start so the child inherits them, and
        // they also hold for the second start in this process.
        for (const char* folder : {"config", "tmp"})
            QDir().mkpath(sandbox.filePath(QLatin1String(folder)));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox.filePath(QStringLiteral("config"))));
        qputenv("TMPDIR", QFile::encodeName(sandbox.filePath(QStringLiteral("tmp"))));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        process.setProgram(veldarProgram());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
        process.waitForStarted();
        const QString server = SingleInstance::serverNameFor(veldarProgram());
        QElapsedTimer clock;
        clock.start();
        // Polls every 50 ms until the first instance's server answers; up records whether it did
        // so in time.
        while (!listening(server) && clock.elapsed() < kStartTimeoutMs)
            QThread::msleep(50);
        up = listening(server);
    }
    // Asks the first instance to end and waits up to 10 s for it.
    ~FirstInstance()
    {
        process.terminate();
        process.waitForFinished(10000);
    }
    QByteArray log() const
    {
        // The log path as the program builds it under TMPDIR, here resolved inside the sandbox.
        QFile file(sandbox.filePath(QStringLiteral("tmp/veldar-%1/OstraCrash/log.txt").arg(::getuid())));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir sandbox;
    QProcess process;
    bool up = false;
};

// Starts a second instance in this process with `arguments`; any notice it shows is read and
// answered. Returns its exit code.
struct SecondStart
{
    int exitCode = -2;
    QString title, text; ///< the notice, empty when none showed
};

// The byte arrays in arguments back the argv pointers, so they must outlive app; argv ends with a
// null pointer, as the C convention requires.
SecondStart startSecond(QList<QByteArray> arguments)
{
    arguments.prepend("Veldar");
    std::vector<char*> argv;
    for (QByteArray& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(arguments.size());
    SecondStart second;
    ConvClientApp app(argc, argv.data(), veldarProgram());
    // Every 20 ms any modal message box is recorded and dismissed with Ok, so the start-up never
    // waits on a user.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            second.title = box->windowTitle();
            second.text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(20);
    // Should the second start fail to see the first, it would open its own window.
    QTimer::singleShot(kStartTimeoutMs, &app, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    second.exitCode = StartUp::run(app);
    return second;
}

TEST(SecondStartTest, WithFilesHandsThemToTheFirstWithoutANotice)
{
    FirstInstance first;
    ASSERT_TRUE(first.up) << "the first instance did not come up";
    const QString pdf = first.sandbox.filePath(QStringLiteral("report.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();

    // Handing over a file must end the second start with 0 and no notice, and the first instance
    // must log the handover.
    const SecondStart second = startSecond({QFile::encodeName(pdf)});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.text.isEmpty()) << "files go to the running window without a notice";
    QElapsedTimer clock;
    clock.start();
    // The log is polled for up to 5 s because the other process handles the handover in its own
    // time.
    while (!first.log().contains("opening 1 file(s) handed over by a second start") &&
           clock.elapsed() < 5000)
        QThread::msleep(50);
    EXPECT_TRUE(first.log().contains("opening 1 file(s) handed over by a second start"));
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

TEST(SecondStartTest, EndsWithZeroWhileTheFirstKeepsRunning)
{
    FirstInstance first;
    ASSERT_TRUE(first.up) << "the first instance did not come up";

    const SecondStart second = startSecond({});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.title, QStringLiteral("Veldar"));
    EXPECT_EQ(second.text,
              QStringLiteral("Veldar already running, please find it on Taskbar or Notify below."));

    // A short pause gives the first instance time to react before its state and log are checked.
    QThread::msleep(300);
    EXPECT_EQ(first.process.state(), QProcess::Running) << "the first instance keeps running";
    EXPECT_TRUE(first.log().contains("Duplicated Application Notification"))
        << "the running instance received the message";
}

} // namespace
