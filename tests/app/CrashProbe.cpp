// The converter as the crash test drives it: the program's own start-up, plus what only a
// test may do. "--crash" writes through a null pointer once the main window shows,
// "--overflow" runs off the end of the stack. The
// environment names a transcript file where the probe notes its start, each crash report it
// is offered (answered with Quit once the hold file exists) and its window, after which it
// closes; optionally a picture of the report dialog is saved first.
#include "app/startup/ConvClientApp.h"
#include "app/startup/StartUp.h"
#include "tests/app/DialogAnswerer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

using namespace veldar;

namespace {

constexpr int kPollMs = 50;
// A probe whose test has failed must not stay behind: it answers and ends by itself.
constexpr qint64 kHoldLimitMs = 60000;
constexpr int kLifetimeMs = 120000;

void note(const QString& line)
{
    QFile transcript(qEnvironmentVariable("VELDAR_PROBE_TRANSCRIPT"));
    if (transcript.fileName().isEmpty() || !transcript.open(QIODevice::Append)) return;
    transcript.write(line.toUtf8() + '\n');
}

QString reasonLine(const QString& description)
{
    for (const QString& line : description.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Reason:"))) return line;
    return {};
}

// Waits for the hold file, so the test can look at the report before it is answered.
void answerReport(QWidget* dialog)
{
    auto* wait = new QTimer(dialog);
    QElapsedTimer held;
    held.start();
    QObject::connect(wait, &QTimer::timeout, dialog, [dialog, wait, held] {
        const QString hold = qEnvironmentVariable("VELDAR_PROBE_HOLD");
        if (!hold.isEmpty() && !QFile::exists(hold) && held.elapsed() < kHoldLimitMs) return;
        wait->stop();
        const QString picture = qEnvironmentVariable("VELDAR_PROBE_PICTURE");
        if (!picture.isEmpty()) dialog->grab().save(picture);
        auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("m_bugTextEdit"));
        note(QStringLiteral("dialog %1 %2")
                 .arg(QLatin1String(dialog->metaObject()->className()),
                      reasonLine(text ? text->toPlainText() : QString())));
        if (auto* quit = dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")))
            quit->click();
    });
    wait->start(kPollMs);
}

void crashOnPurpose()
{
    // Volatile, so that the compiler cannot see the null pointer and turn the write into a
    // trap instruction.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

// Each call keeps a page of its own on the stack until the guard page is hit.
int runOffTheStack(int depth)
{
    volatile char page[4096];
    page[0] = char(depth);
    return depth > 1 << 30 ? page[0] : runOffTheStack(depth + 1) + page[0];
}

} // namespace

int main(int argc, char** argv)
{
    ConvClientApp app(argc, argv);
    const bool crash = app.arguments().contains(QStringLiteral("--crash"));
    const bool overflow = app.arguments().contains(QStringLiteral("--overflow"));
    note(crash ? QStringLiteral("start --crash") : QStringLiteral("start"));

    test::DialogAnswerer answerer;
    answerer.then(&answerReport);
    QTimer windowWatch;
    QObject::connect(&windowWatch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->inherits("veldar::MCsBugReportDialog")) continue;
            if (!top->inherits("veldar::ConvClientDlg")) continue;
            windowWatch.stop();
            note(QStringLiteral("window"));
            if (crash) crashOnPurpose();
            if (overflow) note(QString::number(runOffTheStack(0)));
            QApplication::closeAllWindows();
            QApplication::quit();
            return;
        }
    });
    windowWatch.start(kPollMs);
    QTimer::singleShot(kLifetimeMs, &app, [] { std::_Exit(3); });
    const int result = StartUp::run(app);
    note(QStringLiteral("exit"));
    return result;
}
