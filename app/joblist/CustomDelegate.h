#pragma once

#include <QStyledItemDelegate>

namespace veldar {

class JobListController;

/// Paints a running job's progress as a bar in its status cell, and edits the Selected Pages
/// cell with an editable combo box ("All" or a typed selection), storing every change in the
/// row's job record at once.
///
/// Asks the job list whether editing is allowed (not while converting, not for image files);
/// window thread only.
class CustomDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CustomDelegate(JobListController& jobs, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

public slots:
    /// Choosing the hint entry starts a selection with page 1, ready to be typed over.
    void changeComboIndex(int index);
    /// Stores the typed selection into the selected row.
    void changeComboText(const QString& text);

private:
    JobListController& jobs_;
};

} // namespace veldar
