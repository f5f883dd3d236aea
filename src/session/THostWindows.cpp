/*
 * Finds the host's windows through QApplication and places the library's windows among them, as
 * MDI children or on their own.
 */
#include "THostWindows.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace THostWindows {

QMdiArea* mdiArea()
{
    if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
        if (auto* area = qobject_cast<QMdiArea*>(active->centralWidget()))
            return area;
    // The active window may be a dialog, or there may be none, so the first top-level main window
    // with an MDI area in its centre is taken instead.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top))
            if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
                return area;
    return nullptr;
}

QWidget* modalOwner()
{
    // A window opened over a modal one has to belong to it, or it could end up behind it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QMdiArea* area = mdiArea())
        return area->window();
    return QApplication::activeWindow();
}

void showAsMdiChild(QMdiArea* area, QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* child = area->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->showMaximized();
    area->setActiveSubWindow(child);
}

void bringToFront(QWidget* window)
{
    // addSubWindow made the MDI child the window's parent, which is how it is recognised here.
    if (auto* child = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (child->isMinimized())
            child->showMaximized();
        if (QMdiArea* area = child->mdiArea())
            area->setActiveSubWindow(child);
        child->show();
        child->raise();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace THostWindows
