#pragma once

#include "updater/core/UpdateFolders.h"
#include "updater/core/UpdateManifest.h"

#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>

namespace veldar {

class InstallJournal;
class InstallQuestions;

/// Installs the new files of an update all together or not at all.
///
/// stage() copies each new file from the staging folder to a fresh file beside its
/// destination (created exclusively, never through a link), checking its size and MD5 on the
/// way and that its destination's folder, every link resolved, lies in the program folder.
/// Only when every file is staged does commit() move the old files into the backup folder and
/// rename the new ones over their destinations: renaming replaces a link at a destination, it
/// never writes through one. Every change is journalled before it is made, so rollback() (or
/// InstallJournal::restore() after a crash) leaves the program folder exactly as it was.
///
/// Thread of its caller; questions are asked synchronously.
class InstallTransaction
{
public:
    /// Bytes of new files copied so far, after every block.
    using Progress = std::function<void(qint64 copied)>;
    static constexpr qint64 kCopyBlockBytes = 512000;

    /// `journal` must have begun; `folders`, `journal` and `questions` outlive the transaction.
    InstallTransaction(const UpdateFolders& folders, InstallJournal& journal,
                       InstallQuestions& questions);
    ~InstallTransaction();
    InstallTransaction(const InstallTransaction&) = delete;
    InstallTransaction& operator=(const InstallTransaction&) = delete;

    void setProgress(Progress progress) { progress_ = std::move(progress); }
    /// Checked between blocks; a set flag fails stage().
    void setCancelFlag(const std::atomic<bool>* cancelled) { cancelled_ = cancelled; }

    /// Stages `entry`'s new file. False (after telling the user why) when it cannot be:
    /// the update must then be rolled back. An entry without a staged file is left out when
    /// its installed copy is current or the update skips it.
    bool stage(const UpdateFileEntry& entry);
    /// Puts every staged file in place, backing up what it replaces. False after a failure
    /// (the user was told); roll back then.
    bool commit();
    /// Undoes everything this installation changed, staged files included.
    bool rollback();

    /// How many files stage() took in.
    int stagedCount() const { return int(staged_.size()); }

private:
    struct Staged
    {
        UpdateFileEntry entry;
        QString temporary; ///< the new file beside its destination
    };

    enum class Copy
    {
        Verified,
        Mismatch, ///< other bytes than the manifest describes
        Failed
    };
    /// createTemporary()'s result when not even the journal can be written.
    static constexpr int kJournalFailed = -2;

    bool refuse(const QString& text);
    bool createFolderFor(const QString& path);
    int createTemporary(const QString& destination, QString* temporary);
    Copy copyVerified(const QString& source, int fd, const UpdateFileEntry& entry);
    bool moveToBackup(const QString& path, const QString& backupPath);
    bool putInPlace(const Staged& staged);

    const UpdateFolders& folders_;
    InstallJournal& journal_;
    InstallQuestions& questions_;
    Progress progress_;
    const std::atomic<bool>* cancelled_ = nullptr;
    QList<Staged> staged_;
    QSet<QString> backedUp_; ///< paths whose old file is in the backup folder already
    qint64 copied_ = 0;
};

} // namespace veldar
