#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class LoadingDlg;
}
namespace veldar {

class LoadManager;

/// The small progress window of a large loading batch: polls the loader's progress and
/// closes itself (accepted) once the loader reports it is done.
/// Window thread only; the loader must outlive it.
class LoadingDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 50;

    LoadingDlg(const LoadManager& loader, QWidget* parent);
    ~LoadingDlg() override;

private slots:
    void onPoll();

private:
    std::unique_ptr<Ui::LoadingDlg> ui_;
    const LoadManager& loader_;
    QTimer timer_;
};

} // namespace veldar
