#include "app/joblist/CustomDelegate.h"

#include "app/joblist/JobListController.h"
#include "app/joblist/JobListText.h"
#include "app/joblist/JobTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace veldar {

namespace {

constexpr int kFirstPercent = 1;
constexpr int kLastPercent = 100;
// The combo's entries: "All", then the hint that invites a typed selection.
constexpr int kHintEntry = 1;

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
    if (combo->currentText() == text) return;
    if (text == JobListText::all())
        combo->setCurrentIndex(0);
    else
        combo->lineEdit()->setText(text);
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
    const int row = jobs_.selectedRow();
    if (row >= 0) jobs_.storeSelection(row, text);
}

} // namespace veldar
