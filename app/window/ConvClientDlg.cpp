/*
 * Runs the converter's main window. It builds one checkable button per registered output format
 * and restores the user's choices from EnvConfig. List work (adding, removing, opening, page
 * selections) goes to JobListController, and conversions go to ConversionQueue. The constructor's
 * order matters: the buttons exist before the translation texts and the format selection touch
 * them, and choicesLoaded_ is set last, so the saveChoices calls made while the widgets are set
 * write nothing. The queue's stateChanged then drives the controls: while converting, everything
 * but the Convert button, which reads Stop, is disabled.
 */
#include "app/window/ConvClientDlg.h"

#include "app/window/AboutDlg.h"
#include "app/window/FormatTooltips.h"
#include "app/window/MessageBoxes.h"
#include "app/window/OfficeNotice.h"
#include "app/window/OutputFolderCheck.h"
#include "app/window/QueueSummary.h"
#include "ui_ConvClientDlg.h"

#include "app/AppResources.h"
#include "app/joblist/ItemTableView.h"
#include "app/joblist/JobListText.h"
#include "app/options/OcrLanguageChoice.h"
#include "app/options/OptionsDlg.h"
#include "app/settings/EnvConfig.h"
#include "app/startup/LanguageTable.h"
#include "app/startup/UiTranslation.h"
#include "common/ScratchFolder.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>

namespace veldar {

namespace {

// The minimum width of the Convert button: German labels run longer.
constexpr int kConvertWidth = 180;
constexpr int kConvertWidthGerman = 220;

// Room left on the screen for the window manager's frame and title bar.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 48;

// Where users with an Office older than 2007 get the reader of the new file formats.
const char* const kCompatibilityPackUrl =
    "https://www.microsoft.com/en-us/download/details.aspx?id=3";

} // namespace

// The loader is built on the runner's engine, the job list on the loader, and the queue on both
// the list and the runner.
ConvClientDlg::ConvClientDlg(EnvConfig& settings, UiTranslation* translation, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ConvClientDlg>()), settings_(settings),
      translation_(translation), runner_(QCoreApplication::applicationDirPath()),
      loader_(runner_.engine(), this), jobs_(loader_), queue_(jobs_, runner_, settings_, this),
      openUrl_(&QDesktopServices::openUrl)
{
    AppResources::ensureLoaded();
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    makeFormatButtons();
    holdPlaces();
    prepareScratchFolder();
    // The table gets the job list before connectSignals takes its selection model.
    jobs_.attachView(ui_->tableView);
    loadChoices();
    updateUITrans();
    // selectFormat ends in saveChoices, which still returns early here because choicesLoaded_ is
    // false.
    selectFormat(FormatRegistry::forStoredCode(settings_.iSelectedFormat));
    jobs_.setRememberedFolder(settings_.sLastOpenedFolder);
    connectSignals();
    fillOcrLanguages();
    updateListButtons();
    fitToScreen();
    choicesLoaded_ = true;
}

ConvClientDlg::~ConvClientDlg()
{
    // The table shows the job list's model; it goes before the model does.
    delete ui_->tableView;
}

// One opener serves both the dialog's own links and those the job list opens.
void ConvClientDlg::setUrlOpener(UrlOpener opener)
{
    openUrl_ = opener;
    jobs_.setUrlOpener(std::move(opener));
}

// Keeps the invariant that formatButtons_[i] belongs to FormatRegistry::formats()[i];
// updateUITrans and selectFormat match buttons to formats by that index.
void ConvClientDlg::makeFormatButtons()
{
    constexpr int kIconSize = 48;
    const int spacer = ui_->formatLayout->indexOf(ui_->formatSpacer);
    for (const OutputFormat& format : FormatRegistry::formats()) {
        auto* button = new QToolButton(ui_->_formatBar);
        button->setObjectName(QLatin1String(format.button.objectName));
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // A format without a picture of its own shows its name.
        if (format.button.icon)
            button->setIcon(QIcon(QLatin1String(format.button.icon)));
        else
            button->setText(QString::fromLatin1(format.key).toUpper());
        button->setProperty("formatButton", true);
        // Each button goes just before the spacer, after those already placed: with the spacer at
        // index 2, the third button is inserted at 4, so the bar follows the registry's order.
        ui_->formatLayout->insertWidget(spacer + int(formatButtons_.size()), button);
        connect(button, &QToolButton::clicked, this, [this, &format] { selectFormat(format); });
        formatButtons_.push_back(button);
    }
}

void ConvClientDlg::holdPlaces()
{
    // The OCR controls come and go with the format; the table and the Convert button must not
    // jump when they do.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->cbOCRInPDF, ui_->_ocrDesc,
                                                      ui_->groupBoxLang}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
}

