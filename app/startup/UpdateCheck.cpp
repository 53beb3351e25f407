/*
 * Runs the updater in check mode at start-up and reports how it ended. run() needs an update
 * address built from the configured base and the build identifier, and removes a left-over second
 * stage. It then starts the updater from a worker thread while the window thread runs an event
 * loop, until that thread ends or the wait limit passes. Outcome carries the exit code, or
 * kCrashedCode after a crash; every other path reports that nothing ran.
 */
#include "app/startup/UpdateCheck.h"

#include "common/BuildInfo.h"
#include "platform/ProcessStart.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <memory>

namespace veldar {

UpdateCheck::UpdateCheck(QString programFolder, QString serverBase, QString languageCode)
    : programFolder_(std::move(programFolder)), serverBase_(std::move(serverBase)),
      languageCode_(std::move(languageCode))
{
}

QString UpdateCheck::serverFromSettings()
{
    return QSettings().value(QLatin1String(kServerKey)).toString().trimmed();
}

// Splits the identifier at "_". For base "srv" and identifier "p_q_r_s" the result is "srv/p/r//";
// "p_q_r" (three fields) gives an empty address, which run() treats as "do not check".
QString UpdateCheck::updateAddress(const QString& base, const QString& buildIdentifier)
{
    constexpr int kFields = 4;
    const QStringList fields = buildIdentifier.split(QLatin1Char('_'));
    if (base.isEmpty() || fields.size() != kFields) return QString();
    QString address = base;
    if (!address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    // The server's folders are named by product and platform; the empty last step is part
    // of the address the servers answer.
    return address + fields.at(0) + QLatin1Char('/') + fields.at(2) + QLatin1Char('/') +
           QLatin1Char('/');
}

QString UpdateCheck::currentVersion(const QString& buildIdentifier, const QString& version)
{
    QString build = version.section(QLatin1Char('.'), -1);
    build.remove(QLatin1Char('M'));
    return buildIdentifier + QLatin1Char('.') + build;
}

QStringList UpdateCheck::arguments(bool silent) const
{
    const QLatin1String identifier(BuildInfo::kBuildIdentifier);
    QStringList args{
        QStringLiteral("checkonly"),
        QStringLiteral("updateurl=") + updateAddress(serverBase_, identifier),
        QStringLiteral("currVersion=") +
            currentVersion(identifier, QLatin1String(BuildInfo::kVersion)),
        QStringLiteral("lang=") + languageCode_,
        QStringLiteral("nocdn"),
    };
    if (silent) args << QStringLiteral("silenceMode");
    return args;
}

UpdateCheck::Outcome UpdateCheck::run(bool silent) const
{
    // No address means no process is started and Outcome stays at ran == false.
    if (updateAddress(serverBase_, QLatin1String(BuildInfo::kBuildIdentifier)).isEmpty()) return {};
    const QDir folder(programFolder_);
    // A second stage that has done its work is left behind by the updater itself.
    const QString leftOver = folder.filePath(QLatin1String(kSecondStageName));
    if (QFileInfo::exists(leftOver) && !QFile::remove(leftOver))
        qWarning("Could not delete the left-over %s.", qPrintable(leftOver));

    const QString updater = folder.filePath(QLatin1String(kUpdaterName));
    if (!QFileInfo(updater).isExecutable()) {
        qWarning("No update check: %s is missing.", qPrintable(updater));
        return {};
    }
    ProcessOutcome outcome;
    const QStringList args = arguments(silent);
    // The lambda captures outcome and args by reference; both outlive the thread because wait()
    // below runs before they leave scope.
    std::unique_ptr<QThread> waiter(
        QThread::create([&] { outcome = startAndWait(updater, args, true, waitLimitMs_); }));
    waiter->start();
    QThread::msleep(kSettleMs);
    QEventLoop loop;
    // The connection is made before isFinished() is tested. A thread that ended earlier skips
    // exec(); one that ends in between still leaves its queued quit for exec() to handle.
    QObject::connect(waiter.get(), &QThread::finished, &loop, &QEventLoop::quit);
    if (!waiter->isFinished()) loop.exec();
    // Joins the thread before outcome is read and before the unique_ptr destroys the QThread.
    waiter->wait();

    switch (outcome.state) {
    case ProcessOutcome::State::Exited:
        return {true, outcome.exitCode};
    case ProcessOutcome::State::Crashed:
        qWarning("The updater crashed.");
        return {true, kCrashedCode};
    // Running means startAndWait gave up at waitLimitMs_ while the updater kept going; it is
    // treated like no check.
    case ProcessOutcome::State::Running:
        qWarning("The update check did not end within %d s: the window opens without it.",
                 waitLimitMs_ / 1000);
        return {};
    case ProcessOutcome::State::NotStarted:
        break;
    }
    qWarning("No update check: %s could not be started.", qPrintable(updater));
    return {};
}

} // namespace veldar
