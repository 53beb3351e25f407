/*
 * Edits EnvConfig through a tabbed dialog: fillLists fills the choice lists, loadSettings copies
 * the settings into the controls, and only applyInfo, on OK, copies them back and accepts.
 * Positions matter: program language items carry table indexes as data, image formats are stored
 * by position, and OCR items carry codes checked against the choice the dialog opened with. The
 * two change slots keep the dependent controls enabled to match their radio buttons.
 */
#include "app/options/OptionsDlg.h"

#include "ui_OptionsDlg.h"

#include "app/options/OcrLanguageChoice.h"
#include "app/settings/EnvConfig.h"
#include "app/startup/LanguageTable.h"
#include "engine/ConvTypes.h"
#include "targets/FormatRegistry.h"

#include <QFileDialog>

namespace veldar {

namespace {

// The order defines iImageFormatType: loadSettings and applyInfo use the position in this array as
// the stored value, so inserting an entry shifts what saved values mean.
const char* const kImageFormats[] = {"JPG (*.jpg)", "PNG (*.png)", "BMP (*.bmp)", "GIF (*.gif)",
                                     "TIFF (*.tiff)"};

// What the program language list offers: English, whose texts are built in, and every
// language whose translation ships.
bool offeredAsProgramLanguage(int language)
{
    return language == LanguageTable::kEnglish || LanguageTable::translationAvailable(language);
}

} // namespace

OptionsDlg::OptionsDlg(const FormatKey& format, EnvConfig& settings, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OptionsDlg>()), settings_(settings)
{
    // fillLists must run before loadSettings, which selects entries by their data in the lists
    // fillLists fills.
    ui_->setupUi(this);
    fillLists();
    loadSettings();
    const OutputFormat* row = FormatRegistry::find(format);
    // The tab is found by the object name the format registry gives; an unknown format, or a name
    // with no such tab, falls back to the general tab.
    QWidget* tab = row && row->options.optionsTab
                       ? ui_->tabWidget->findChild<QWidget*>(QLatin1String(row->options.optionsTab))
                       : nullptr;
    ui_->tabWidget->setCurrentWidget(tab ? tab : ui_->tabGeneral);
    // The watermark title, label and text field are hidden; applyInfo writes a fixed watermark
    // text whatever the fields hold.
    for (QWidget* watermark :
         {static_cast<QWidget*>(ui_->_generalLangTitle_2), static_cast<QWidget*>(ui_->_labelText),
          static_cast<QWidget*>(ui_->leWatermarkText)})
        watermark->hide();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    connect(ui_->rbEachPage, &QRadioButton::clicked, this, &OptionsDlg::changeExcelOption);
    connect(ui_->rbAllPages, &QRadioButton::clicked, this, &OptionsDlg::changeExcelOption);
    connect(ui_->rbNoBookCover, &QRadioButton::clicked, this, &OptionsDlg::changeEPUBBookCover);
    connect(ui_->rbAddBookCover, &QRadioButton::clicked, this, &OptionsDlg::changeEPUBBookCover);
    connect(ui_->btnChooseBookCoverFile, &QPushButton::clicked, this,
            &OptionsDlg::selectBookCoverFile);
    connect(ui_->btnOk, &QPushButton::clicked, this, &OptionsDlg::applyInfo);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &OptionsDlg::reject);
}

OptionsDlg::~OptionsDlg() = default;

void OptionsDlg::fillLists()
{
    // Each item's data is its LanguageTable index, so a combo position need not equal the language
    // index.
    for (int language = 0; language < LanguageTable::kCount; ++language)
        if (offeredAsProgramLanguage(language))
            ui_->cbProgramLang->addItem(LanguageTable::name(language), language);
    for (const char* format : kImageFormats)
        ui_->cbImageFormats->addItem(QLatin1String(format));
    // Every installed language; several ticked are read together ("eng+deu").
    const QByteArray current = OcrLanguageChoice::current(settings_);
    // Kept so that applyInfo can tell whether the ticked set changed.
    ocrOpenedWith_ = current;
    const QList<QByteArray> chosen = current.split('+');
    for (const QString& code : OcrLanguageChoice::offered(current)) {
        auto* item = new QListWidgetItem(OcrLanguageChoice::displayName(code), ui_->listWidget);
        item->setData(Qt::UserRole, code);
        item->setToolTip(code);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Ticked when the code is one of the "+"-separated parts of the current choice.
        item->setCheckState(chosen.contains(code.toLatin1()) ? Qt::Checked : Qt::Unchecked);
    }
}