void ConvClientDlg::fitToScreen()
{
    // The form's size suits a common screen; a small or highly scaled one gets what it has,
    // so that the Convert button is never off the screen.
    holdWrappedNote();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the form keeps its designed size.
    if (!screen) return;
    const QSize room = screen->availableGeometry().size() -
                       QSize(kFrameAllowanceWidth, kFrameAllowanceHeight);
    // Shrinks to the screen but never below the minimum. A 1000x700 form on a 1024x600 screen gets
    // room 1008x552 and becomes 1000x552, unless minimumSizeHint is larger in either direction.
    resize(size().boundedTo(room).expandedTo(minimumSizeHint()));
}

void ConvClientDlg::holdWrappedNote()
{
    // A window's minimum height does not follow the lines a wrapped label needs at the
    // minimum width: measured there, the OCR note is never cut at the bottom.
    const QSize size = this->size();
    // A minimum set by an earlier call (reloadTranslation calls this again) would otherwise
    // inflate minimumSizeHint and the width being measured.
    ui_->_ocrDesc->setMinimumHeight(0);
    layout()->activate();
    resize(minimumSizeHint());
    // Hidden widgets lay out their children only when asked.
    layout()->activate();
    ui_->_outputSetting->layout()->activate();
    ui_->_ocrDesc->setMinimumHeight(ui_->_ocrDesc->heightForWidth(ui_->_ocrDesc->width()));
    // The user's size comes back once the note's minimum height is taken from its width at the
    // smallest window.
    resize(size);
}

void ConvClientDlg::prepareScratchFolder()
{
    // Pictures left by earlier runs that ended abruptly; folders of running processes stay.
    ScratchFolder::removeAbandoned();
    ScratchFolder::path();
}

