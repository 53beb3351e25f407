/*
 * Turns job records into six-column table rows and keeps their cells in step with the records.
 * makeRow builds a whole row from a record and the target format. addNewRows and rebuild place
 * rows so that a row's index equals the record's index in the list. showStatus, showProgress,
 * showUnlocked and setSelectionText then change single cells of an existing row. The records stay
 * with the caller; only addNewRows writes to them, moving new ones from Loaded to Idle.
 */
#include "app/joblist/JobTableModel.h"

#include "app/AppResources.h"
#include "app/joblist/JobListText.h"
#include "app/joblist/JobStatus.h"
#include "app/joblist/PageSelection.h"
#include "app/joblist/SizeText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace veldar {

namespace {

const char* const kLockedIcon = ":/res/securedmark.png";
const char* const kUnlockedIcon = ":/res/securedopenmark.png";

QStandardItem* centred(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// An encrypted record counts as locked until a password has been stored in it.
bool locked(const veldar::ConvFileInfo& record)
{
    return record.encrypted && record.password.isEmpty();
}

/// The page count, or "Unknown" for a document that could not be opened (counted as -1).
QString pageCountText(const veldar::ConvFileInfo& record)
{
    return record.totalPages < 0 ? JobListText::unknown() : QString::number(record.totalPages);
}

} // namespace

JobTableModel::JobTableModel(QObject* parent) : QStandardItemModel(0, ColumnCount, parent)
{
    AppResources::ensureLoaded();
    retranslate();
}

void JobTableModel::retranslate()
{
    setHorizontalHeaderLabels(JobListText::headers());
}

QStandardItem* JobTableModel::makeItemCell(int row, const veldar::ConvFileInfo& record) const
{
    // The Item cell numbers rows from 1; only encrypted records get a lock icon, closed or open.
    QStandardItem* item = centred(QString::number(row + 1));
    if (record.encrypted)
        item->setIcon(QIcon(QLatin1String(locked(record) ? kLockedIcon : kUnlockedIcon)));
    return item;
}

QList<QStandardItem*> JobTableModel::makeRow(int row, const veldar::ConvFileInfo& record,
                                             const FormatKey& format) const
{
    const bool images = JobLists::isImageFamily(format);
    const QFileInfo source(QDir::fromNativeSeparators(record.sourcePath));

    // The cell may show the name elided; the tooltip tells the whole path.
    auto* name = new QStandardItem(source.fileName());
    name->setToolTip(QDir::toNativeSeparators(source.filePath()));

    QString pages = pageCountText(record);
    // Image formats read one picture per file, so their pages and selection always read 1. A
    // locked PDF shows Unknown whatever count the record holds, until showUnlocked replaces the
    // cell.
    if (images)
        pages = QStringLiteral("1");
    else if (locked(record))
        pages = JobListText::unknown();

    const QString selection =
        images ? QStringLiteral("1")
               : PageSelection::display(record.pageSelection, JobListText::all());

    return {makeItemCell(row, record),
            name,
            centred(fileSizeText(source.size())),
            centred(pages),
            new QStandardItem(selection),
            centred(QString())};
}

void JobTableModel::addNewRows(JobRecords& records, const FormatKey& format)
{
    // Inserting at the record's own index keeps rows aligned with the list, as long as every
    // earlier record already has its row. For example, records [Idle, Loaded, Loaded] with one
    // existing row get new rows at 1 and 2.
    for (int row = 0; row < records.size(); ++row) {
        veldar::ConvFileInfo& record = records[row];
        if (record.status != JobStatus::Loaded) continue;
        record.status = JobStatus::Idle;
        insertRow(row, makeRow(row, record, format));
        showStatus(row, record, format);
    }
}

void JobTableModel::rebuild(const JobRecords& records, const FormatKey& format)
{
    removeRows(0, rowCount());
    for (int row = 0; row < records.size(); ++row) {
        appendRow(makeRow(row, records[row], format));
        showStatus(row, records[row], format);
    }
}

void JobTableModel::showStatus(int row, const veldar::ConvFileInfo& record, const FormatKey& format)
{
    QStandardItem* cell = item(row, ColStatus);
    if (!cell) return;
    // An output of another format is not what this format would open: the row reads as idle.
    uint8_t status = record.status;
    if (status == JobStatus::Converted && record.convertedFormat != format)
        status = JobStatus::Idle;
    QString text = JobListText::status(status);
    // Font, colour and tip are set afresh on every call, so an underline or colour left from an
    // earlier status does not linger. An empty colour variant clears the foreground.
    QFont font = QApplication::font();
    QVariant colour;
    QString tip;
    switch (status) {
    case JobStatus::Queued:
        colour = QColor(Qt::black);
        break;
    case JobStatus::Skipped:
        colour = QColor(Qt::red);
        break;
    case JobStatus::Converted:
        text = record.outputName;
        tip = QDir::fromNativeSeparators(record.outputPath);
        // Formats that declare a folder entry show it after the output name, in both the text and
        // the tooltip path. The tooltip is then turned to native separators.
        if (const OutputFormat* shown = FormatRegistry::find(format); shown && shown->folderEntry) {
            const QString entry = QLatin1Char('/') + QLatin1String(shown->folderEntry);
            text += entry;
            tip += entry;
        }
        tip = QDir::toNativeSeparators(tip);
        colour = QColor(Qt::blue);
        font.setUnderline(true);
        break;
    default:
        if (status == JobStatus::Failed || JobStatus::cannotOpen(status)) {
            colour = QColor(Qt::red);
            tip = JobListText::statusTip(status);
        }
        break;
    }
    cell->setText(text);
    cell->setFont(font);
    cell->setData(colour, Qt::ForegroundRole);
    cell->setToolTip(tip);
}

void JobTableModel::showProgress(int row, int percent)
{
    // QStandardItem keeps the edit and display roles as one value, so the percent replaces the
    // status text until showStatus runs again.
    if (QStandardItem* cell = item(row, ColStatus)) cell->setData(percent, Qt::EditRole);
}

void JobTableModel::showUnlocked(int row, const veldar::ConvFileInfo& record)
{
    if (row < 0 || row >= rowCount()) return;
    // Only the Item and Total Pages cells change: the lock icon turns open, and the record's page
    // count replaces Unknown.
    setItem(row, ColItem, makeItemCell(row, record));
    setItem(row, ColTotalPages, centred(pageCountText(record)));
}

QString JobTableModel::selectionText(int row) const
{
    const QStandardItem* cell = item(row, ColSelectedPages);
    return cell ? cell->text() : QString();
}

void JobTableModel::setSelectionText(int row, const QString& text)
{
    if (QStandardItem* cell = item(row, ColSelectedPages)) cell->setText(text);
}

} // namespace veldar
