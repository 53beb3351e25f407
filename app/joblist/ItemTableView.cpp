#include "app/joblist/ItemTableView.h"

#include "app/joblist/JobListController.h"
#include "app/joblist/JobTableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>

namespace veldar {

namespace {

// The selected row's highlight: light at the top edge, deeper blue below the middle.
QBrush selectionBrush()
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, QColor(231, 239, 247));
    gradient.setColorAt(0.3, QColor(231, 239, 247));
    gradient.setColorAt(0.4, QColor(173, 208, 239));
    gradient.setColorAt(1.0, QColor(236, 243, 251));
    return QBrush(gradient);
}

} // namespace

ItemTableView::ItemTableView(QWidget* parent) : QTableView(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setMouseTracking(true);

    QPalette p = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setBrush(group, QPalette::Highlight, selectionBrush());
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(p);
}

ItemTableView::Target ItemTableView::targetAt(const QModelIndex& index) const
{
    if (!jobs_ || !index.isValid()) return Target::None;
    if (index.column() == JobTableModel::ColStatus && jobs_->showsOutput(index.row()))
        return Target::Output;
    if (index.column() == JobTableModel::ColItem && jobs_->needsPassword(index.row()))
        return Target::Lock;
    return Target::None;
}

void ItemTableView::mouseMoveEvent(QMouseEvent* event)
{
    const bool active = targetAt(indexAt(event->pos())) != Target::None;
    viewport()->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void ItemTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->pos());
        if (!index.isValid()) clearSelection();
        switch (targetAt(index)) {
        case Target::Output:
            emit outputClicked(index.row());
            break;
        case Target::Lock:
            emit lockClicked(index.row());
            break;
        case Target::None:
            break;
        }
    }
    QTableView::mousePressEvent(event);
}

void ItemTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        emit deleteKeyPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace veldar
