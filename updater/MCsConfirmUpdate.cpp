#include "updater/MCsConfirmUpdate.h"

#include "ui_MCsConfirmUpdate.h"

#include "updater/UpdaterResources.h"
#include "updater/core/MCsXMLActionExecutor.h"
#include "updater/core/ManifestLoader.h"

#include <QMessageBox>

namespace veldar {

MCsConfirmUpdate::MCsConfirmUpdate(const UpdateManifest& manifest, bool skipProgramsAndRegistry,
                                   Registry& registry, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MCsConfirmUpdate>()), manifest_(manifest),
      skip_(skipProgramsAndRegistry), registry_(registry)
{
    ensureUpdaterResources();
    ui_->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    connect(ui_->m_next, &QPushButton::clicked, this, &MCsConfirmUpdate::onNext);
    connect(ui_->m_quit, &QPushButton::clicked, this, &MCsConfirmUpdate::onCancel);
}

MCsConfirmUpdate::~MCsConfirmUpdate() = default;

int MCsConfirmUpdate::prepare(const UpdateFolders& folders)
{
    ManifestLoader loader(folders);
    const ManifestLoader::Result result = loader.load(manifest_);
    if (result != ManifestLoader::Result::Loaded) {
        QMessageBox::warning(this, QCoreApplication::translate("MCsConfirmUpdate", "Error"),
                             loader.message(result));
        return kCorrupt;
    }
    InstallQuestions& questions = *this;
    executor_ = std::make_unique<MCsXMLActionExecutor>(manifest_, folders, questions, registry_);
    return kPrepared;
}

int MCsConfirmUpdate::run()
{
    ui_->m_next->setEnabled(false);
    ui_->m_quit->setEnabled(true);
    complete_ = false;
    connect(executor_.get(), &MCsXMLActionExecutor::actionProgress, ui_->progressBar,
            &QProgressBar::setValue, Qt::UniqueConnection);
    connect(executor_.get(), &MCsXMLActionExecutor::actionFinished, this,
            &MCsConfirmUpdate::onFinished, Qt::UniqueConnection);
    running_ = true;
    const int result = executor_->run(skip_);
    running_ = false;
    // A failed before-install program or a stopped installation never enables Next: Cancel
    // stays the way out, and the text no longer asks the user to wait for it.
    ui_->m_quit->setEnabled(!complete_);
    if (!complete_)
        ui_->label->setText(QCoreApplication::translate(
            "MCsConfirmUpdate",
            "The update could not be completed.\n\nPlease click \"Cancel\" to close this window."));
    return result;
}

void MCsConfirmUpdate::onFinished()
{
    complete_ = true;
    ui_->m_next->setEnabled(true);
    ui_->label->setText(QCoreApplication::translate(
        "MCsConfirmUpdate", "Congratulations!\n\nYour software is up to date now. Please click "
                            "\"Next\" to start the latest program."));
}

void MCsConfirmUpdate::onNext()
{
    if (!executor_) return;
    // On failure the executor has told the user; the window stays and the folders are kept.
    if (executor_->finish(skip_) == 0) accept();
}

void MCsConfirmUpdate::onCancel()
{
    // Files are copied before the window takes input: there is nothing left to cancel, and
    // a complete installation ends through Next. Only a failed one is closed from here.
    if (!running_ && !complete_) reject();
}

bool MCsConfirmUpdate::askRetryLocked(const QString& message)
{
    return QMessageBox::question(this, QCoreApplication::translate("MCsConfirmUpdate", "Error!"),
                                 message, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MCsConfirmUpdate::warn(const QString& title, const QString& text)
{
    QMessageBox::warning(this, title, text);
}

} // namespace veldar
