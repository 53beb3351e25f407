#pragma once

#include <QFile>
#include <QString>

namespace veldar {

/// The record of what an installation changed in the program folder, written to the backup
/// folder before each change, so that restore() can put the folder back exactly as it was,
/// even after the installing process died half-way.
class InstallJournal
{
public:
    /// The journal's file in `backupFolder`.
    static QString pathIn(const QString& backupFolder);

    /// Starts a new journal in `backupFolder` (an earlier one is replaced). False when it
    /// cannot be written; then nothing may be changed.
    bool begin(const QString& backupFolder);
    /// `path` existed and is about to move to `backup`.
    bool recordReplaced(const QString& path, const QString& backup);
    /// `path` did not exist before.
    bool recordAdded(const QString& path);
    /// The folder `path` was created.
    bool recordFolder(const QString& path);
    /// Every change of the installation is made; restore() can still undo them.
    bool recordComplete();

    /// True when `backupFolder` holds the journal of an installation that never completed.
    static bool isInterrupted(const QString& backupFolder);

    /// Undoes the changes recorded in `backupFolder`, newest first: replaced files move back
    /// from the backup folder, added files and folders go. Can run again after an interruption.
    /// False when some change could not be undone (the journal is then kept). The journal
    /// is removed after a complete restore.
    static bool restore(const QString& backupFolder);

private:
    bool append(char kind, const QString& path, const QString& backup = QString());

    QFile file_;
};

} // namespace veldar
