#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class PasswordDlg;
}

namespace veldar {

/// Asks for the password of a protected PDF file; the characters are masked. With a check,
/// a password that does not open the file is refused in the prompt itself, which says so and
/// asks again, up to a number of attempts.
/// Window thread only.
class PasswordDlg : public QDialog
{
    Q_OBJECT

public:
    /// Whether a password opens the file.
    using Check = std::function<bool(const QString& password)>;
    /// exec()'s answer when every attempt was refused.
    static constexpr int Refused = 2;

    explicit PasswordDlg(QWidget* parent = nullptr);
    /// Overwrites the kept password.
    ~PasswordDlg() override;

    /// Ok tries the password with `check`: a refused one is cleared and asked again, and after
    /// `attempts` refusals the prompt closes with Refused.
    void setCheck(Check check, int attempts);
    /// The password entered before Ok; empty after Cancel.
    QString password() const { return password_; }

private slots:
    void onOk();

private:
    std::unique_ptr<Ui::PasswordDlg> ui_;
    QString password_;
    Check check_;
    int attemptsLeft_ = 1;
};

} // namespace veldar
