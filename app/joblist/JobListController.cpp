/*
 * Keeps the job records of the current mode family in lists_.working and mirrors them into the
 * table model, the delegate and the view given to attachView. Paths from the dialog, drops or
 * opening are filtered, reduced to new records and handed to the loader; takeLoaded later files
 * the loaded records into the family they were added in and adds rows. Selection changes move one
 * persistent page editor to the selected row and check the page selection of the row it leaves.
 * Sources and outputs are opened through openUrl_.
 */
#include "app/joblist/JobListController.h"

#include "app/joblist/CustomDelegate.h"
#include "app/joblist/DroppedFiles.h"
#include "app/joblist/ItemTableView.h"
#include "app/joblist/JobListText.h"
#include "app/joblist/JobStatus.h"
#include "app/joblist/PageSelection.h"

#include "app/loading/LoadManager.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelection>
#include <QScopedValueRollback>

#include <algorithm>
#include <functional>

namespace veldar {

namespace {

// The empty table's picture and words are painted by the view itself, centred in whatever
// room the window gives it; a style-sheet background would sit in the corner, wordless.
const QString kTableStyle =
    QStringLiteral("QTableView { background-color: white; background-repeat: no-repeat;}");
const char* const kPdfHintPicture = ":/res/waterIndicate.png";
const char* const kImageHintPicture = ":/res/waterIndicate_ocr.png";

// Item, File Name, Size, Total Pages, Selected Pages; File Name and Status share the rest.
constexpr int kColumnWidths[] = {56, 226, 92, 108, 150};

} // namespace

// The delegate is a child of this object and calls back into it; unlock_ works on the loader's
// engine.
JobListController::JobListController(LoadManager& loader, QObject* parent)
    : QObject(parent), loader_(loader), unlock_(loader.engine()),
      delegate_(new CustomDelegate(*this, this)), openUrl_(&QDesktopServices::openUrl)
{
}

JobListController::~JobListController() = default;

void JobListController::attachView(ItemTableView* view)
{
    view_ = view;
    view->setModel(&model_);
    view->setItemDelegate(delegate_);
    view->setJobList(this);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        view->setColumnWidth(column, kColumnWidths[column]);
    view->horizontalHeader()->setSectionResizeMode(JobTableModel::ColFileName,
                                                   QHeaderView::Stretch);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JobListController::onSelectionChanged);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &JobListController::onCurrentChanged);
    connect(view, &ItemTableView::lockClicked, this, &JobListController::onLockClicked);
    connect(view, &ItemTableView::outputClicked, this, &JobListController::onOutputClicked);
    connect(view, &QWidget::customContextMenuRequested, this, &JobListController::onContextMenu);
    // Both run only now because each does nothing to the view while view_ is null.
    retranslate();
    applyBackground();
}

void JobListController::retranslate()
{
    model_.retranslate();
    menu_.retranslate();
    if (view_) view_->setToolTip(JobListText::dropHint());
    applyBackground();
}

void JobListController::selectFormat(const FormatKey& format)
{
    // A row leaving the table with the family is checked like any row losing the selection.
    if (view_ && JobLists::isImageFamily(format) != inImageFamily()) view_->clearSelection();
    // When switchMode reports true the rows are rebuilt from the new working list; otherwise only
    // statuses are redrawn, since whether a converted row shows its output depends on format_.
    const bool swapped = lists_.switchMode(format_, format);
    format_ = format;
    if (swapped)
        rebuildRows();
    else
        redrawStatuses();
    applyBackground();
    updatePageEditor();
}

void JobListController::setControlsEnabled(bool enabled)
{
    controlsEnabled_ = enabled;
    // Paths opened while busy are replayed once the controls come back; std::exchange empties the
    // queue before the call.
    if (enabled && !openedWhileBusy_.isEmpty()) addOpened(std::exchange(openedWhileBusy_, {}));
    updatePageEditor();
}

