#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace veldar {

/// The job table's context menu: Add, Remove, Clear, opening the selected source file and
/// the folder of its output. The main window connects the actions to its own operations.
///
/// Owns its actions; window thread only.
class JobContextMenu : public QObject
{
    Q_OBJECT

public:
    explicit JobContextMenu(QObject* parent = nullptr);

    /// Sets the translated action texts.
    void retranslate();
    /// Pops the menu up at `globalPos` without blocking. The open entry names PDF files or
    /// image files by the mode family.
    void popup(QWidget* parent, const QPoint& globalPos, bool imageFamily, bool rowSelected,
               bool listNotEmpty, bool outputThere);

    QAction* const actionAdd;
    QAction* const actionRemove;
    QAction* const actionClear;
    QAction* const actionOpenPdf;
    QAction* const actionOpenImage;
    QAction* const actionOpenFolder; ///< enabled for a finished row whose output is there
};

} // namespace veldar
