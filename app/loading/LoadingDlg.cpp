/*
 * Shows a loading batch's progress by polling the loader every kPollIntervalMs instead of taking
 * signals from its worker thread. Values 0 to 100 move the bar, and kProgressDone stops the timer
 * and accepts the dialog.
 */
#include "app/loading/LoadingDlg.h"

#include "app/loading/LoadManager.h"

#include "ui_LoadingDlg.h"

namespace veldar {

LoadingDlg::LoadingDlg(const LoadManager& loader, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::CustomizeWindowHint),
      ui_(std::make_unique<Ui::LoadingDlg>()), loader_(loader)
{
    ui_->setupUi(this);
    connect(&timer_, &QTimer::timeout, this, &LoadingDlg::onPoll);
    timer_.start(kPollIntervalMs);
}

LoadingDlg::~LoadingDlg() = default;

void LoadingDlg::onPoll()
{
    const int progress = loader_.progress();
    // Any other value is ignored, and the bar keeps its last value.
    if (progress >= 0 && progress <= 100) {
        ui_->progressBar->setValue(progress);
    } else if (progress == LoadManager::kProgressDone) {
        timer_.stop();
        accept();
    }
}

} // namespace veldar
