#pragma once

#include "updater/core/InstallQuestions.h"
#include "updater/core/UpdateFolders.h"
#include "updater/core/UpdateManifest.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MCsConfirmUpdate;
}

namespace veldar {

class MCsXMLActionExecutor;
class Registry;

/// The installation window of the second stage: shows the installation's progress, asks
/// about files in use, and after a complete installation lets the user finish with Next,
/// which runs the after-install programs and removes the staging and backup folders.
///
/// GUI thread only; the installation runs synchronously inside run().
class MCsConfirmUpdate : public QDialog, private InstallQuestions
{
    Q_OBJECT

public:
    static constexpr int kPrepared = 0;
    static constexpr int kCorrupt = 2;

    /// With `skipProgramsAndRegistry` (download-specific mode) only files are installed.
    /// `registry` must outlive the dialog.
    MCsConfirmUpdate(const UpdateManifest& manifest, bool skipProgramsAndRegistry,
                     Registry& registry, QWidget* parent = nullptr);
    ~MCsConfirmUpdate() override;

    /// Reads the staging folder's manifest of `folders` (which must outlive the dialog).
    /// kPrepared, or kCorrupt after telling the user.
    int prepare(const UpdateFolders& folders);
    /// The installation: 4 when a before-install program failed (nothing installed),
    /// otherwise 0. Call once, after prepare(). When it did not complete, Cancel is left
    /// enabled and closes the window.
    int run();

    /// Whether the last run() installed every file (Next is then enabled).
    bool installationComplete() const { return complete_; }

public slots:
    void onNext();
    void onCancel();
    void onFinished();

private:
    bool askRetryLocked(const QString& message) override;
    void warn(const QString& title, const QString& text) override;

    std::unique_ptr<Ui::MCsConfirmUpdate> ui_;
    UpdateManifest manifest_;
    bool skip_;
    Registry& registry_;
    std::unique_ptr<MCsXMLActionExecutor> executor_;
    bool complete_ = false;
    bool running_ = false;
};

} // namespace veldar