void ConvClientDlg::loadChoices()
{
    ui_->cbOCRInPDF->setChecked(settings_.bApplyOCRInPDF);
    // bDstFolderType true means output beside each source; false means the folder typed below.
    ui_->rbSameFolder->setChecked(settings_.bDstFolderType);
    ui_->rbCustomFolder->setChecked(!settings_.bDstFolderType);
    QString folder = settings_.sDstFolderPath;
    // With no stored folder the field shows the user's documents folder in native separators.
    if (folder.isEmpty())
        folder = QDir::toNativeSeparators(
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    ui_->leDstFilePath->setText(folder);
}

void ConvClientDlg::connectSignals()
{
    connect(ui_->btnAddFiles, &QPushButton::clicked, this, &ConvClientDlg::addFiles);
    connect(ui_->btnOptions, &QPushButton::clicked, this, &ConvClientDlg::setOptions);
    connect(ui_->btnRemove, &QPushButton::clicked, this, &ConvClientDlg::removeFiles);
    connect(ui_->btnClear, &QPushButton::clicked, this, &ConvClientDlg::clearItems);
    connect(ui_->btnAbout, &QPushButton::clicked, this, &ConvClientDlg::onAbout);
    connect(ui_->btnHelp, &QToolButton::clicked, this, &ConvClientDlg::openHelpDoc);
    connect(ui_->m_langNote, &QToolButton::clicked, this, &ConvClientDlg::onOCRHelp);
    connect(ui_->cbOCRInPDF, &QCheckBox::stateChanged, this, &ConvClientDlg::onCBOcrChanged);
    connect(ui_->btnOpen, &QPushButton::clicked, this, &ConvClientDlg::setDstFilePath);
    // Typing a folder is choosing it.
    connect(ui_->leDstFilePath, &QLineEdit::textEdited, ui_->rbCustomFolder,
            [this] { ui_->rbCustomFolder->setChecked(true); });
    // Saving waits for the edit to finish rather than following each keystroke.
    connect(ui_->leDstFilePath, &QLineEdit::editingFinished, this, &ConvClientDlg::saveChoices);
    connect(ui_->cbOCRInPDF, &QCheckBox::toggled, this, &ConvClientDlg::saveChoices);
    connect(ui_->rbSameFolder, &QRadioButton::toggled, this, &ConvClientDlg::saveChoices);
    // Only a language the user picks is stored: a list left as it opened keeps following the
    // interface's language.
    connect(ui_->ocrLangsSel, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        OcrLanguageChoice::choose(settings_, ui_->ocrLangsSel->currentData().toString().toLatin1());
        saveChoices();
    });
    connect(ui_->btnConvert, &QPushButton::clicked, this, &ConvClientDlg::convert);

    connect(ui_->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ConvClientDlg::selectItems);
    connect(ui_->tableView, &ItemTableView::deleteKeyPressed, this, &ConvClientDlg::removeFiles);
    connect(&jobs_, &JobListController::pageSelectionRejected, this,
            &ConvClientDlg::onPageSelectionRejected);
    connect(&jobs_, &JobListController::filesRefused, this, &ConvClientDlg::onFilesRefused);
    connect(&jobs_, &JobListController::outputNotOpened, this, &ConvClientDlg::onOutputNotOpened);
    // Inserted and removed rows and a reset of the model all refresh the Remove, Clear and Convert
    // buttons.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&jobs_.model(), signal, this, &ConvClientDlg::updateListButtons);
    connect(&jobs_.model(), &QAbstractItemModel::modelReset, this,
            &ConvClientDlg::updateListButtons);
    // A finished load moves the loaded records in and may offer OCR for scanned files.
    connect(&loader_, &LoadManager::finishedLoading, this, &ConvClientDlg::updateLoadedItems);

    JobContextMenu& menu = jobs_.contextMenu();
    connect(menu.actionAdd, &QAction::triggered, this, &ConvClientDlg::addFiles);
    connect(menu.actionRemove, &QAction::triggered, this, &ConvClientDlg::removeFiles);
    connect(menu.actionClear, &QAction::triggered, this, &ConvClientDlg::clearItems);
    connect(menu.actionOpenPdf, &QAction::triggered, this, &ConvClientDlg::openSrcFile);
    connect(menu.actionOpenImage, &QAction::triggered, this, &ConvClientDlg::openSrcFile);
    connect(menu.actionOpenFolder, &QAction::triggered, this, &ConvClientDlg::openOutputFolder);

    connect(&queue_, &ConversionQueue::stateChanged, this, &ConvClientDlg::onQueueState);
    connect(&queue_, &ConversionQueue::ended, this, &ConvClientDlg::onQueueEnded);
}

void ConvClientDlg::fillOcrLanguages()
{
    // Every installed language, and the chosen combination ("eng+deu") as one entry of its own.
    const QByteArray current = OcrLanguageChoice::current(settings_);
    // Refilling is not choosing: the list passes through other entries on the way.
    const QSignalBlocker quiet(ui_->ocrLangsSel);
    ui_->ocrLangsSel->clear();
    for (const QString& code : OcrLanguageChoice::offered(current))
        ui_->ocrLangsSel->addItem(OcrLanguageChoice::displayName(code), code);
    const QString chosen = QString::fromLatin1(current);
    // A stored combination not among the offered entries is appended, so the following findData
    // always finds it.
    if (ui_->ocrLangsSel->findData(chosen) < 0)
        ui_->ocrLangsSel->addItem(OcrLanguageChoice::displayName(chosen), chosen);
    ui_->ocrLangsSel->setCurrentIndex(ui_->ocrLangsSel->findData(chosen));
}

void ConvClientDlg::updateUITrans()
{
    const int language = settings_.iProgramLanguage;
    QFile css(
        QStringLiteral(":/res/%1.css")
            .arg(language == LanguageTable::kJapanese ? QStringLiteral("b") : QStringLiteral("a")));
    if (css.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromUtf8(css.readAll()));
    ui_->btnConvert->setMinimumWidth(language == LanguageTable::kGerman ? kConvertWidthGerman
                                                                        : kConvertWidth);
    jobs_.retranslate();
    // Tooltips are matched by index, relying on the button order made in makeFormatButtons.
    for (std::size_t i = 0; i < formatButtons_.size(); ++i)
        formatButtons_[i]->setToolTip(FormatTooltips::forFormat(FormatRegistry::formats()[i]));
}

