#include "updater/UpdaterFlow.h"

#include "updater/MCsConfirmUpdate.h"
#include "updater/MCsUpdateInfo.h"
#include "updater/UpdaterArguments.h"
#include "updater/UpdaterIdentity.h"
#include "updater/UpdaterResources.h"
#include "updater/core/ManifestFetcher.h"
#include "updater/core/ManifestLoader.h"
#include "updater/core/UpdateFolders.h"
#include "updater/core/UpdateVersion.h"

#include "platform/NamedLock.h"
#include "platform/ProcessStart.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextStream>

#include <unistd.h>

namespace veldar {

const char* const UpdaterFlow::kLockName = "OSTRA_UPDATER";
const char* const UpdaterFlow::kProgramName = "OstraUpdater";
const char* const UpdaterFlow::kSecondStageName = "OstraUpdater_c";

namespace {

QString fileIn(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QLatin1String(name));
}

} // namespace

UpdaterEnvironment UpdaterEnvironment::forThisProgram(QTextStream& out)
{
    UpdaterEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    env.startSecondStage = [](const QString& program, const QStringList& args) {
        return startDetached(program, args, true);
    };
    env.out = &out;
    env.caFile = QFile::decodeName(qgetenv("SSL_CERT_FILE"));
    return env;
}

UpdaterFlow::UpdaterFlow(UpdaterEnvironment environment) : env_(std::move(environment))
{
    ensureUpdaterResources();
}

UpdaterFlow::~UpdaterFlow()
{
    if (translatorInstalled_) QCoreApplication::removeTranslator(&translator_);
}

int UpdaterFlow::run(const QStringList& arguments)
{
    const UpdaterArguments args(arguments);
    // Help is for a terminal: it waits for no other updater and shows no window, which
    // would need a display and a click before the program ends.
    if (args.command() == UpdaterArguments::Command::Help) {
        if (env_.out) writeUsage(*env_.out);
        return kDone;
    }
    NamedLock lock(QLatin1String(kLockName), env_.lockFolder);
    if (!lock.acquire()) {
        qWarning("Another updater is running (%s).", qPrintable(lock.fileName()));
        return kFailed;
    }
    loadTranslation(args.language());

    switch (args.command()) {
    case UpdaterArguments::Command::CheckOnly:
        return checkOnly(args, lock);
    case UpdaterArguments::Command::DownloadSpec:
        return downloadSpecific(args);
    case UpdaterArguments::Command::Update:
        return secondStage(lock);
    case UpdaterArguments::Command::Help: // answered above
    case UpdaterArguments::Command::UpdateSpec:
    case UpdaterArguments::Command::VersionBox:
        break;
    }
    return versionBox();
}

void UpdaterFlow::loadTranslation(const QString& language)
{
    // A language without a translation keeps the built-in English texts.
    if (translator_.load(QStringLiteral(":/ostraupdater_") + language + QStringLiteral(".qm")))
        translatorInstalled_ = QCoreApplication::installTranslator(&translator_);
}

int UpdaterFlow::versionBox()
{
    QMessageBox::about(nullptr, QCoreApplication::translate("MCsUpdateInfo", "Ostra Updater"),
                       QCoreApplication::translate("MCsUpdateInfo", "Version :") +
                           updaterVersionText());
    return kDone;
}

void UpdaterFlow::writeUsage(QTextStream& out)
{
    out << "Function example: \n"
        << "\t1. checkonly\n"
        << "\tOstraUpdater checkonly lang=en updateurl=https://updates.example.com/PDF/WINx86/ "
           "currVersion=PDF_OSTRALBCN_WINx86_20141022.45 nocdn debugMode\n\n"
        << "\t2. downloadspec\n"
        << "\tOstraUpdater downloadspec lang=en updateurl=https://updates.example.com/PDF/WINx86/ "
           "currVersion=PDF_OSTRALBCN_WINx86_20141022.45 filename=cmap_korea.so,cmap_japan.so "
           "nocdn debugMode\n\n"
        << "\t3. update\n"
        << "\tOstraUpdater update\n\n";
    out.flush();
}

bool UpdaterFlow::programFolderWritable() const
{
    return ::access(QFile::encodeName(env_.programFolder).constData(), W_OK) == 0;
}

void UpdaterFlow::setUpDownloader(HTTPDownloader& downloader) const
{
    downloader.setTimeouts(kConnectTimeoutMs, kStallSeconds);
    if (!env_.caFile.isEmpty()) downloader.setCaFile(env_.caFile);
}

bool UpdaterFlow::fetchManifest(const UpdateFolders& folders, const QString& url)
{
    ManifestFetcher fetcher;
    fetcher.setDownloaderSetup([this](HTTPDownloader& d) { setUpDownloader(d); });
    if (fetcher.fetch(folders.staging(), url) == 0) return true;
    qWarning("The update information could not be fetched: %s", qPrintable(fetcher.errorString()));
    return false;
}

