#include "app/loading/PasswordDlg.h"

#include "ui_PasswordDlg.h"

namespace veldar {

PasswordDlg::PasswordDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PasswordDlg>())
{
    ui_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui_->btnOk, &QPushButton::clicked, this, &PasswordDlg::onOk);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &PasswordDlg::reject);
}

PasswordDlg::~PasswordDlg()
{
    password_.fill(QChar(0));
    ui_->linePassword->clear();
}

void PasswordDlg::onOk()
{
    password_ = ui_->linePassword->text();
    accept();
}

} // namespace veldar
