/*
 * Runs the updater from its command line. run() parses the arguments and answers help without
 * taking the lock; it then holds a named lock and dispatches. checkonly fetches the signed
 * manifest, shows MCsUpdateInfo, and after a completed download starts a copy of the program with
 * "update". downloadspec downloads and installs named files in this same process. update, the
 * second stage, checks the staged manifest's signature again and installs it through
 * MCsConfirmUpdate. Each of these first refuses a package-owned or unwritable program folder and a
 * build without a public key. UpdaterEnvironment supplies the folder, the starter, the output, the
 * CA file and the key.
 */
#include "updater/UpdaterFlow.h"

#include "updater/MCsConfirmUpdate.h"
#include "updater/MCsUpdateInfo.h"
#include "updater/UpdaterArguments.h"
#include "updater/UpdaterIdentity.h"
#include "updater/UpdaterResources.h"
#include "updater/core/ManifestFetcher.h"
#include "updater/core/ManifestLoader.h"
#include "updater/core/SignatureVerifier.h"
#include "updater/core/UpdateFolders.h"
#include "updater/core/UpdateManifest.h"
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
const char* const UpdaterFlow::kPublicKeyFile = "update-public-key.pem";

namespace {

QString fileIn(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QLatin1String(name));
}

// Keys and signatures are small; anything large at their names is not one.
constexpr qint64 kMaxKeyBytes = 64 * 1024;

// Returns empty for a missing, unreadable or oversized file; callers treat empty as "no key" or
// "no signature". read(maxBytes) also caps a file that grows after the size check.
QByteArray smallFile(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes) return QByteArray();
    return file.read(maxBytes);
}

} // namespace

