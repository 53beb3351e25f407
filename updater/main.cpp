#include "updater/UpdaterArguments.h"
#include "updater/UpdaterFlow.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    // Help is read on a terminal that may have no display, where a widgets application
    // cannot start at all.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (veldar::UpdaterArguments(arguments).command() == veldar::UpdaterArguments::Command::Help) {
        veldar::UpdaterFlow::writeUsage(out);
        return veldar::UpdaterFlow::kDone;
    }

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    veldar::UpdaterFlow flow(veldar::UpdaterEnvironment::forThisProgram(out));
    return flow.run(QApplication::arguments().mid(1));
}
