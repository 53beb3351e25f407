#pragma once

#include "engine/ConvTypes.h"

#include <QByteArray>
#include <QDialog>

#include <memory>

namespace Ui {
class OptionsDlg;
}

namespace veldar {

class EnvConfig;

/// The options behind the main window's Options button: program language and the options of
/// the Excel, image, HTML, EPUB and OCR outputs, one tab each. Opens on the tab of the
/// caller's target format. Writes into the settings only on OK; Cancel changes nothing.
///
/// Modal; window thread only. The settings must outlive the dialog.
class OptionsDlg : public QDialog
{
    Q_OBJECT

public:
    /// Opens on the options page of `format`, the general one for a format without one.
    OptionsDlg(const FormatKey& format, EnvConfig& settings, QWidget* parent = nullptr);
    ~OptionsDlg() override;

public slots:
    void changeExcelOption();
    void changeEPUBBookCover();
    void selectBookCoverFile();
    void applyInfo();
    void reject() override;

private:
    void fillLists();
    void loadSettings();

    std::unique_ptr<Ui::OptionsDlg> ui_;
    EnvConfig& settings_;
    QByteArray ocrOpenedWith_; ///< the OCR languages ticked when the dialog opened
};

} // namespace veldar
