/*
 * Holds the crash reporting's settings in one lazily created State: the log path, the build
 * identifier and the folder choice. install() and setBuild() both rebuild the handler's setup from
 * it. A later setBuild() therefore re-points an installed handler, and one set before install() is
 * picked up by install(). folder() derives the report folder afresh from the same state.
 * offerPendingReport() shows a pending report and then deletes its files.
 */
#include "app/crash/CrashReporting.h"

#include "app/crash/MCsBugReportDialog.h"
#include "platform/crash/CrashHandler.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

namespace veldar {

namespace CrashReporting {

namespace {

// The program's own name for the restarter; Windows builds add ".exe".
#ifdef Q_OS_WIN
constexpr char kRestarterName[] = "CrashRestarter.exe";
#else
constexpr char kRestarterName[] = "CrashRestarter";
#endif

struct State
{
    QString logPath;
    QString buildIdentifier;
    bool inProgramFolder = false;
};

State& state()
{
    // Created on first use and shared by every function here.
    static State s;
    return s;
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

CrashHandlerSetup handlerSetup()
{
    const CrashReportFolder reports = folder();
    // The folder is created before the handler is pointed at it.
    reports.ensureExists();
    // In order: the report folder, the log, the build, the restarter lying beside the program, the
    // program itself, and the program's folder.
    return {reports.path(),
            state().logPath,
            state().buildIdentifier,
            programFolder() + QLatin1Char('/') + QLatin1String(kRestarterName),
            QCoreApplication::applicationFilePath(),
            programFolder()};
}

} // namespace

void install(const QString& logPath)
{
    state().logPath = logPath;
    if (!CrashHandler::install(handlerSetup())) qWarning("crash handler: cannot be installed");
}

void setBuild(const QString& buildIdentifier, bool inProgramFolder)
{
    state().buildIdentifier = buildIdentifier;
    state().inProgramFolder = inProgramFolder;
    // Before install() nothing is handed over; install() reads the same state later.
    if (CrashHandler::isInstalled()) CrashHandler::setup(handlerSetup());
}

CrashReportFolder folder()
{
    // Built fresh on each call, so it follows the latest setBuild().
    return CrashReportFolder(state().buildIdentifier, state().inProgramFolder, programFolder());
}

QString serverAddress()
{
    return QSettings().value(QLatin1String(kServerKey)).toString();
}

bool offerPendingReport(QWidget* parent)
{
    const CrashReportFolder reports = folder();
    if (!reports.isPending()) return false;
    QFile state(reports.filePath(CrashReportFolder::kStateFile));
    const QString description =
        state.open(QIODevice::ReadOnly) ? QString::fromUtf8(state.readAll()) : QString();
    qInfo("crash report offered: %s", qPrintable(reports.path()));
    {
        MCsBugReportDialog dialog(reports, description, serverAddress(), parent);
        dialog.exec();
    }
    // Runs whether the user saved, uploaded or cancelled.
    reports.deleteReportFiles();
    return true;
}

} // namespace CrashReporting

} // namespace veldar
