/*
 * Builds the job table's context menu from actions made once and kept, so connections made to them
 * hold for every popup. Each popup makes a fresh menu that deletes itself when closed, after
 * enabling the actions for the current state.
 */
#include "app/joblist/JobContextMenu.h"

#include "app/joblist/JobListText.h"

#include <QAction>
#include <QMenu>

namespace veldar {

JobContextMenu::JobContextMenu(QObject* parent)
    : QObject(parent), actionAdd(new QAction(this)), actionRemove(new QAction(this)),
      actionClear(new QAction(this)), actionOpenPdf(new QAction(this)),
      actionOpenImage(new QAction(this)), actionOpenFolder(new QAction(this))
{
    // Texts are set at once, so the actions have labels before any outside call to retranslate.
    retranslate();
}

void JobContextMenu::retranslate()
{
    actionAdd->setText(JobListText::tr("Add"));
    actionRemove->setText(JobListText::tr("Remove"));
    actionClear->setText(JobListText::tr("Clear"));
    actionOpenPdf->setText(JobListText::tr("Open PDF File"));
    actionOpenImage->setText(JobListText::tr("Open Image File"));
    actionOpenFolder->setText(JobListText::openFolder());
}

void JobContextMenu::popup(QWidget* parent, const QPoint& globalPos, bool imageFamily,
                           bool rowSelected, bool listNotEmpty, bool outputThere)
{
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Only the open action of the current family goes into the menu and is enabled here; the other
    // keeps its last state.
    QAction* open = imageFamily ? actionOpenImage : actionOpenPdf;
    actionRemove->setEnabled(rowSelected);
    actionClear->setEnabled(listNotEmpty);
    open->setEnabled(rowSelected);
    actionOpenFolder->setEnabled(outputThere);
    menu->addAction(actionAdd);
    menu->addSeparator();
    menu->addAction(actionRemove);
    menu->addAction(actionClear);
    menu->addSeparator();
    menu->addAction(open);
    menu->addAction(actionOpenFolder);
    menu->popup(globalPos);
}

} // namespace veldar