int UpdaterFlow::checkOnly(const UpdaterArguments& args, NamedLock& lock)
{
    // An installation the user cannot write to (one of the system's packages) is updated by
    // the system's package manager, never by us with borrowed rights.
    if (!programFolderWritable()) {
        qWarning("The program folder %s is not writable: its updates come from the package "
                 "manager.",
                 qPrintable(env_.programFolder));
        return kNoNewerVersion;
    }
    if (args.updateUrl().isEmpty()) {
        qWarning("No update address.");
        return kFailed;
    }
    const UpdateFolders folders(env_.programFolder);
    if (!fetchManifest(folders, args.updateUrl() + QStringLiteral("updateInfo.xml")))
        return kFailed;

    MCsUpdateInfo dialog(folders, args.language());
    dialog.setDownloaderSetup([this](HTTPDownloader& d) { setUpDownloader(d); });
    const int loaded = dialog.load(false, {}, args.noCdn());
    if (loaded != MCsUpdateInfo::kLoaded) return loaded;

    const UpdateManifest& manifest = dialog.manifest();
    if (!UpdateVersion::isNewer(args.currentVersion(), manifest.productVersion) ||
        (!manifest.isRelease && !args.debug())) {
        if (!args.silent())
            QMessageBox::about(
                nullptr, QCoreApplication::translate("MCsUpdateInfo", "Note!"),
                QCoreApplication::translate("MCsUpdateInfo", "No newer version is available!"));
        return kNoNewerVersion;
    }

    if (dialog.exec() != QDialog::Accepted) return kRefused;
    if (dialog.ignored()) return kIgnored;
    return startSecondStage(args, lock);
}

int UpdaterFlow::startSecondStage(const UpdaterArguments& args, NamedLock& lock)
{
    // The second stage runs from a copy, so that the updater's own file can be replaced.
    const QString program = fileIn(env_.programFolder, kProgramName);
    const QString copy = fileIn(env_.programFolder, kSecondStageName);
    if ((QFileInfo::exists(copy) && !QFile::remove(copy)) || !QFile::copy(program, copy)) {
        qWarning("Could not copy %s to %s.", qPrintable(program), qPrintable(copy));
        return kIgnored;
    }
    QStringList stageArgs{QStringLiteral("update"), QStringLiteral("lang=") + args.language()};
    if (args.silent()) stageArgs << QStringLiteral("silenceMode");
    if (args.debug()) stageArgs << QStringLiteral("debugMode");
    lock.release();
    // 0 tells the converter to end for the installation: only when one really starts.
    if (!env_.startSecondStage || !env_.startSecondStage(copy, stageArgs)) {
        qWarning("Could not start %s.", qPrintable(copy));
        return kIgnored;
    }
    return kDone;
}

int UpdaterFlow::downloadSpecific(const UpdaterArguments& args)
{
    const QString leftOver = fileIn(env_.programFolder, kSecondStageName);
    if (QFileInfo::exists(leftOver)) QFile::remove(leftOver);

    const UpdateFolders folders(env_.programFolder);
    QDir(folders.staging()).removeRecursively();
    if (!fetchManifest(folders, args.updateUrl() + args.currentVersion() +
                                    QStringLiteral("/updateInfo.xml")))
        return kFailed;

    MCsUpdateInfo dialog(folders, args.language());
    dialog.setDownloaderSetup([this](HTTPDownloader& d) { setUpDownloader(d); });
    if (dialog.load(true, args.fileNames(), args.noCdn()) != MCsUpdateInfo::kLoaded)
        return kCorrupt;
    if (dialog.exec() != QDialog::Accepted) return kRefused;
    if (dialog.ignored()) return kIgnored;

    const std::unique_ptr<Registry> registry = Registry::createForPlatform();
    MCsConfirmUpdate install(dialog.manifest(), true, *registry);
    if (install.prepare(folders) != MCsConfirmUpdate::kPrepared) return kCorrupt;
    install.run();
    return kDone;
}

int UpdaterFlow::secondStage(NamedLock& lock)
{
    const UpdateFolders folders(env_.programFolder);
    QDir().mkpath(folders.backup());
    UpdateManifest manifest;
    if (ManifestLoader(folders).load(manifest) != ManifestLoader::Result::Loaded) {
        QMessageBox::warning(nullptr, QCoreApplication::translate("MCsConfirmUpdate", "Error"),
                             QCoreApplication::translate(
                                 "MCsConfirmUpdate", "Load update information file is failed!"));
        return kCorrupt;
    }
    const std::unique_ptr<Registry> registry = Registry::createForPlatform();
    MCsConfirmUpdate dialog(manifest, false, *registry);
    if (dialog.prepare(folders) != MCsConfirmUpdate::kPrepared) return kCorrupt;
    lock.release();
    // Modal before it shows: a visible window's modality cannot change any more.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.run();
    dialog.exec();
    return kDone;
}

} // namespace veldar