bool JobListController::addFiles(QWidget* dialogParent)
{
    const QStringList files = QFileDialog::getOpenFileNames(
        dialogParent, JobListText::openTitle(), rememberedFolder_,
        inImageFamily() ? JobListText::imageFilter() : JobListText::pdfFilter());
    if (files.isEmpty()) return false;
    // The next dialog opens in the folder of the first chosen file.
    rememberedFolder_ = QFileInfo(files.first()).absolutePath();
    addPaths(files);
    return true;
}

void JobListController::addDropped(const QList<QUrl>& urls)
{
    // The loader shares the engine with the conversion: nothing is loaded while one runs.
    if (!controlsEnabled_) return;
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths << url.toLocalFile();
    addAccepted(paths);
}

void JobListController::addOpened(const QStringList& paths)
{
    if (!controlsEnabled_) {
        // Waiting paths keep their arrival order and are not deduplicated until addPaths runs.
        openedWhileBusy_ << paths;
        return;
    }
    addAccepted(paths);
}

void JobListController::addAccepted(const QStringList& paths)
{
    QStringList refused;
    const QStringList files = acceptedFiles(paths, inImageFamily(), &refused);
    // Refusals are reported even when some files were taken.
    if (!refused.isEmpty()) emit filesRefused(refused);
    if (files.isEmpty()) return;
    addPaths(files);
}

void JobListController::addPaths(const QStringList& paths)
{
    JobRecords fresh;
    QStringList taken;
    for (const QString& path : paths) {
        const QString source = QDir::toNativeSeparators(path);
        // A path already in lists_ or met earlier in this batch is skipped: dropping a.pdf twice
        // yields one record.
        if (lists_.contains(source) || taken.contains(source)) continue;
        taken << source;
        veldar::ConvFileInfo record;
        record.sourcePath = source;
        record.format = format_; // tells takeLoaded() the family the file was added in
        fresh << record;
    }
    // An all-duplicate batch starts no load; the second argument is true in the PDF family.
    if (!fresh.isEmpty()) loader_.load(fresh, !inImageFamily());
}

void JobListController::takeLoaded()
{
    // Taken by value so its status can be reset before it is filed.
    for (veldar::ConvFileInfo record : loader_.takeRecords()) {
        JobRecords* target = &lists_.working;
        // The user may have switched family while the batch loaded; its files belong to the
        // family they were added in, whose rows are rebuilt when it shows again.
        if (JobLists::isImageFamily(record.format) != inImageFamily()) {
            target = inImageFamily() ? &lists_.pdf : &lists_.image;
            record.status = JobStatus::Idle;
        }
        // A source already in the target list is not added again, as when one file arrives in two
        // batches.
        if (!JobLists::contains(*target, record.sourcePath)) *target << record;
    }
    // Rows first: the family list must hold the records as idle, or switching back would show
    // them as new a second time.
    model_.addNewRows(lists_.working, format_);
    lists_.storeWorking(format_);
}

void JobListController::removeRows(const QList<int>& rows)
{
    // Rows go from the highest down, so a removal never shifts an index still to come: [1, 3, 3]
    // removes 3, then 1.
    QList<int> doomed = rows;
    std::sort(doomed.begin(), doomed.end(), std::greater<int>());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    bool removed = false;
    for (int row : doomed) {
        // Out-of-range rows are ignored; with none valid nothing is rebuilt or stored.
        if (row < 0 || row >= lists_.working.size()) continue;
        lists_.working.removeAt(row);
        removed = true;
    }
    if (!removed) return;
    rebuildRows();
    lists_.storeWorking(format_);
}

void JobListController::clear()
{
    lists_.working.clear();
    lists_.storeWorking(format_);
    rebuildRows();
}

