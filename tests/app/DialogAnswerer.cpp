/*
 * Polls every 20 ms for the active modal widget and answers each new one once. It records the
 * dialog's class, its title and, for a message box, its text, then runs the oldest queued answer
 * on it. When the queue is empty it rejects the dialog instead. A dynamic property marks each
 * handled dialog, so later polls skip it while it stays open.
 */
#include "tests/app/DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace veldar::test {

namespace {

constexpr int kPollMs = 20;
const char* const kAnswered = "answeredByTest";

// Builds an answer that clicks the message box's button of that role. A dialog that is not a
// message box, or lacks that button, is rejected instead, so it never stays open.
DialogAnswerer::Answer pressRole(QMessageBox::StandardButton role)
{
    return [role](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && box->button(role))
            box->button(role)->click();
        else if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
    };
}

} // namespace

DialogAnswerer::DialogAnswerer()
{
    connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::poll);
    timer_.start(kPollMs);
}

DialogAnswerer& DialogAnswerer::then(Answer answer)
{
    answers_ << std::move(answer);
    return *this;
}

DialogAnswerer::Answer DialogAnswerer::yes()
{
    return pressRole(QMessageBox::Yes);
}

DialogAnswerer::Answer DialogAnswerer::no()
{
    return pressRole(QMessageBox::No);
}

DialogAnswerer::Answer DialogAnswerer::ok()
{
    return pressRole(QMessageBox::Ok);
}

DialogAnswerer::Answer DialogAnswerer::click(const char* objectName)
{
    return [objectName](QWidget* dialog) {
        if (auto* button = dialog->findChild<QPushButton*>(QLatin1String(objectName)))
            button->click();
    };
}

void DialogAnswerer::poll()
{
    QWidget* dialog = QApplication::activeModalWidget();
    // The marker check stops a dialog that is still closing from being recorded and answered a
    // second time on the next tick.
    if (!dialog || !dialog->isVisible() || dialog->property(kAnswered).toBool()) return;
    dialog->setProperty(kAnswered, true);
    Seen seen{QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(), {}};
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) seen.text = box->text();
    seen_ << seen;
    if (answers_.isEmpty()) {
        if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
        return;
    }
    answers_.takeFirst()(dialog);
}

} // namespace veldar::test