bool ConvClientDlg::ocrCheckApplies() const
{
    // Reads format_, so it may be called only after selectFormat has set it.
    return format_->options.ocr;
}

void ConvClientDlg::selectFormat(const FormatKey& key)
{
    if (const OutputFormat* format = FormatRegistry::find(key)) selectFormat(*format);
}

void ConvClientDlg::selectFormat(const OutputFormat& format)
{
    // The language group starts hidden and is shown again only for picture formats or a checked
    // OCR box.
    ui_->groupBoxLang->hide();
    jobs_.selectFormat(format.key); // entering or leaving the image-file family swaps the lists
    // format_ is set before ocrCheckApplies() reads it below.
    format_ = &format;
    for (std::size_t i = 0; i < formatButtons_.size(); ++i)
        formatButtons_[i]->setChecked(&FormatRegistry::formats()[i] == &format);
    const bool ocrCheck = ocrCheckApplies();
    // Also stays disabled while the controls are locked during a conversion.
    ui_->cbOCRInPDF->setEnabled(ocrCheck && jobs_.controlsEnabled());
    ui_->cbOCRInPDF->setVisible(ocrCheck);
    ui_->_ocrDesc->setVisible(ocrCheck);
    // Picture formats always need a language, whatever the checkbox says.
    if (format.source == FormatSource::Images) {
        ui_->ocrNote->setText(tr("Language for the pictures:"));
        ui_->groupBoxLang->show();
    } else if (ocrCheck) {
        // Reapplies the checkbox's current state so the language group matches it under the new
        // format.
        onCBOcrChanged(ui_->cbOCRInPDF->checkState());
    }
    saveChoices();
}

void ConvClientDlg::onCBOcrChanged(int state)
{
    // The signal also fires under formats without OCR; the language group is then left to
    // selectFormat.
    if (!ocrCheckApplies()) return;
    if (state == Qt::Checked) {
        ui_->ocrNote->setText(tr("Language for the scanned files:"));
        ui_->groupBoxLang->show();
    } else {
        ui_->groupBoxLang->hide();
    }
}

void ConvClientDlg::onOCRHelp()
{
    MessageBoxes::information(this, tr("If you haven't selected the corresponding language for "
                                       "the pictures, the files after conversion will be full "
                                       "of messy codes."));
}

void ConvClientDlg::selectItems(const QItemSelection&, const QItemSelection&)
{
    updateListButtons();
}

void ConvClientDlg::moveItems(QList<veldar::ConvFileInfo>& from, QList<veldar::ConvFileInfo>& to)
{
    JobLists::copy(from, to);
}

void ConvClientDlg::updateListButtons()
{
    const bool enabled = jobs_.controlsEnabled();
    const bool filled = !jobs_.lists().working.isEmpty();
    ui_->btnRemove->setEnabled(enabled && jobs_.selectedRow() >= 0);
    ui_->btnClear->setEnabled(enabled && filled);
    // While converting, the button is the Stop button and onQueueState alone decides its state.
    if (!converting()) ui_->btnConvert->setEnabled(filled);
}

void ConvClientDlg::addFiles()
{
    if (jobs_.controlsEnabled() && jobs_.addFiles(this)) saveChoices(); // the folder picked from
}

void ConvClientDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers dropEvent only after an accepted enter, so a locked list never receives drops.
    if (event->mimeData()->hasUrls() && jobs_.controlsEnabled()) event->acceptProposedAction();
}

void ConvClientDlg::openFiles(const QStringList& paths)
{
    jobs_.addOpened(paths);
    // Paths handed over from outside also bring a minimized or hidden window to the front.
    showNormal();
    raise();
    activateWindow();
}

void ConvClientDlg::dropEvent(QDropEvent* event)
{
    jobs_.addDropped(event->mimeData()->urls());
    event->acceptProposedAction();
}

