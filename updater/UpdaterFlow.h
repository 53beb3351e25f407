#pragma once

#include "updater/core/HTTPDownloader.h"

#include "platform/PackageOwnership.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>

class QTextStream;

namespace veldar {

class NamedLock;
class UpdaterArguments;
class UpdateFolders;

/// What the updater takes from the system it runs on; tests replace the pieces.
struct UpdaterEnvironment
{
    using Starter = std::function<bool(const QString& program, const QStringList& args)>;
    using OwnershipTest = std::function<bool(const QString& folder)>;

    QString programFolder; ///< the updater's own folder, the one it updates
    /// Where the single-instance lock lives; empty: the user's private temporary folder.
    QString lockFolder;
    Starter startSecondStage;   ///< starts the second stage and returns at once
    QTextStream* out = nullptr; ///< receives the usage text
    /// Certificates to trust instead of the system's (a private update server); empty: the
    /// system's.
    QString caFile;
    /// Whether the system's package manager owns a folder (then it alone updates it).
    OwnershipTest packageOwned = ownedByPackageManager;
    /// The publisher's public key (PEM or 32 raw bytes) that every manifest must be signed
    /// with; empty: this build has no update key and installs nothing.
    QByteArray publicKey;

    /// The running program's: its folder, the system's process start, standard output, the
    /// certificates of SSL_CERT_FILE when set (as OpenSSL's own tools take them), and the
    /// update key installed beside the program (kPublicKeyFile).
    static UpdaterEnvironment forThisProgram(QTextStream& out);
};

/// One run of the updater, from its command line to its exit code: the single-instance
/// lock, the translation, then the command (usage, first stage, download-specific mode,
/// second stage or the version box).
///
/// Exit codes: 0 done, 1 another updater running, the manifest not fetched, a file of the
/// update refused or the installation failed (the program folder then as it was), 2 manifest
/// corrupt, 3 updater too old, 5 no newer version, 10 ignored (or the second stage could not
/// be prepared), 11 closed without accepting.
///
/// GUI thread; needs a QApplication.
class UpdaterFlow
{
public:
    static constexpr int kDone = 0;
    static constexpr int kFailed = 1;
    static constexpr int kCorrupt = 2;
    static constexpr int kUpdaterTooOld = 3;
    static constexpr int kNoNewerVersion = 5;
    static constexpr int kIgnored = 10;
    static constexpr int kRefused = 11;

    /// Requests give up when no connection is made, or nothing arrives, for this long.
    static constexpr int kConnectTimeoutMs = 10000;
    static constexpr int kStallSeconds = 30;

    /// The lock's name, shared by every updater of the user.
    static const char* const kLockName;
    static const char* const kProgramName;     ///< "OstraUpdater"
    static const char* const kSecondStageName; ///< "OstraUpdater_c"
    /// The publisher's public key beside the program, as the package installs it.
    static const char* const kPublicKeyFile; ///< "update-public-key.pem"

    explicit UpdaterFlow(UpdaterEnvironment environment);
    ~UpdaterFlow();

    /// `arguments` without the program's own name. Returns the exit code.
    int run(const QStringList& arguments);

    /// The usage text of the help command. Needs no application object, so that help works
    /// without a display.
    static void writeUsage(QTextStream& out);

private:
    int dispatch(const UpdaterArguments& args);
    int checkOnly(const UpdaterArguments& args, NamedLock& lock);
    int downloadSpecific(const UpdaterArguments& args);
    int secondStage(const UpdaterArguments& args, NamedLock& lock);
    int versionBox();
    void loadTranslation(const QString& language);
    /// True (after logging why) when this updater must leave the program folder alone.
    bool leftToPackageManager() const;
    int startSecondStage(const UpdaterArguments& args, NamedLock& lock);
    void setUpDownloader(HTTPDownloader& downloader) const;
    bool fetchManifest(const UpdateFolders& folders, const QString& url);
    /// True when this build has an update key; otherwise logs (and, unless silent, shows)
    /// that it has none.
    bool hasUpdateKey(bool silent) const;
    /// True when the staging folder's manifest carries the key's signature.
    bool stagedManifestSigned(const UpdateFolders& folders) const;

    UpdaterEnvironment env_;
    QTranslator translator_;
    bool translatorInstalled_ = false;
};

} // namespace veldar
