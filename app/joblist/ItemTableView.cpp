/*
 * Table view that turns hovers and left clicks on certain cells into a cursor and signals, and
 * paints a hint over an empty table. targetAt asks the attached job list whether a status cell has
 * an existing output or an item cell needs a password; mouseMoveEvent uses that for the cursor,
 * mousePressEvent for outputClicked or lockClicked before the normal press handling. paintEvent
 * lets the base class draw first, then paintEmptyHint centres picture and words in the viewport.
 */
#include "app/joblist/ItemTableView.h"

#include "app/joblist/JobListController.h"
#include "app/joblist/JobTableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace veldar {

namespace {

// The empty-list hint keeps this far from the table's edges and between picture and words.
constexpr int kHintMargin = 12;
constexpr int kHintGap = 8;
// Below this height the picture says nothing; the words alone remain.
constexpr int kSmallestPicture = 40;
const QColor kHintTextColour(0x5a, 0x66, 0x75);

// The selected row's highlight: light at the top edge, deeper blue below the middle.
QBrush selectionBrush()
{
    // ObjectBoundingMode makes the 0..1 coordinates span each painted rectangle, so every row gets
    // the whole gradient whatever its height.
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
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setMouseTracking(true);
    // Tab belongs to the window's controls; inside the table the arrow keys move.
    setTabKeyNavigation(false);
    // Long names lose their middle, where names of a series differ least.
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);

    QPalette p = palette();
    // All three colour groups get the gradient, so a selection looks the same when the window
    // loses focus or the table is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setBrush(group, QPalette::Highlight, selectionBrush());
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(p);
}

void ItemTableView::setEmptyHint(const QPixmap& picture, const QString& text)
{
    emptyPicture_ = picture;
    emptyText_ = text;
    viewport()->update();
}

ItemTableView::Target ItemTableView::targetAt(const QModelIndex& index) const
{
    if (!jobs_ || !index.isValid()) return Target::None;
    // outputAvailable may turn a row whose output has vanished back to idle, so a mere hover can
    // redraw its status cell.
    if (index.column() == JobTableModel::ColStatus && jobs_->outputAvailable(index.row()))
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
        // A press below the last row clears the selection.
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
    // The base class still gets the press after any signal, so selection and editing go on as
    // usual.
    QTableView::mousePressEvent(event);
}

void ItemTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        // Delete is consumed and only reported; removing rows is left to whoever listens.
        emit deleteKeyPressed();
        return;
    }
    // The page selection is the row's one editable cell, whichever cell is current.
    if (event->key() == Qt::Key_F2 && currentIndex().isValid() && model()) {
        edit(model()->index(currentIndex().row(), JobTableModel::ColSelectedPages));
        return;
    }
    QTableView::keyPressEvent(event);
}

void ItemTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The hint appears only with a model that has no rows and with words given; a picture alone is
    // never shown.
    if (model() && model()->rowCount() == 0 && !emptyText_.isEmpty()) paintEmptyHint();
}

void ItemTableView::paintEmptyHint()
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect().adjusted(kHintMargin, kHintMargin, -kHintMargin,
                                                   -kHintMargin);
    if (area.width() <= 0 || area.height() <= 0) return;
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    painter.setFont(font);
    const int textFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // The words are measured wrapped to the full area width, so their height decides the room left
    // for the picture.
    const QRect textBox =
        painter.fontMetrics().boundingRect(QRect(0, 0, area.width(), area.height()), textFlags,
                                           emptyText_);

    // The picture never grows past its own size and gives way to the words first.
    const QSize room(area.width(), area.height() - textBox.height() - kHintGap);
    // Dividing by the device pixel ratio gives the size in logical pixels: a 160 by 160 picture at
    // ratio 2 counts as 80 by 80.
    QSize pictureSize = emptyPicture_.size() / emptyPicture_.devicePixelRatioF();
    // boundedTo then scale only shrinks, keeping the aspect: an 80x80 picture in room 200 wide and
    // 50 high becomes 50x50.
    if (room.height() > 0) pictureSize.scale(pictureSize.boundedTo(room), Qt::KeepAspectRatio);
    const bool withPicture = !emptyPicture_.isNull() && room.height() >= kSmallestPicture &&
                             pictureSize.height() >= kSmallestPicture;
    const int height = textBox.height() + (withPicture ? pictureSize.height() + kHintGap : 0);
    // Picture, gap and words are centred as one block; a block taller than the area starts at its
    // top.
    int top = area.top() + std::max(0, (area.height() - height) / 2);
    if (withPicture) {
        const QRect target(area.left() + (area.width() - pictureSize.width()) / 2, top,
                           pictureSize.width(), pictureSize.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, emptyPicture_);
        top += pictureSize.height() + kHintGap;
    }
    painter.setPen(kHintTextColour);
    painter.drawText(QRect(area.left(), top, area.width(), textBox.height()), textFlags,
                     emptyText_);
}

} // namespace veldar
