#pragma once

#include "app/joblist/JobContextMenu.h"
#include "app/joblist/JobLists.h"
#include "app/joblist/JobTableModel.h"
#include "app/joblist/PageSelection.h"

#include "app/loading/PasswordUnlock.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QUrl>

#include <functional>

class QItemSelection;

namespace veldar {

class CustomDelegate;
class ItemTableView;
class LoadManager;

/// The job list of the main window: the three record lists, the table model, and what the
/// user does with the rows — adding files (dialog and drop), removing, clearing, choosing
/// pages, unlocking, opening a source file or a finished output. The window owns it, asks
/// its questions (remove? clear?) and shows its notices; this class does the work.
///
/// New records go to the loader; its finishedLoading(bool) reaches the window, which calls
/// takeLoaded() and then shows the scanned-file recommendation.
///
/// Window thread only. The loader (and its engine) must outlive this object.
class JobListController : public QObject
{
    Q_OBJECT

public:
    /// Opens a URL with the desktop's default application; replaceable for tests.
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit JobListController(LoadManager& loader, QObject* parent = nullptr);
    ~JobListController() override;

    /// Shows the list in `view`: model, delegate, selection handling, context menu, clicks,
    /// tooltip and background. The view is not owned.
    void attachView(ItemTableView* view);
    JobLists& lists() { return lists_; }
    JobTableModel& model() { return model_; }
    const JobTableModel& model() const { return model_; }
    JobContextMenu& contextMenu() { return menu_; }
    /// Updates the headers, tooltip and menu after the program language changed.
    void retranslate();

    const FormatKey& format() const { return format_; }
    bool inImageFamily() const { return JobLists::isImageFamily(format_); }
    /// Selects a target format: switching family swaps the lists and rebuilds the rows.
    void selectFormat(const FormatKey& format);
    /// False while a conversion runs: no page editing, no menu, no unlocking by click.
    void setControlsEnabled(bool enabled);
    bool controlsEnabled() const { return controlsEnabled_; }
    /// Start folder of the add-files dialog (the window keeps it in the settings).
    QString rememberedFolder() const { return rememberedFolder_; }
    void setRememberedFolder(const QString& folder) { rememberedFolder_ = folder; }

    /// The add-files dialog; picked files are added. False when the user picked nothing.
    bool addFiles(QWidget* dialogParent);
    /// Dropped files and folders (ignored while controls are disabled).
    void addDropped(const QList<QUrl>& urls);
    /// Files opened with the program (its command line, a second start, a file manager's
    /// "Open with"). While a conversion runs they wait and are added when it ends.
    void addOpened(const QStringList& paths);
    /// Makes a record for each path not in the list yet (exact comparison) and hands the new
    /// records to the loader, with page counting in the PDF modes.
    void addPaths(const QStringList& paths);
    /// Appends what the loader finished to the working list and shows the new rows. A record
    /// whose file got into the list meanwhile is left out.
    void takeLoaded();
    void removeRow(int row) { removeRows({row}); }
    void removeRows(const QList<int>& rows);
    void clear();

    /// The row the user works on: the current row when it is selected, else the first
    /// selected one; -1 when none is. Its page selection is the one open for editing.
    int selectedRow() const;
    /// Every selected row, in ascending order.
    QList<int> selectedRows() const;
    bool canEditSelection() const { return controlsEnabled_ && !inImageFamily(); }
    /// Stores a Selected Pages text into the record and its cell.
    void storeSelection(int row, const QString& text);
    /// Whether the row's Selected Pages text names existing pages (rows past the end pass).
    bool selectionValid(int row) const
    {
        return selectionVerdict(row) == PageSelection::Verdict::Valid;
    }
    PageSelection::Verdict selectionVerdict(int row) const;
    /// Back to all pages.
    void resetSelection(int row);

    bool needsPassword(int row) const;
    /// Whether the row shows an output of the current format (which may have gone since).
    bool showsOutput(int row) const;
    /// Asks for the row's password and, when it opens the file, shows the row unlocked.
    UnlockOutcome unlockRow(int row, QWidget* dialogParent);
    /// Whether the row shows an output and it still exists; a vanished output sets the row
    /// back to idle.
    bool outputAvailable(int row);
    bool openSource(int row);
    /// Opens the row's output; when it is gone or nothing opens it, outputNotOpened says why.
    bool openOutput(int row);
    /// The folder that holds the row's output (the output itself when it is a folder of pages
    /// or pictures); empty unless the output is there.
    QString outputFolder(int row);
    /// The output folder of the first finished row whose output is there; empty when none is.
    QString firstOutputFolder();
    bool openOutputFolder(int row);
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

signals:
    /// A row lost the selection with an invalid page selection, which was reset to all pages.
    void pageSelectionRejected(int row, const QString& text, PageSelection::Verdict verdict);
    /// Files given by a drop or a second start that the current format does not take, each
    /// with the reason.
    void filesRefused(const QStringList& reasons);
    /// A click on an output that could not be opened, and why.
    void outputNotOpened(int row, const QString& reason);

public slots:
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);

private slots:
    void onLockClicked(int row);
    void onOutputClicked(int row);
    void onContextMenu(const QPoint& pos);

private:
    /// The files and folders of `paths` that the current family takes, to the loader.
    void addAccepted(const QStringList& paths);
    /// Shows the working list anew, all rows.
    void rebuildRows();
    /// The status cells anew: outputs show in the format that made them only.
    void redrawStatuses();
    void applyBackground();
    QModelIndex selectionIndex(int row) const;
    /// Keeps the page-selection editor on the selected row (none while editing is not
    /// allowed); the row the editor leaves has its selection checked.
    void updatePageEditor();
    void closePageEditor();

    LoadManager& loader_;
    PasswordUnlock unlock_;
    JobLists lists_;
    JobTableModel model_;
    JobContextMenu menu_;
    CustomDelegate* delegate_;
    QPointer<ItemTableView> view_;
    QPersistentModelIndex editing_;
    FormatKey format_ = FormatRegistry::formats().front().key;
    bool controlsEnabled_ = true;
    QStringList openedWhileBusy_;
    bool rebuilding_ = false;
    QString rememberedFolder_;
    UrlOpener openUrl_;
};

} // namespace veldar
