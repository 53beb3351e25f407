#include "updater/UpdaterFlow.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTextStream out(stdout);
    veldar::UpdaterFlow flow(veldar::UpdaterEnvironment::forThisProgram(out));
    return flow.run(QApplication::arguments().mid(1));
}
