/*
 * Fills the About box's labels with the product title, the version text and the home and support
 * links for the given program language.
 */
#include "app/window/AboutDlg.h"

#include "ui_AboutDlg.h"

#include "app/startup/LanguageTable.h"
#include "common/BuildInfo.h"

namespace veldar {

namespace {

QString link(const QString& url, const QString& text)
{
    // Both the address and the text are HTML-escaped, so an "&" or a quote in either cannot break
    // the anchor markup.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace

AboutDlg::AboutDlg(int programLanguage, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AboutDlg>())
{
    ui_->setupUi(this);
    // Drops the title-bar context-help button that dialogs get by default.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui_->labelProduct->setText(QLatin1String(BuildInfo::kProductTitle));
    ui_->labelVersion->setText(tr("Version: %1").arg(BuildInfo::versionText()));
    ui_->labelHome->setText(link(LanguageTable::homePage(programLanguage), tr("Home page")));
    ui_->labelSupport->setText(
        link(LanguageTable::supportPage(programLanguage), tr("Support page")));
    connect(ui_->btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

AboutDlg::~AboutDlg() = default;

} // namespace veldar