int JobListController::selectedRow() const
{
    if (!view_ || !view_->selectionModel()) return -1;
    const QItemSelectionModel* selection = view_->selectionModel();
    // The current row wins when it is selected; otherwise the lowest selected row, or -1 with
    // none.
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), QModelIndex()))
        return current.row();
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<int> JobListController::selectedRows() const
{
    QList<int> rows;
    if (!view_ || !view_->selectionModel()) return rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows << index.row();
    // Sorted so the lowest row comes first, whatever order the rows were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QModelIndex JobListController::selectionIndex(int row) const
{
    return model_.index(row, JobTableModel::ColSelectedPages);
}

void JobListController::storeSelection(int row, const QString& text)
{
    if (row < 0 || row >= lists_.working.size()) return;
    // The record keeps what PageSelection::store makes of the text; the cell keeps the text as
    // typed.
    lists_.working[row].pageSelection = PageSelection::store(text, JobListText::all());
    model_.setSelectionText(row, text);
}

PageSelection::Verdict JobListController::selectionVerdict(int row) const
{
    // A picture is its own single page; its row has no page count to check against.
    if (row < 0 || row >= lists_.working.size() || inImageFamily())
        return PageSelection::Verdict::Valid;
    // Checks the text shown in the cell, not the stored record, against the row's page count.
    return PageSelection::check(model_.selectionText(row), lists_.working[row].totalPages,
                                JobListText::all());
}

void JobListController::resetSelection(int row)
{
    storeSelection(row, JobListText::all());
}

bool JobListController::needsPassword(int row) const
{
    if (row < 0 || row >= lists_.working.size()) return false;
    const veldar::ConvFileInfo& record = lists_.working[row];
    return record.encrypted && record.password.isEmpty();
}

UnlockOutcome JobListController::unlockRow(int row, QWidget* dialogParent)
{
    // Unlocked rows go on at once; after the prompt the row is redrawn only when no longer locked,
    // and the outcome is returned either way.
    if (!needsPassword(row)) return UnlockOutcome::GoOn;
    const UnlockOutcome outcome = unlock_.prompt(dialogParent, lists_.working[row]);
    if (!needsPassword(row)) model_.showUnlocked(row, lists_.working[row]);
    return outcome;
}

bool JobListController::showsOutput(int row) const
{
    if (row < 0 || row >= lists_.working.size()) return false;
    const veldar::ConvFileInfo& record = lists_.working[row];
    // A row converted to a format other than the one now chosen shows no output.
    return record.status == JobStatus::Converted && record.convertedFormat == format_;
}

bool JobListController::outputAvailable(int row)
{
    if (!showsOutput(row)) return false;
    veldar::ConvFileInfo& record = lists_.working[row];
    // A vanished output sends the row back to idle and redraws its status, so the next hover or
    // click finds nothing.
    if (QFileInfo::exists(QDir::fromNativeSeparators(record.outputPath))) return true;
    record.status = JobStatus::Idle;
    model_.showStatus(row, record, format_);
    return false;
}

bool JobListController::openSource(int row)
{
    if (row < 0 || row >= lists_.working.size()) return false;
    return openUrl_(
        QUrl::fromLocalFile(QDir::fromNativeSeparators(lists_.working[row].sourcePath)));
}

QString JobListController::outputFolder(int row)
{
    if (!outputAvailable(row)) return {};
    const QFileInfo output(QDir::fromNativeSeparators(lists_.working[row].outputPath));
    // A folder output opens as itself, a file output as its containing folder.
    return output.isDir() ? output.absoluteFilePath() : output.absolutePath();
}

QString JobListController::firstOutputFolder()
{
    // Rows are tried in order; each try may reset a row whose output is gone.
    for (int row = 0; row < lists_.working.size(); ++row) {
        const QString folder = outputFolder(row);
        if (!folder.isEmpty()) return folder;
    }
    return {};
}

bool JobListController::openOutputFolder(int row)
{
    const QString folder = outputFolder(row);
    return !folder.isEmpty() && openUrl_(QUrl::fromLocalFile(folder));
}

bool JobListController::openOutput(int row)
{
    if (!showsOutput(row)) return false;
    // Taken before outputAvailable so the message can name the output that went missing.
    QString path = QDir::fromNativeSeparators(lists_.working[row].outputPath);
    if (!outputAvailable(row)) {
        emit outputNotOpened(row, JobListText::outputGone(QDir::toNativeSeparators(path)));
        return false;
    }
    const QStandardItem* status = model_.item(row, JobTableModel::ColStatus);
    // When the status cell names index.html, that page inside the output folder is opened instead
    // of the folder.
    if (status && status->text().endsWith(QStringLiteral("index.html")))
        path += QStringLiteral("/index.html");
    if (openUrl_(QUrl::fromLocalFile(path))) return true;
    emit outputNotOpened(row, JobListText::noOpener(QDir::toNativeSeparators(path)));
    return false;
}

void JobListController::rebuildRows()
{
    // The rows go while the lists have already changed: a row losing the selection now must
    // not be checked against another row's record.
    const QScopedValueRollback<bool> rebuilding(rebuilding_, true);
    if (view_) view_->clearSelection();
    model_.rebuild(lists_.working, format_);
}

void JobListController::redrawStatuses()
{
    for (int row = 0; row < lists_.working.size(); ++row)
        model_.showStatus(row, lists_.working[row], format_);
}

void JobListController::onSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    updatePageEditor();
}

