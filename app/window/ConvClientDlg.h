#pragma once

#include "app/window/ConversionQueue.h"

#include "app/joblist/JobListController.h"
#include "app/loading/LoadManager.h"
#include "app/runner/ConvManager.h"

#include <QDialog>
#include <QItemSelection>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class ConvClientDlg;
}
class QToolButton;

namespace veldar {

class EnvConfig;
class UiTranslation;

/// The converter's main window: tool buttons, a button per target format, the job list, the
/// OCR and output-folder choices and the Convert button. Checks everything a conversion
/// needs before the queue starts, and tells the user what came of it.
///
/// Owns the runner (and with it the engine), the loader, the job list and the queue. Reads
/// and writes the settings it is given, which must outlive it; stores the window's own
/// choices into them when it closes. Window thread only.
class ConvClientDlg : public QDialog
{
    Q_OBJECT

public:
    /// Opens a URL with the desktop's default application; replaceable for tests.
    using UrlOpener = std::function<bool(const QUrl&)>;

    /// `translation` (may be null) is reloaded when the user picks another program language.
    ConvClientDlg(EnvConfig& settings, UiTranslation* translation, QWidget* parent = nullptr);
    ~ConvClientDlg() override;

    const OutputFormat& format() const { return *format_; }
    bool converting() const { return queue_.isConverting(); }
    JobListController& jobs() { return jobs_; }
    ConvManager& runner() { return runner_; }
    LoadManager& loader() { return loader_; }
    const ConversionQueue& queue() const { return queue_; }
    void setUrlOpener(UrlOpener opener);

public slots:
    /// Files opened with the program: added as if dropped, or after the running conversion;
    /// the window comes to the front.
    void openFiles(const QStringList& paths);
    void reject() override;
    void onAbout();
    void onOCRHelp();
    /// Chooses a target format, as its button does; a key that is no format changes nothing.
    void selectFormat(const FormatKey& key);
    void selectItems(const QItemSelection& selected, const QItemSelection& deselected);
    void moveItems(QList<veldar::ConvFileInfo>& from, QList<veldar::ConvFileInfo>& to);
    void addFiles();
    void setOptions();
    void removeFiles();
    void clearItems();
    void openHelpDoc();
    void setDstFilePath();
    void convert();
    void updateLoadedItems(bool scanned);
    void openSrcFile();
    /// Opens the folder that holds the selected row's output.
    void openOutputFolder();
    void updateUITrans();
    void onCBOcrChanged(int state);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void onQueueState(ConversionQueue::State state);
    void onQueueEnded(bool everyRowReached);
    void onPageSelectionRejected(int row, const QString& text, PageSelection::Verdict verdict);
    void onFilesRefused(const QStringList& reasons);
    void onOutputNotOpened(int row, const QString& reason);
    /// Writes the window's choices into the settings and saves them, so that a crash loses
    /// nothing the user chose.
    void saveChoices();
    void updateListButtons();

private:
    /// Keeps the places of the controls that show only with some formats.
    void holdPlaces();
    /// A button per format of the registry, in its order, before the format bar's spacer.
    void makeFormatButtons();
    /// Shrinks the window to the screen it opens on, down to its minimum.
    void fitToScreen();
    /// Gives the wrapped OCR note the height its lines take at the window's minimum width.
    void holdWrappedNote();
    void prepareScratchFolder();
    void loadChoices();
    void connectSignals();
    /// Fills the OCR language box and selects the jobs' language.
    void fillOcrLanguages();
    void selectFormat(const OutputFormat& format);
    void setControlsEnabled(bool enabled);
    bool ocrCheckApplies() const;
    /// The checks before a queue starts; false, after telling the user, when it must not.
    bool readyToConvert();
    bool outputFolderWritable();
    /// Asks to create a custom output folder that does not exist yet; false when it is not
    /// there afterwards (the user said No, or creating it failed).
    bool outputFolderReady();
    void storeChoices();
    bool confirmOcrLanguage();
    /// The queue's summary, with a way to the outputs when there are any.
    void showSummary();
    void showOfficeNotice();
    void reloadTranslation();

    const OutputFormat* format_ = &FormatRegistry::formats().front();
    std::vector<QToolButton*> formatButtons_; ///< one per row of the registry, in its order
    std::unique_ptr<Ui::ConvClientDlg> ui_;
    EnvConfig& settings_;
    UiTranslation* translation_;
    ConvManager runner_;
    LoadManager loader_;
    JobListController jobs_;
    ConversionQueue queue_;
    UrlOpener openUrl_;
    bool choicesLoaded_ = false; ///< the widgets show the settings; changes are saved from now
};

} // namespace veldar
