// Finding the host's windows and placing the library's windows among them.
#pragma once

class QMdiArea;
class QWidget;

namespace THostWindows {

// The MDI area of the host's main window, or null when the host has none.
QMdiArea* mdiArea();

// The window a modal window of the library should belong to.
QWidget* modalOwner();

// Adds window to area as a maximised, sizeable child window and shows it; the
// child window and the window are destroyed when it closes.
void showAsMdiChild(QMdiArea* area, QWidget* window);

// Shows window, or the MDI child window holding it, in front of the others.
void bringToFront(QWidget* window);

} // namespace THostWindows
