#pragma once

#include <QDateTime>
#include <QString>

namespace veldar {

/// Lets the restarter start the converter at most once a minute, so that a converter that
/// crashes while it starts does not come back for ever. The time of the last restart lives
/// in a small file.
class RestartGate
{
public:
    static constexpr qint64 kMinimumIntervalSeconds = 60;

    explicit RestartGate(const QString& stampFile) : stampFile_(stampFile) {}

    /// True when no restart is recorded within the last minute before `now`; then records
    /// `now`. False, recording nothing, when the last restart is more recent, or when the
    /// time cannot be recorded (a restart that is not recorded could loop).
    bool pass(const QDateTime& now);

private:
    QString stampFile_;
};

/// Waits until the process `pid` has ended (gone, or a zombie nobody has collected yet), for
/// at most `timeoutMs`; true when it has.
bool waitForProcessEnd(qint64 pid, int timeoutMs);

} // namespace veldar