void ConvClientDlg::updateLoadedItems(bool scanned)
{
    jobs_.takeLoaded();
    if (scanned && ocrCheckApplies()) {
        // Already checked: nothing to suggest.
        if (ui_->cbOCRInPDF->isChecked()) return;
        const QString text =
            tr("Your PDF file is probably produced by scanner. It contains no text info but "
               "images only.") +
            QLatin1Char('\n') +
            tr("It is Highly recommended that you should enable Enable OCR (Recognize text in "
               "image/scanned PDF).");
        if (MessageBoxes::question(this, text, tr("Yes, Enable it")))
            ui_->cbOCRInPDF->setChecked(true);
    } else if (jobs_.lists().working.isEmpty()) {
        ui_->cbOCRInPDF->setChecked(false);
    }
}

void ConvClientDlg::removeFiles()
{
    // Rows must stay where the running queue expects them.
    const QList<int> rows = jobs_.selectedRows();
    // Also returns on an empty selection before any question is asked.
    if (converting() || rows.isEmpty()) return;
    if (MessageBoxes::question(this, tr("Are you sure to remove the selected items from the "
                                        "list?")))
        jobs_.removeRows(rows);
}

void ConvClientDlg::clearItems()
{
    if (converting()) return;
    if (MessageBoxes::question(this, tr("Are you sure to clear all the items from the list?")))
        jobs_.clear();
}

void ConvClientDlg::onPageSelectionRejected(int, const QString& text,
                                            PageSelection::Verdict verdict)
{
    MessageBoxes::information(this, JobListText::selectionRejected(verdict, text));
}

void ConvClientDlg::onFilesRefused(const QStringList& reasons)
{
    MessageBoxes::information(this, JobListText::filesRefused() + QLatin1Char('\n') +
                                        reasons.join(QLatin1Char('\n')));
}

void ConvClientDlg::onOutputNotOpened(int, const QString& reason)
{
    MessageBoxes::information(this, reason);
}

void ConvClientDlg::openSrcFile()
{
    jobs_.openSource(jobs_.selectedRow());
}

void ConvClientDlg::openOutputFolder()
{
    jobs_.openOutputFolder(jobs_.selectedRow());
}

void ConvClientDlg::openHelpDoc()
{
    // Help opens the support page of the current program language through the same opener as the
    // other links.
    openUrl_(QUrl(LanguageTable::supportPage(settings_.iProgramLanguage)));
}

void ConvClientDlg::onAbout()
{
    AboutDlg about(settings_.iProgramLanguage, this);
    about.exec();
}

void ConvClientDlg::setDstFilePath()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Directory"), ui_->leDstFilePath->text(), QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty path and changes nothing.
    if (folder.isEmpty()) return;
    ui_->leDstFilePath->setText(QDir::toNativeSeparators(folder));
    // Picking a folder also selects the custom-folder option.
    ui_->rbCustomFolder->setChecked(true);
    saveChoices();
}

void ConvClientDlg::setOptions()
{
    const int language = settings_.iProgramLanguage;
    const QString ocrBefore = settings_.sOcrLanguage;
    // The options dialog writes its changes straight into settings_.
    OptionsDlg options(format_->key, settings_, this);
    options.exec();
    // English is the built-in texts: going back to it needs a reload as much as leaving it.
    const int chosen = settings_.iProgramLanguage;
    // A new language without its own translation leaves the current texts in place.
    if (chosen != language &&
        (LanguageTable::translationAvailable(chosen) || chosen == LanguageTable::kEnglish))
        reloadTranslation();
    // A new interface language brings its own OCR language, unless one was chosen just now.
    if (chosen != language && settings_.sOcrLanguage == ocrBefore) settings_.sOcrLanguage.clear();
    // Refilled in every case, since the options may have changed the OCR language.
    fillOcrLanguages();
    saveChoices(); // the options just chosen
}

void ConvClientDlg::reloadTranslation()
{
    // Without a UiTranslation only the texts from the already-installed translator are applied
    // again.
    if (translation_) translation_->load(settings_.iProgramLanguage);
    ui_->retranslateUi(this);
    updateUITrans();
    holdWrappedNote();
    selectFormat(*format_); // the OCR label is the format's
    // The rows carry translated texts ("All", statuses); they are made anew.
    QStringList paths;
    // The paths are collected before clear() empties the list they are read from.
    for (const veldar::ConvFileInfo& record : jobs_.lists().working)
        paths << record.sourcePath;
    jobs_.clear();
    jobs_.addPaths(paths);
}

