#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace veldar::test {

/// Answers the modal dialogs that the code under test opens, in order, the way a person
/// would: each dialog is recorded, then handed to the next queued answer. A dialog nobody
/// expected is recorded and closed, so a test never hangs on it.
class DialogAnswerer : public QObject
{
    Q_OBJECT

public:
    using Answer = std::function<void(QWidget* dialog)>;

    struct Seen
    {
        QString className; ///< "QMessageBox", "PasswordDlg" …
        QString title;
        QString text; ///< a message box's text; empty for other dialogs
    };

    DialogAnswerer();

    /// Queues the answer for the next dialog.
    DialogAnswerer& then(Answer answer);
    /// Answers for message boxes: the button of that role.
    static Answer yes();
    static Answer no();
    static Answer ok();
    /// Clicks the push button named `objectName` (for our own dialogs).
    static Answer click(const char* objectName);

    const QList<Seen>& seen() const { return seen_; }
    /// How many queued answers were not used yet.
    int pending() const { return int(answers_.size()); }

public slots:
    /// Answers the modal dialog shown now, if it is new. The timer calls it; a test calls it
    /// itself for a dialog that may close again before the timer comes round.
    void poll();

private:
    QTimer timer_;
    QList<Answer> answers_;
    QList<Seen> seen_;
};

} // namespace veldar::test
