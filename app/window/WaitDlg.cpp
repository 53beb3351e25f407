#include "app/window/WaitDlg.h"

#include "ui_WaitDlg.h"

#include <QMovie>

namespace veldar {

// Builds the wait window and starts its animation at once, from a GIF resource owned by the
// dialog.
WaitDlg::WaitDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::WaitDlg>()),
      animation_(new QMovie(QStringLiteral(":/res/wait_black.gif"), QByteArray(), this))
{
    ui_->setupUi(this);
    // Removes the title bar's help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui_->labelAnimation->setMovie(animation_);
    animation_->start();
}

WaitDlg::~WaitDlg() = default;

} // namespace veldar
