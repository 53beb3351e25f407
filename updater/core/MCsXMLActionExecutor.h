#pragma once

#include "updater/core/InstallJournal.h"
#include "updater/core/UpdateFolders.h"
#include "updater/core/UpdateManifest.h"

#include "platform/ProcessStart.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <functional>

class QFile;

namespace veldar {

class InstallQuestions;
class Registry;

/// Installs an update from the staging folder: runs the before-install programs, replaces
/// the program's files (each new file checked against the manifest's size and MD5 first,
/// each replaced file backed up, every change journalled so restore() can undo it), applies
/// the registry operations and, at the end, runs the after-install programs and removes the
/// staging and backup folders.
///
/// Runs on the thread of its window; the questions are asked synchronously through
/// InstallQuestions.
class MCsXMLActionExecutor : public QObject
{
    Q_OBJECT
public:
    using ProgramRunner = std::function<ProcessOutcome(const QString&, const QStringList&)>;

    /// How long a before- or after-install program may run before it is left running.
    static constexpr int kProgramWaitMs = 3000;
    static constexpr qint64 kCopyBlockBytes = 512000;

    /// `manifest` is copied; `questions` and `registry` must outlive the executor.
    MCsXMLActionExecutor(const UpdateManifest& manifest, const UpdateFolders& folders,
                         InstallQuestions& questions, Registry& registry,
                         QObject* parent = nullptr);

    /// Replaces how programs are started (tests); by default startAndWait().
    void setProgramRunner(ProgramRunner runner) { runner_ = std::move(runner); }

    /// The whole installation: before-install programs, files, registry operations; the
    /// programs and the registry are skipped with `skipProgramsAndRegistry`. 4 when a
    /// before-install program failed (nothing installed), otherwise 0; installedCount()
    /// then tells how the files went.
    int run(bool skipProgramsAndRegistry);
    /// After the user confirmed: unless skipped, the after-install programs; on success the
    /// staging and backup folders are removed. Returns 0 or the failing program's result
    /// (after a warning); the folders then stay.
    int finish(bool skipProgramsAndRegistry);

    /// The number of files installed, or -1 when the installation stopped (the user gave up
    /// on a locked file, a file could not be written, or cancel()).
    int installFiles();
    /// 0, the first non-zero exit code, or -1 when a program crashed.
    int runPrograms(const QList<UpdateProgramEntry>& programs);
    void applyRegistryOperations();
    /// Puts the program folder back as it was before installFiles() (see InstallJournal).
    bool restore();

    /// Stops installFiles() at the next block; safe from any thread.
    void cancel() { cancelled_ = true; }
    int installedCount() const { return installed_; }
    /// Destinations whose new file did not match the manifest and were left alone.
    const QStringList& rejectedFiles() const { return rejected_; }

signals:
    void actionProgress(int val);
    void actionFinished();

private:
    enum class Step
    {
        Installed,
        Skipped,
        Stop
    };
    Step installEntry(const UpdateFileEntry& entry);
    bool backUp(const QString& path, const QString& backupPath);
    bool createFolderFor(const QString& path);
    bool openDestination(QFile& out, const QString& path);
    bool copyBlocks(QFile& in, QFile& out);
    static QString postRunMessage(int code);

    UpdateManifest manifest_;
    UpdateFolders folders_;
    InstallQuestions& questions_;
    Registry& registry_;
    ProgramRunner runner_;
    InstallJournal journal_;
    QSet<QString> touched_; ///< paths already journalled in this run
    std::atomic<bool> cancelled_{false};
    qint64 progressTotal_ = 0;
    qint64 copied_ = 0;
    int installed_ = 0;
    QStringList rejected_;
};

} // namespace veldar
