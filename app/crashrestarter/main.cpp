// CrashRestarter CONVERTER PID: started by the crash handler of the converter at PID. Waits
// until that process has ended, since the new converter would otherwise meet the old one's
// single-instance lock, then starts CONVERTER again, at most once a minute.
#include "app/crashrestarter/RestartGate.h"
#include "platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

using namespace veldar;

namespace {

// The crashed process ends as soon as its report is written; this is a generous bound.
constexpr int kWaitForEndMs = 60000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: CrashRestarter CONVERTER PID\n", stderr);
        return 2;
    }
    const QString converter = args.at(1);
    bool ok = false;
    const qint64 pid = args.at(2).toLongLong(&ok);
    if (!ok || pid <= 0 || !QFileInfo(converter).isExecutable()) return 2;
    if (!waitForProcessEnd(pid, kWaitForEndMs)) return 3;

    const QString folder = crashFolderPath();
    if (folder.isEmpty() || !ensurePrivateFolder(folder)) return 4;
    RestartGate gate(folder + QStringLiteral("lastRestart"));
    if (!gate.pass(QDateTime::currentDateTimeUtc())) return 0;
    return QProcess::startDetached(converter, {}, QFileInfo(converter).absolutePath()) ? 0 : 5;
}