void JobListController::onCurrentChanged(const QModelIndex&, const QModelIndex&)
{
    updatePageEditor();
}

void JobListController::updatePageEditor()
{
    if (!view_) return;
    // One editor at most, on the selected row's page cell, and none while editing is not allowed.
    const int row = canEditSelection() ? selectedRow() : -1;
    const QModelIndex wanted = row >= 0 ? selectionIndex(row) : QModelIndex();
    // An editor already on the wanted cell stays, so its typed text and cursor survive repeated
    // selection signals.
    if (editing_.isValid() && editing_ == wanted) return;
    closePageEditor();
    if (!wanted.isValid()) return;
    view_->openPersistentEditor(wanted);
    editing_ = wanted;
}

void JobListController::closePageEditor()
{
    // editing_ is emptied first, so it never names an editor already closed.
    const QPersistentModelIndex leaving = std::exchange(editing_, QPersistentModelIndex());
    // A row removed with its editor took the editor along; nothing is left to check.
    if (!view_ || !leaving.isValid()) return;
    view_->closePersistentEditor(leaving);
    const int row = leaving.row();
    const PageSelection::Verdict verdict =
        rebuilding_ ? PageSelection::Verdict::Valid : selectionVerdict(row);
    if (verdict != PageSelection::Verdict::Valid) {
        const QString text = model_.selectionText(row);
        // A rejected selection goes back to "All", and the row, its rejected text and the verdict
        // are reported.
        resetSelection(row);
        emit pageSelectionRejected(row, text, verdict);
    }
}

void JobListController::onLockClicked(int row)
{
    // The engine counts the pages; it must not be in use by a conversion or the loader.
    if (!controlsEnabled_ || loader_.isBusy()) return;
    unlockRow(row, view_ ? view_->window() : nullptr);
}

void JobListController::onOutputClicked(int row)
{
    openOutput(row);
}

void JobListController::onContextMenu(const QPoint& pos)
{
    // Requests outside the viewport's rect or while the controls are off open nothing.
    if (!controlsEnabled_ || !view_ || !view_->viewport()->rect().contains(pos)) return;
    const int row = selectedRow();
    // outputAvailable(-1) is false, so Open Folder is off without a selected row; it may also
    // reset a row whose output vanished.
    menu_.popup(view_, view_->viewport()->mapToGlobal(pos), inImageFamily(), row >= 0,
                !lists_.working.isEmpty(), outputAvailable(row));
}

void JobListController::applyBackground()
{
    if (!view_) return;
    // Picture and words are chosen by the current family on every call.
    view_->setStyleSheet(kTableStyle);
    view_->setEmptyHint(QPixmap(QLatin1String(inImageFamily() ? kImageHintPicture
                                                                : kPdfHintPicture)),
                        JobListText::emptyHint(inImageFamily()));
}

} // namespace veldar
