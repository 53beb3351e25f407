#pragma once

#include <QStyledItemDelegate>

class QComboBox;
class QKeyEvent;

namespace veldar {

class JobListController;

/// Paints a running job's progress as a bar in its status cell, and edits the Selected Pages
/// cell with an editable combo box ("All" or a typed selection), storing every change in the
/// row's job record at once. Escape in the editor takes back what was typed since the editor
/// was entered, and nothing more. The editor is no Tab stop of its own: a click or F2 in the
/// table enters it, Tab leaves the table from it.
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

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    /// Choosing the hint entry starts a selection with page 1, ready to be typed over.
    void changeComboIndex(int index);
    /// Stores the typed selection into the selected row.
    void changeComboText(const QString& text);

private:
    /// Puts a cell text into the combo: "All" as its first entry, anything else typed.
    static void showSelection(QComboBox* combo, const QString& text);
    /// The edit ends: what the combo shows now is what Escape comes back to.
    static void keepEdit(QComboBox* combo);
    void cancelEdit(QComboBox* combo);
    /// Tab in the editor: the edit ends and the focus moves past the table.
    void leaveTable(QComboBox* combo, const QKeyEvent& tab);

    JobListController& jobs_;
};

} // namespace veldar
