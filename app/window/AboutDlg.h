#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutDlg;
}

namespace veldar {

/// The About box: product name, version with build date, and links to the home page and the
/// support page of the program language. Window thread only.
class AboutDlg : public QDialog
{
    Q_OBJECT

public:
    AboutDlg(int programLanguage, QWidget* parent = nullptr);
    ~AboutDlg() override;

private:
    std::unique_ptr<Ui::AboutDlg> ui_;
};

} // namespace veldar
