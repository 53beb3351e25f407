#include "app/crashrestarter/RestartGate.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>

namespace veldar {

namespace {

constexpr int kPollMs = 50;

bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    // "pid (name) S ...": the state follows the last ')', since the name may hold one.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return true;
    const char state = line.at(close + 2);
    return state == 'Z' || state == 'X';
}

} // namespace

bool RestartGate::pass(const QDateTime& now)
{
    QFile stamp(stampFile_);
    if (stamp.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const qint64 last = stamp.readAll().trimmed().toLongLong(&ok);
        const qint64 since = now.toSecsSinceEpoch() - last;
        // A stamp from the future (a clock set back) counts as recent, like a fresh one.
        if (ok && since < kMinimumIntervalSeconds) return false;
    }
    QSaveFile record(stampFile_);
    if (!record.open(QIODevice::WriteOnly)) return false;
    record.write(QByteArray::number(now.toSecsSinceEpoch()));
    return record.commit();
}

bool waitForProcessEnd(qint64 pid, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!processEnded(pid)) {
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

} // namespace veldar
