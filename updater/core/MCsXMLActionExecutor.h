#pragma once

#include "updater/core/InstallJournal.h"
#include "updater/core/UpdateFolders.h"
#include "updater/core/UpdateManifest.h"

#include "platform/ProcessStart.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>

namespace veldar {

class InstallQuestions;
class Registry;

/// Installs an update from the staging folder: runs the before-install programs, replaces
/// the program's files all together or not at all (InstallTransaction: each new file checked
/// against the manifest's size and MD5 before any old one is touched, each replaced file
/// backed up, every change journalled so restore() can undo it), applies the registry
/// operations once the files are in and, at the end, runs the after-install programs and
/// removes the staging and backup folders.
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

    /// `manifest` is copied; `questions` and `registry` must outlive the executor.
    MCsXMLActionExecutor(const UpdateManifest& manifest, const UpdateFolders& folders,
                         InstallQuestions& questions, Registry& registry,
                         QObject* parent = nullptr);

    /// Replaces how programs are started (tests); by default startAndWait().
    void setProgramRunner(ProgramRunner runner) { runner_ = std::move(runner); }

    /// The whole installation: before-install programs, files, registry operations; the
    /// programs and the registry are skipped with `skipProgramsAndRegistry`. 4 when a
    /// before-install program failed (nothing installed), otherwise 0; installedCount()
    /// then tells how the files went. The registry is changed only when the files went in.
    int run(bool skipProgramsAndRegistry);
    /// After the user confirmed: unless skipped, the after-install programs; on success the
    /// staging and backup folders are removed. Returns 0 or the failing program's result
    /// (after a warning); the folders then stay.
    int finish(bool skipProgramsAndRegistry);

    /// The number of files installed, or -1 when the installation was refused or stopped (a
    /// new file not as the manifest says or missing, a destination outside the program
    /// folder, the user gave up on a locked file, a file could not be written, or cancel());
    /// the program folder is then as it was before.
    int installFiles();
    /// 0, the first non-zero exit code, or -1 when a program crashed.
    int runPrograms(const QList<UpdateProgramEntry>& programs);
    void applyRegistryOperations();
    /// Puts the program folder back as it was before installFiles() (see InstallJournal).
    bool restore();

    /// Stops installFiles() at the next block; safe from any thread.
    void cancel() { cancelled_ = true; }
    int installedCount() const { return installed_; }

signals:
    void actionProgress(int val);
    void actionFinished();

private:
    static QString postRunMessage(int code);

    UpdateManifest manifest_;
    UpdateFolders folders_;
    InstallQuestions& questions_;
    Registry& registry_;
    ProgramRunner runner_;
    InstallJournal journal_;
    std::atomic<bool> cancelled_{false};
    qint64 progressTotal_ = 0;
    int installed_ = 0;
};

} // namespace veldar
