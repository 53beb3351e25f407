#pragma once

#include "app/joblist/JobLists.h"

#include <QStandardItemModel>

namespace veldar {

/// The job table's model: one row per job record of the working list, six columns. The
/// rows show the records; the records stay in the lists (JobLists), so every change of a
/// record goes through one of the operations below to reach its row.
///
/// Window thread only.
class JobTableModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        ColItem,
        ColFileName,
        ColSize,
        ColTotalPages,
        ColSelectedPages,
        ColStatus,
        ColumnCount
    };

    explicit JobTableModel(QObject* parent = nullptr);

    /// Sets the translated header texts.
    void retranslate();

    /// Inserts a row for every record whose status is 0, at its place in the list, and marks
    /// the record idle.
    void addNewRows(JobRecords& records, const FormatKey& format);
    /// Removes all rows, then inserts one for every record.
    void rebuild(const JobRecords& records, const FormatKey& format);

    /// Shows the record's status in its status cell (the output's name once converted).
    void showStatus(int row, const veldar::ConvFileInfo& record, const FormatKey& format);
    /// Shows the progress (1..100) of the running job; the delegate draws it as a bar.
    void showProgress(int row, int percent);
    /// After a successful unlock: the open lock and the page count.
    void showUnlocked(int row, const veldar::ConvFileInfo& record);

    /// The Selected Pages cell.
    QString selectionText(int row) const;
    void setSelectionText(int row, const QString& text);

private:
    QList<QStandardItem*> makeRow(int row, const veldar::ConvFileInfo& record,
                                  const FormatKey& format) const;
    QStandardItem* makeItemCell(int row, const veldar::ConvFileInfo& record) const;
};

} // namespace veldar
