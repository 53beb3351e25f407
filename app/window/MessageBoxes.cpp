/*
 * Shows the window's modal boxes: Yes/No questions and OK notices, the latter optionally with an
 * extra action button. Every notice goes through showNotice(), which translates "OK" and fixes the
 * minimum width. Titles are padded with spaces to widen the boxes.
 */
#include "app/window/MessageBoxes.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace veldar {

namespace {

// True when the box was closed with its action button (shown only when `actionText` is set).
bool showNotice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                const QString& actionText = QString())
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // Replaced so that "OK" follows the program's own translation rather than Qt's.
    box.button(QMessageBox::Ok)->setText(MessageBoxes::tr("OK"));
    QPushButton* action =
        actionText.isEmpty() ? nullptr : box.addButton(actionText, QMessageBox::ActionRole);
    // OK stays the default even when an action button is added, so Enter never triggers the
    // action.
    box.setDefaultButton(QMessageBox::Ok);
    // QMessageBox sizes itself to its text on showing; a spacer across the bottom row is
    // what holds it at the notice width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(MessageBoxes::kNoticeWidth, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    // Without an action button, the result is always false.
    return action && box.clickedButton() == action;
}

} // namespace

QString MessageBoxes::questionTitle()
{
    // Example: "Note!" plus 53 spaces makes a 58-character title for questions.
    return tr("Note!") + QString(kQuestionTitlePadding, QLatin1Char(' '));
}

QString MessageBoxes::informationTitle()
{
    return tr("Note!") + QString(kNoticeTitlePadding, QLatin1Char(' '));
}

QString MessageBoxes::warningTitle()
{
    return tr("Warning!") + QString(kNoticeTitlePadding, QLatin1Char(' '));
}

bool MessageBoxes::question(QWidget* parent, const QString& text, const QString& yesText,
                            const QString& noText)
{
    QMessageBox box(QMessageBox::Information, questionTitle(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // An empty text falls back to the translated default, so callers can relabel one button alone.
    box.button(QMessageBox::Yes)->setText(yesText.isEmpty() ? tr("Yes") : yesText);
    box.button(QMessageBox::No)->setText(noText.isEmpty() ? tr("No") : noText);
    box.setDefaultButton(QMessageBox::Yes);
    // Any answer other than Yes gives false.
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxes::information(QWidget* parent, const QString& text)
{
    showNotice(parent, QMessageBox::Information, informationTitle(), text);
}

bool MessageBoxes::information(QWidget* parent, const QString& text, const QString& actionText)
{
    return showNotice(parent, QMessageBox::Information, informationTitle(), text, actionText);
}

void MessageBoxes::warning(QWidget* parent, const QString& text)
{
    showNotice(parent, QMessageBox::Warning, warningTitle(), text);
}

} // namespace veldar
