#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class PasswordDlg;
}

namespace veldar {

/// Asks for the password of a protected PDF file; the characters are masked.
/// Window thread only.
class PasswordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit PasswordDlg(QWidget* parent = nullptr);
    /// Overwrites the kept password.
    ~PasswordDlg() override;

    /// The password entered before Ok; empty after Cancel.
    QString password() const { return password_; }

private slots:
    void onOk();

private:
    std::unique_ptr<Ui::PasswordDlg> ui_;
    QString password_;
};

} // namespace veldar