void ConvClientDlg::reject()
{
    // Asks only when either list holds items; an empty window closes at once.
    if (!jobs_.lists().working.isEmpty() || !jobs_.lists().image.isEmpty()) {
        if (!MessageBoxes::question(this, tr("Are you sure to exit?"))) return;
    }
    // Copies the widget choices into settings_ before the dialog closes.
    storeChoices();
    QDialog::reject();
}

void ConvClientDlg::storeChoices()
{
    settings_.sLastOpenedFolder = jobs_.rememberedFolder();
    settings_.iSelectedFormat = format_->storedCode;
    settings_.bApplyOCRInPDF = ui_->cbOCRInPDF->isChecked();
    // The watermark choice is always stored as off.
    settings_.bApplyWatermark = false;
    settings_.bDstFolderType = ui_->rbSameFolder->isChecked();
    settings_.sDstFolderPath = ui_->leDstFilePath->text();
}

void ConvClientDlg::saveChoices()
{
    if (!choicesLoaded_) return; // the widgets are still being set from the settings
    storeChoices();
    // A failed save is only logged; the choices stay in settings_.
    if (!settings_.save()) qWarning("the settings could not be saved");
}

void ConvClientDlg::setControlsEnabled(bool enabled)
{
    for (QToolButton* button : formatButtons_)
        button->setEnabled(enabled);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_->btnAddFiles, ui_->btnOptions, ui_->rbSameFolder,
                                         ui_->rbCustomFolder, ui_->leDstFilePath, ui_->btnOpen})
        w->setEnabled(enabled);
    // The OCR box also needs a format that supports OCR.
    ui_->cbOCRInPDF->setEnabled(enabled && ocrCheckApplies());
    jobs_.setControlsEnabled(enabled);
    // Remove and Clear follow the new state together with the selection and the list contents.
    updateListButtons();
}

void ConvClientDlg::onQueueState(ConversionQueue::State state)
{
    // The style sheet paints a Stop button red.
    ui_->btnConvert->setProperty("stopping", state != ConversionQueue::State::Idle);
    // Unpolishing and polishing make the style sheet read the changed property again.
    ui_->btnConvert->style()->unpolish(ui_->btnConvert);
    ui_->btnConvert->style()->polish(ui_->btnConvert);
    switch (state) {
    case ConversionQueue::State::Converting:
        setControlsEnabled(false);
        ui_->btnConvert->setText(tr("Stop"));
        ui_->btnConvert->setEnabled(true);
        break;
    case ConversionQueue::State::Stopping:
        // Disabled until the queue is Idle, so a second stop cannot be requested.
        ui_->btnConvert->setEnabled(false);
        break;
    case ConversionQueue::State::Idle:
        setControlsEnabled(true);
        ui_->btnConvert->setText(tr("Convert"));
        // Convert is offered again only when the list holds files.
        ui_->btnConvert->setEnabled(!jobs_.lists().working.isEmpty());
        break;
    }
}

void ConvClientDlg::convert()
{
    // The one button both starts and stops: a running runner or the Stop label means this click
    // stops the queue.
    if (runner_.isRunning() || ui_->btnConvert->text() == tr("Stop")) {
        queue_.stop();
        return;
    }
    // The loader counts pages with the runner's engine.
    if (loader_.isBusy() || !readyToConvert()) return;
    // The request takes the format and the output and OCR choices as the widgets show them now.
    QueueRequest request;
    request.format = format_;
    request.ocrEnabled = ui_->cbOCRInPDF->isChecked();
    request.sameFolder = ui_->rbSameFolder->isChecked();
    request.customFolder = ui_->leDstFilePath->text();
    queue_.start(request);
}

