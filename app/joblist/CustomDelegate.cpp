#include "app/joblist/CustomDelegate.h"

#include "app/joblist/JobListController.h"
#include "app/joblist/JobListText.h"
#include "app/joblist/JobTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace veldar {

namespace {

constexpr int kFirstPercent = 1;
constexpr int kLastPercent = 100;
// The combo's entries: "All", then the hint that invites a typed selection.
constexpr int kHintEntry = 1;
// On each editor: the cell it edits, and the text Escape goes back to.
const char* const kEditedCell = "veldarEditedCell";
const char* const kEditStart = "veldarEditStart";

bool isProgress(const QVariant& value)
{
    return value.userType() == QMetaType::Int && value.toInt() >= kFirstPercent &&
           value.toInt() <= kLastPercent;
}

} // namespace

CustomDelegate::CustomDelegate(JobListController& jobs, QObject* parent)
    : QStyledItemDelegate(parent), jobs_(jobs)
{
}

void CustomDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (index.column() != JobTableModel::ColStatus || !isProgress(value)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionProgressBar bar;
    bar.rect = option.rect;
    bar.state = option.state | QStyle::State_Horizontal;
    bar.minimum = 0;
    bar.maximum = kLastPercent;
    bar.progress = value.toInt();
    bar.text = QString::number(bar.progress) + QLatin1Char('%');
    bar.textAlignment = Qt::AlignCenter;
    bar.textVisible = true;
    QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
}

QWidget* CustomDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const
{
    if (index.column() != JobTableModel::ColSelectedPages || !jobs_.canEditSelection())
        return nullptr;
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // A typed selection belongs to its row, not to the list of choices of every row.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFocusPolicy(Qt::ClickFocus);
    combo->lineEdit()->setFocusPolicy(Qt::ClickFocus);
    combo->setProperty(kEditedCell, QVariant::fromValue(QPersistentModelIndex(index)));
    combo->setProperty(kEditStart, index.data(Qt::DisplayRole).toString());
    combo->addItems({JobListText::all(), JobListText::pagesHint()});
    connect(combo, qOverload<int>(&QComboBox::activated), this, &CustomDelegate::changeComboIndex);
    connect(combo, &QComboBox::editTextChanged, this, &CustomDelegate::changeComboText);
    return combo;
}

void CustomDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return;
    const QString text = index.data(Qt::DisplayRole).toString();
    // Storing each keystroke updates the cell, which comes back here: leave the line alone
    // then, or the cursor would jump.
    if (combo->currentText() != text) showSelection(combo, text);
}

void CustomDelegate::showSelection(QComboBox* combo, const QString& text)
{
    if (text == JobListText::all()) combo->setCurrentIndex(0);
    // The entry may be chosen already with other text typed over it.
    combo->lineEdit()->setText(text);
}

void CustomDelegate::keepEdit(QComboBox* combo)
{
    combo->setProperty(kEditStart, combo->currentText());
}

void CustomDelegate::cancelEdit(QComboBox* combo)
{
    // The record follows the text, as it does while typing.
    showSelection(combo, combo->property(kEditStart).toString());
    // The table takes the focus back; the editor stays for the next edit.
    emit closeEditor(combo, QAbstractItemDelegate::NoHint);
}

void CustomDelegate::leaveTable(QComboBox* combo, const QKeyEvent& tab)
{
    keepEdit(combo);
    emit closeEditor(combo, QAbstractItemDelegate::NoHint);
    // The table has the focus now and passes it on as for any Tab (editor, viewport, table).
    QWidget* view = combo->parentWidget() ? combo->parentWidget()->parentWidget() : nullptr;
    QKeyEvent forwarded(QEvent::KeyPress, tab.key(), tab.modifiers());
    if (view) QCoreApplication::sendEvent(view, &forwarded);
}

bool CustomDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(object);
    if (!combo) return QStyledItemDelegate::eventFilter(object, event);
    // Leaving the editor ends the edit, unless only its own list opened.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        keepEdit(combo);
    if (event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepted here, Escape goes no further: the window would take it for closing.
    if (key->matches(QKeySequence::Cancel)) {
        cancelEdit(combo);
        key->accept();
        return true;
    }
    // The table is one Tab stop, its editor included: Tab goes on to the window's controls
    // rather than to the next cell.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        leaveTable(combo, *key);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) keepEdit(combo);
    return QStyledItemDelegate::eventFilter(object, event);
}

void CustomDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) model->setData(index, combo->currentText());
}

void CustomDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void CustomDelegate::changeComboIndex(int index)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo || index != kHintEntry) return;
    combo->lineEdit()->setText(QStringLiteral("1"));
    combo->lineEdit()->selectAll();
    changeComboText(combo->lineEdit()->text());
}

void CustomDelegate::changeComboText(const QString& text)
{
    // With several rows selected, the editor's own row is the one meant.
    const auto* combo = qobject_cast<QComboBox*>(sender());
    const QPersistentModelIndex cell =
        combo ? combo->property(kEditedCell).value<QPersistentModelIndex>()
              : QPersistentModelIndex();
    const int row = cell.isValid() ? cell.row() : jobs_.selectedRow();
    if (row >= 0) jobs_.storeSelection(row, text);
}

} // namespace veldar
