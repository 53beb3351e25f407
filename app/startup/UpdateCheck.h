#pragma once

#include <QString>
#include <QStringList>

namespace veldar {

/// The silent update check at start-up: runs the updater in its check mode, waits for it and
/// hands its exit code to the start-up, which goes on or ends by it.
///
/// The update server is configuration: the settings key sUpdateServerUrl, empty by default.
/// Without an address nothing is started and no request leaves the machine.
///
/// Window thread; run() blocks it (keeping the window system served) until the updater ends,
/// for at most its wait limit: an update server that answers a byte at a time, or an updater
/// that hangs, must not keep the converter from opening. The log says when the limit ended
/// the wait; the updater is left to finish on its own.
class UpdateCheck
{
public:
    /// The settings key of the update server's base address (https).
    static constexpr char kServerKey[] = "sUpdateServerUrl";
    static constexpr char kUpdaterName[] = "OstraUpdater";
    static constexpr char kSecondStageName[] = "OstraUpdater_c";
    /// The pause before the wait, which gives the updater's first window time to come up.
    static constexpr int kSettleMs = 1000;
    /// What an updater that crashed reports: above 100, so the converter ends.
    static constexpr int kCrashedCode = 255;
    /// How long the start waits for the updater: longer than the updater's own limits on its
    /// requests (a minute each), so that a slow but working server is still waited for.
    static constexpr int kWaitLimitMs = 120000;

    struct Outcome
    {
        bool ran = false; ///< false: no address, or the updater could not be started
        int exitCode = 0;
        /// The updater's second stage is replacing the program's files: end at once.
        bool installing() const { return ran && exitCode == 0; }
    };

    /// `languageCode` is the program language's code ("en", "cn" …).
    UpdateCheck(QString programFolder, QString serverBase, QString languageCode);

    /// The server's base address from the settings store; empty when not configured.
    static QString serverFromSettings();
    /// `base` + the identifier's first and third fields, each followed by "/", + "/"; empty
    /// when `base` is empty or the identifier does not have exactly four fields.
    static QString updateAddress(const QString& base, const QString& buildIdentifier);
    /// The identifier, ".", and the version's last field without its "M"s.
    static QString currentVersion(const QString& buildIdentifier, const QString& version);

    /// The updater's arguments for this build.
    QStringList arguments(bool silent) const;
    /// Starts the updater and waits for it. A missing updater is logged and counts as no
    /// update.
    Outcome run(bool silent) const;
    /// Replaces kWaitLimitMs (tests).
    void setWaitLimit(int ms) { waitLimitMs_ = ms; }

private:
    QString programFolder_;
    QString serverBase_;
    QString languageCode_;
    int waitLimitMs_ = kWaitLimitMs;
};

} // namespace veldar