bool ConvClientDlg::readyToConvert()
{
    // Checked first: outputFolderWritable reads the first record of this list.
    if (jobs_.lists().working.isEmpty()) return false;
    if (!outputFolderWritable()) {
        MessageBoxes::warning(this, tr("You are not allowed to write it into that output "
                                       "folder."));
        return false;
    }
    if (!outputFolderReady()) return false;
    if (!confirmOcrLanguage()) return false;
    const int row = jobs_.selectedRow();
    const PageSelection::Verdict verdict = jobs_.selectionVerdict(row);
    // Only the selected row's page selection is checked, and not at all for picture formats or
    // when no row is selected. An invalid one is reported and reset, and the conversion does not
    // start.
    if (!jobs_.inImageFamily() && row >= 0 && verdict != PageSelection::Verdict::Valid) {
        MessageBoxes::warning(
            this, JobListText::selectionRejected(verdict, jobs_.model().selectionText(row)));
        jobs_.resetSelection(row);
        return false;
    }
    return true;
}

bool ConvClientDlg::outputFolderReady()
{
    // Also in that case an empty path counts as ready.
    if (ui_->rbSameFolder->isChecked()) return true; // beside each source, which exists
    const QString folder = QDir::fromNativeSeparators(ui_->leDstFilePath->text().trimmed());
    if (folder.isEmpty() || QFileInfo(folder).isDir()) return true;
    if (!MessageBoxes::question(this, tr("The specified path does not exist. Do you want to "
                                         "create it?")))
        return false;
    // Creates every missing parent folder; on failure the user is warned and nothing starts.
    if (QDir().mkpath(folder)) return true;
    MessageBoxes::warning(this, tr("The folder where the output file is saved can't be "
                                   "created."));
    return false;
}

bool ConvClientDlg::outputFolderWritable()
{
    if (!ui_->rbSameFolder->isChecked())
        return OutputFolderCheck::writable(ui_->leDstFilePath->text());
    // Same-folder output is checked only for the first file's folder.
    const QString source = QDir::fromNativeSeparators(jobs_.lists().working.first().sourcePath);
    return OutputFolderCheck::writable(QFileInfo(source).absolutePath());
}

bool ConvClientDlg::confirmOcrLanguage()
{
    const bool readsImages = format_->source == FormatSource::Images;
    // Asks only with the box checked, a format that reads pictures or supports OCR, and an OCR
    // language stored; otherwise passes.
    if (!ui_->cbOCRInPDF->isChecked() || !(ocrCheckApplies() || readsImages) ||
        settings_.sOcrLanguage.isEmpty())
        return true;
    const QString language = ui_->ocrLangsSel->currentText();
    const QString text =
        readsImages
            ? tr("Are you sure to apply \"%1\" OCR settings to your images?").arg(language)
            : tr("Are you sure to apply \"%1\" OCR settings to your PDF files?").arg(language);
    return MessageBoxes::question(this, text);
}

void ConvClientDlg::onQueueEnded(bool everyRowReached)
{
    // The summary appears only when the queue reached every row; the office notice is weighed
    // after every run.
    if (everyRowReached) showSummary();
    showOfficeNotice();
}

void ConvClientDlg::showSummary()
{
    const QString text = QueueSummary::text(queue_.results());
    const QString folder = jobs_.firstOutputFolder();
    // Without an output folder the summary has no button to open it.
    if (folder.isEmpty())
        MessageBoxes::information(this, text);
    else if (MessageBoxes::information(this, text, JobListText::openFolder()))
        openUrl_(QUrl::fromLocalFile(folder));
}

void ConvClientDlg::showOfficeNotice()
{
    const bool anyConverted = queue_.results().contains(veldar::ResultConverted);
    // officeNoticeFor weighs the format's office need, the office found on the machine and whether
    // any file converted.
    switch (officeNoticeFor(format_->office, settings_.office, anyConverted)) {
    case OfficeNotice::None:
        break;
    case OfficeNotice::NotInstalled:
        MessageBoxes::warning(this, tr("Microsoft Office Product is not installed. Please "
                                       "install the latest version of Microsoft Office 2007."));
        break;
    case OfficeNotice::CompatibilityPack:
        if (MessageBoxes::question(this, tr("The Microsoft Office product with which we can open "
                                            "the docx, xlsx and pptx, etc. file has not been "
                                            "installed. Would you install it?")))
            openUrl_(QUrl(QLatin1String(kCompatibilityPackUrl)));
        break;
    }
}

} // namespace veldar
