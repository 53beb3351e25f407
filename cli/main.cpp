#include "cli/BatchConverter.h"
#include "cli/CommandLine.h"
#include "cli/Interrupt.h"
#include "cli/LayoutDebugCommand.h"

#include "common/BuildInfo.h"
#include "common/ScratchFolder.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

// Ctrl-C asks the running conversion to stop; a second one ends the program at once.
void onInterrupt(int)
{
    auto& cancel = veldar::cli::interruptFlag();
    if (cancel.load(std::memory_order_relaxed)) std::_Exit(veldar::cli::ExitStopped);
    cancel.store(1, std::memory_order_relaxed);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veldar-convert"));
    QCoreApplication::setApplicationVersion(veldar::BuildInfo::versionText());
    // Engine messages that explain a failure are printed with it; keep the rest quiet.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    QString error;
    const auto commandLine = veldar::cli::CommandLine::parse(app.arguments().mid(1), error);
    if (!commandLine) {
        std::fprintf(stderr, "veldar-convert: %s\nTry 'veldar-convert --help'.\n",
                     qPrintable(error));
        return veldar::cli::ExitUsage;
    }
    if (commandLine->showHelp) {
        std::printf("%s", qPrintable(veldar::cli::CommandLine::helpText()));
        return 0;
    }
    if (commandLine->showVersion) {
        std::printf("veldar-convert %s\n", qPrintable(veldar::BuildInfo::versionText()));
        return 0;
    }
    if (!commandLine->debugLayout.isEmpty()) return veldar::cli::runLayoutDebug(*commandLine);
    static_assert(std::atomic<unsigned char>::is_always_lock_free,
                  "the signal handler needs a lock-free cancel flag");
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);

    // Scratch folders of runs that were killed hold pictures and package parts of their files.
    veldar::ScratchFolder::removeAbandoned();
    veldar::cli::BatchConverter converter(*commandLine, QCoreApplication::applicationDirPath());
    return converter.run();
}
