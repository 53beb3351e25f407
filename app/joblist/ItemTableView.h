#pragma once

#include <QTableView>

namespace veldar {

class JobListController;

/// The job table. Shows where a click does something (a pointing hand over a finished
/// output and over a lock), reports those clicks and the Delete key, and paints selected rows
/// with a soft blue gradient.
///
/// Asks the job list (when set) which rows are locked or finished; window thread only.
class ItemTableView : public QTableView
{
    Q_OBJECT

public:
    explicit ItemTableView(QWidget* parent = nullptr);

    /// The job list to ask about rows; not owned, may be null.
    void setJobList(JobListController* jobs) { jobs_ = jobs; }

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

private:
    enum class Target
    {
        None,
        Lock,
        Output
    };
    Target targetAt(const QModelIndex& index) const;

    JobListController* jobs_ = nullptr;
};

} // namespace veldar
