#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace veldar {

/// The window's three kinds of message box. Their titles carry trailing spaces on purpose:
/// the spaces widen the boxes, so short texts do not sit in a cramped window.
///
/// Modal; window thread only. Texts are translated by the caller.
class MessageBoxes
{
    Q_DECLARE_TR_FUNCTIONS(ConvClientDlg)

public:
    /// Notices are at least this wide (pixels), whatever their text.
    static constexpr int kNoticeWidth = 450;
    static constexpr int kQuestionTitlePadding = 53;
    static constexpr int kNoticeTitlePadding = 65;

    /// Yes/No question with the information icon, Yes the default. Empty button texts take the
    /// translated "Yes" and "No". True on Yes.
    static bool question(QWidget* parent, const QString& text, const QString& yesText = QString(),
                         const QString& noText = QString());
    /// A notice with the information icon and one "OK" button.
    static void information(QWidget* parent, const QString& text);
    /// The same notice with a second button, `actionText`, beside "OK"; true when the user
    /// closed it with that button.
    static bool information(QWidget* parent, const QString& text, const QString& actionText);
    /// A notice with the warning icon and one "OK" button.
    static void warning(QWidget* parent, const QString& text);

    /// "Note!" followed by 53 spaces.
    static QString questionTitle();
    /// "Note!" followed by 65 spaces.
    static QString informationTitle();
    /// "Warning!" followed by 65 spaces.
    static QString warningTitle();
};

} // namespace veldar
