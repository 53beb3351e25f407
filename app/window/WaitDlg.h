#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class WaitDlg;
}
class QMovie;

namespace veldar {

/// A small fixed window with a turning wheel and "Please wait ...", shown without blocking
/// while a stopped conversion winds down. Window thread only.
class WaitDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WaitDlg(QWidget* parent = nullptr);
    ~WaitDlg() override;

private:
    std::unique_ptr<Ui::WaitDlg> ui_;
    QMovie* animation_;
};

} // namespace veldar