void OptionsDlg::loadSettings()
{
    const int language = ui_->cbProgramLang->findData(settings_.iProgramLanguage);
    // A stored language missing from the list leaves the combo on its first entry.
    if (language >= 0) ui_->cbProgramLang->setCurrentIndex(language);
    ui_->rbEachPage->setChecked(settings_.bEachPageIntoExcelSheet);
    ui_->rbAllPages->setChecked(settings_.bCombineAllPagesIntoExcelSheet);
    ui_->rbWithoutFormat->setChecked(settings_.bRetainWithoutFormatting);
    ui_->rbWithFormat->setChecked(settings_.bRetainWithFormating);
    ui_->cbRetainContent->setChecked(settings_.bRetainOnlyTableContent);
    ui_->rbOneImage->setChecked(settings_.bEachPageAnImage);
    ui_->rbAllImages->setChecked(settings_.bExtractAllImages);
    ui_->cbIgnoreHyperlink->setChecked(settings_.bIgnoreHyperLinks);
    ui_->cbIgnoreImages->setChecked(settings_.bIgnoreImages);
    ui_->rbTextImg2EPUB->setChecked(settings_.bTextImage2EPUB);
    ui_->rbEachPageImage2EPUB->setChecked(!settings_.bTextImage2EPUB);
    ui_->rbNoBookCover->setChecked(settings_.bNoBookCover);
    ui_->rbAddBookCover->setChecked(!settings_.bNoBookCover);
    ui_->cbImageFormats->setCurrentIndex(settings_.iImageFormatType);
    ui_->leBookCoverName->setText(settings_.sBookCoverFilePath);
    ui_->cbOcrForce->setChecked(settings_.bOcrForce);
    ui_->cbOcrAccurate->setChecked(settings_.bOcrAccurate);
    // Called once here so the enabled states match the loaded buttons: setChecked does not emit
    // clicked, which is the signal these slots are connected to.
    changeExcelOption();
    changeEPUBBookCover();
}

void OptionsDlg::changeExcelOption()
{
    const bool eachPage = ui_->rbEachPage->isChecked();
    ui_->rbWithoutFormat->setEnabled(eachPage);
    ui_->rbWithFormat->setEnabled(eachPage);
    // Only all-pages sheets use the table-content option; the two formatting choices apply to
    // sheet-per-page.
    ui_->cbRetainContent->setEnabled(ui_->rbAllPages->isChecked());
}

void OptionsDlg::changeEPUBBookCover()
{
    const bool cover = ui_->rbAddBookCover->isChecked();
    ui_->leBookCoverName->setEnabled(cover);
    ui_->btnChooseBookCoverFile->setEnabled(cover);
}

void OptionsDlg::selectBookCoverFile()
{
    // Starts at the current field text; a cancelled dialog returns an empty string and leaves the
    // field unchanged.
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Open"), ui_->leBookCoverName->text(),
                                     tr("Images (*.jpg *.bmp *.png *.gif *tif)"));
    if (!file.isEmpty()) ui_->leBookCoverName->setText(file);
}

void OptionsDlg::applyInfo()
{
    // Set first, because choose below compares against the interface code of this new language.
    settings_.iProgramLanguage = ui_->cbProgramLang->currentData().toInt();
    settings_.sWatermarkText = QStringLiteral("Veldar WATERMARK");
    settings_.bEachPageIntoExcelSheet = ui_->rbEachPage->isChecked();
    settings_.bCombineAllPagesIntoExcelSheet = ui_->rbAllPages->isChecked();
    settings_.bRetainWithoutFormatting = ui_->rbWithoutFormat->isChecked();
    settings_.bRetainWithFormating = ui_->rbWithFormat->isChecked();
    settings_.bRetainOnlyTableContent = ui_->cbRetainContent->isChecked();
    settings_.bEachPageAnImage = ui_->rbOneImage->isChecked();
    settings_.bExtractAllImages = ui_->rbAllImages->isChecked();
    settings_.iImageFormatType = ui_->cbImageFormats->currentIndex();
    settings_.bIgnoreHyperLinks = ui_->cbIgnoreHyperlink->isChecked();
    settings_.bIgnoreImages = ui_->cbIgnoreImages->isChecked();
    settings_.bTextImage2EPUB = ui_->rbTextImg2EPUB->isChecked();
    settings_.bNoBookCover = ui_->rbNoBookCover->isChecked();
    settings_.sBookCoverFilePath = ui_->leBookCoverName->text();
    settings_.bOcrForce = ui_->cbOcrForce->isChecked();
    settings_.bOcrAccurate = ui_->cbOcrAccurate->isChecked();
    // The codes are collected in list order, the order offered returned.
    QStringList ticked;
    for (int i = 0; i < ui_->listWidget->count(); ++i) {
        const QListWidgetItem* item = ui_->listWidget->item(i);
        if (item->checkState() == Qt::Checked) ticked << item->data(Qt::UserRole).toString();
    }
    // Untouched, the list leaves the choice as it was (following the interface, which may have
    // changed just now); none ticked: the OCR language follows the interface again.
    const QByteArray chosen = ticked.join(QLatin1Char('+')).toLatin1();
    // If the ticked codes equal the new interface language's code, choose stores an empty string
    // and the choice follows the interface again.
    if (ticked.isEmpty())
        settings_.sOcrLanguage.clear();
    else if (chosen != ocrOpenedWith_)
        OcrLanguageChoice::choose(settings_, chosen);
    accept();
}

void OptionsDlg::reject()
{
    // Nothing to undo, since only applyInfo writes settings_.
    QDialog::reject();
}

} // namespace veldar
