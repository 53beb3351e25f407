/*
 * A password prompt in which Ok hands the typed text to the optional check. The dialog accepts
 * when the check passes or there is none; otherwise it wipes the text and counts down the
 * attempts. It shows the wrong-password note until the count reaches zero, then closes with
 * Refused.
 */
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
    ui_->_wrongPassword->hide();
}

void PasswordDlg::setCheck(Check check, int attempts)
{
    check_ = std::move(check);
    attemptsLeft_ = attempts;
}

PasswordDlg::~PasswordDlg()
{
    // Overwrites the characters in place before the string is released.
    password_.fill(QChar(0));
    ui_->linePassword->clear();
}

void PasswordDlg::onOk()
{
    password_ = ui_->linePassword->text();
    if (!check_ || check_(password_)) {
        accept();
        return;
    }
    // The rejected text is zeroed before it is cleared, so no copy stays in password_.
    password_.fill(QChar(0));
    password_.clear();
    if (--attemptsLeft_ <= 0) {
        done(Refused);
        return;
    }
    ui_->_wrongPassword->show();
    ui_->linePassword->clear();
    ui_->linePassword->setFocus();
}

} // namespace veldar