UpdaterEnvironment UpdaterEnvironment::forThisProgram(QTextStream& out)
{
    UpdaterEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    // The second stage's start is a replaceable function, so the flow can run without starting a
    // real process.
    env.startSecondStage = [](const QString& program, const QStringList& args) {
        return startDetached(program, args, true);
    };
    env.out = &out;
    // Empty when SSL_CERT_FILE is unset; setUpDownloader() then sets no CA file.
    env.caFile = QFile::decodeName(qgetenv("SSL_CERT_FILE"));
    env.publicKey =
        smallFile(fileIn(env.programFolder, UpdaterFlow::kPublicKeyFile), kMaxKeyBytes);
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
    // The lock is held for the rest of run() unless a stage releases it first.
    NamedLock lock(QLatin1String(kLockName), env_.lockFolder);
    if (!lock.acquire()) {
        // An empty lock file name separates "no private folder for the lock" from "held by another
        // updater".
        if (lock.fileName().isEmpty())
            qWarning("No private folder for the updater's lock in %s (another user took its "
                     "name): no update.",
                     qPrintable(QDir::tempPath()));
        else
            qWarning("Another updater is running (%s).", qPrintable(lock.fileName()));
        return kFailed;
    }
    loadTranslation(args.language());

    // UpdateSpec is treated like no command at all and shows the version box.
    switch (args.command()) {
    case UpdaterArguments::Command::CheckOnly:
        return checkOnly(args, lock);
    case UpdaterArguments::Command::DownloadSpec:
        return downloadSpecific(args);
    case UpdaterArguments::Command::Update:
        return secondStage(args, lock);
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

bool UpdaterFlow::leftToPackageManager() const
{
    // A packaged installation is updated by the package manager, never by us: not even by
    // root, who could write there.
    if (env_.packageOwned && env_.packageOwned(env_.programFolder)) {
        qWarning("The program folder %s belongs to an installed package: its updates come from "
                 "the package manager.",
                 qPrintable(env_.programFolder));
        return true;
    }
    // Checks that the folder is writable before anything is fetched, so an update that cannot be
    // written is never started.
    if (::access(QFile::encodeName(env_.programFolder).constData(), W_OK) != 0) {
        qWarning("The program folder %s is not writable: no update.",
                 qPrintable(env_.programFolder));
        return true;
    }
    return false;
}

void UpdaterFlow::setUpDownloader(HTTPDownloader& downloader) const
{
    // Every downloader of the manifest and of the update gets the same time-outs and CA file.
    downloader.setTimeouts(kConnectTimeoutMs, kStallSeconds);
    if (!env_.caFile.isEmpty()) downloader.setCaFile(env_.caFile);
}

bool UpdaterFlow::hasUpdateKey(bool silent) const
{
    if (SignatureVerifier(env_.publicKey).hasKey()) return true;
    // Without the publisher's key anyone who can answer for the server (any certificate the
    // system trusts) would decide what is installed and run.
    const QString text = QCoreApplication::translate(
        "MCsUpdateInfo", "This build has no update key: it installs no update.");
    qWarning("%s", qPrintable(text));
    if (!silent)
        QMessageBox::about(nullptr, QCoreApplication::translate("MCsUpdateInfo", "Note!"), text);
    return false;
}

bool UpdaterFlow::stagedManifestSigned(const UpdateFolders& folders) const
{
    const QString manifest = folders.manifestFile();
    const QByteArray data = smallFile(manifest, UpdateManifest::kMaxBytes);
    const QByteArray signature =
        smallFile(manifest + QStringLiteral(".sig"), ManifestFetcher::kMaxSignatureBytes);
    // An empty manifest fails even before its signature is checked; the signature is read from the
    // same path with ".sig" added.
    if (!data.isEmpty() && SignatureVerifier(env_.publicKey).verify(data, signature)) return true;
    qWarning("%s does not carry the update key's signature.", qPrintable(manifest));
    return false;
}

bool UpdaterFlow::fetchManifest(const UpdateFolders& folders, const QString& url)
{
    ManifestFetcher fetcher;
    fetcher.setPublicKey(env_.publicKey);
    fetcher.setDownloaderSetup([this](HTTPDownloader& d) { setUpDownloader(d); });
    // The manifest lands in the staging folder and is checked against the public key; 0 means it
    // was fetched.
    if (fetcher.fetch(folders.staging(), url) == 0) return true;
    qWarning("The update information could not be fetched: %s", qPrintable(fetcher.errorString()));
    return false;
}

int UpdaterFlow::checkOnly(const UpdaterArguments& args, NamedLock& lock)
{
    // A packaged installation is reported as having no newer version rather than as a failure.
    if (leftToPackageManager()) return kNoNewerVersion;
    if (!hasUpdateKey(args.silent())) return kFailed;
    if (args.updateUrl().isEmpty()) {
        qWarning("No update address.");
        return kFailed;
    }
    const UpdateFolders folders(env_.programFolder);
    // The address is joined as it stands, so updateurl must end with "/": ".../WINx86/" +
    // "updateInfo.xml".
    if (!fetchManifest(folders, args.updateUrl() + QStringLiteral("updateInfo.xml")))
        return kFailed;

    MCsUpdateInfo dialog(folders, args.language());
    dialog.setDownloaderSetup([this](HTTPDownloader& d) { setUpDownloader(d); });
    const int loaded = dialog.load(false, {}, args.noCdn());
    // The load result is returned unchanged: kCorrupt (2) or kUpdaterTooOld (3).
    if (loaded != MCsUpdateInfo::kLoaded) return loaded;

    const UpdateManifest& manifest = dialog.manifest();
    // A version that is not newer, or a pre-release without debugMode, counts as no update.
    if (!UpdateVersion::isNewer(args.currentVersion(), manifest.productVersion) ||
        (!manifest.isRelease && !args.debug())) {
        if (!args.silent())
            QMessageBox::about(
                nullptr, QCoreApplication::translate("MCsUpdateInfo", "Note!"),
                QCoreApplication::translate("MCsUpdateInfo", "No newer version is available!"));
        return kNoNewerVersion;
    }

    const int answer = dialog.exec();
    // failed() goes first because a refused file also rejects. ignored() comes after the accepted
    // check because Ignore also accepts.
    if (dialog.failed()) return kFailed;
    if (answer != QDialog::Accepted) return kRefused;
    if (dialog.ignored()) return kIgnored;
    return startSecondStage(args, lock);
}

int UpdaterFlow::startSecondStage(const UpdaterArguments& args, NamedLock& lock)
{
    // The second stage runs from a copy, so that the updater's own file can be replaced.
    const QString program = fileIn(env_.programFolder, kProgramName);
    const QString copy = fileIn(env_.programFolder, kSecondStageName);
    // An old copy is removed first because QFile::copy does not overwrite an existing file.
    if ((QFileInfo::exists(copy) && !QFile::remove(copy)) || !QFile::copy(program, copy)) {
        qWarning("Could not copy %s to %s.", qPrintable(program), qPrintable(copy));
        // A copy or start failure returns kIgnored, not kDone, so the caller does not end for an
        // installation that will not run.
        return kIgnored;
    }
    QStringList stageArgs{QStringLiteral("update"), QStringLiteral("lang=") + args.language()};
    if (args.silent()) stageArgs << QStringLiteral("silenceMode");
    if (args.debug()) stageArgs << QStringLiteral("debugMode");
    // Released before the start so that the second stage, which takes the same lock in run(), does
    // not find it held.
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
    if (leftToPackageManager() || !hasUpdateKey(args.silent())) return kFailed;
    const QString leftOver = fileIn(env_.programFolder, kSecondStageName);
    // A second-stage copy left over from an earlier update is removed.
    if (QFileInfo::exists(leftOver)) QFile::remove(leftOver);

    const UpdateFolders folders(env_.programFolder);
    // The staging folder is emptied so that only the manifest fetched now is used.
    QDir(folders.staging()).removeRecursively();
    // This address adds the current version as a folder, e.g. updateurl + version +
    // "/updateInfo.xml".
    if (!fetchManifest(folders, args.updateUrl() + args.currentVersion() +
                                    QStringLiteral("/updateInfo.xml")))
        return kFailed;

    MCsUpdateInfo dialog(folders, args.language());
    dialog.setDownloaderSetup([this](HTTPDownloader& d) { setUpDownloader(d); });
    // Any load failure, including kUpdaterTooOld, becomes kCorrupt here.
    if (dialog.load(true, args.fileNames(), args.noCdn()) != MCsUpdateInfo::kLoaded)
        return kCorrupt;
    const int answer = dialog.exec();
    if (dialog.failed()) return kFailed;
    if (answer != QDialog::Accepted) return kRefused;
    if (dialog.ignored()) return kIgnored;

    const std::unique_ptr<Registry> registry = Registry::createForPlatform();
    // true installs files only, with no programs and no registry; the registry is declared first,
    // so it outlives the dialog as required.
    MCsConfirmUpdate install(dialog.manifest(), true, *registry);
    if (install.prepare(folders) != MCsConfirmUpdate::kPrepared) return kCorrupt;
    install.run();
    return install.installationComplete() ? kDone : kFailed;
}

int UpdaterFlow::secondStage(const UpdaterArguments& args, NamedLock& lock)
{
    if (leftToPackageManager() || !hasUpdateKey(args.silent())) return kFailed;
    const UpdateFolders folders(env_.programFolder);
    // The backup folder is created before anything is installed.
    QDir().mkpath(folders.backup());
    UpdateManifest manifest;
    // Checked again here: the files to install are read from disk, not from the first stage.
    if (!stagedManifestSigned(folders) ||
        ManifestLoader(folders).load(manifest) != ManifestLoader::Result::Loaded) {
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
    // The user was told; the program folder is as it was.
    return dialog.installationComplete() ? kDone : kFailed;
}

} // namespace veldar
