#pragma once

#include <QPixmap>
#include <QTableView>

namespace veldar {

class JobListController;

/// The job table. Shows where a click does something (a pointing hand over a finished
/// output and over a lock), reports those clicks and the Delete key, paints selected rows
/// with a soft blue gradient, and, while the list is empty, a picture with words saying how
/// files get in.
///
/// One Tab stop: the arrow keys move between rows, Tab leaves the table, F2 goes into the
/// current row's page selection. Rows are selected as in a file manager (Shift and Ctrl extend
/// the selection, Ctrl+A takes all).
///
/// Asks the job list (when set) which rows are locked or finished; window thread only.
class ItemTableView : public QTableView
{
    Q_OBJECT

public:
    explicit ItemTableView(QWidget* parent = nullptr);

    /// The job list to ask about rows; not owned, may be null.
    void setJobList(JobListController* jobs) { jobs_ = jobs; }
    /// What the empty table shows: the picture (scaled down when the table is small) above
    /// the words.
    void setEmptyHint(const QPixmap& picture, const QString& text);
    QString emptyHintText() const { return emptyText_; }

signals:
    /// The lock of a row that needs a password was clicked.
    void lockClicked(int row);
    /// The status cell of a converted row whose output exists was clicked.
    void outputClicked(int row);
    void deleteKeyPressed();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Target
    {
        None,
        Lock,
        Output
    };
    Target targetAt(const QModelIndex& index) const;
    void paintEmptyHint();

    JobListController* jobs_ = nullptr;
    QPixmap emptyPicture_;
    QString emptyText_;
};

} // namespace veldar
