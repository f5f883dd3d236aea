// The windows that GetDllForm has open: at most one of each kind. A window
// leaves its place by itself when it is destroyed.
#pragma once

class QWidget;

namespace TOpenWindows {

enum TKind {
    ControlList,
    FormDesigner,
    // Modal or a child window: one grid column designer at a time.
    GridDesigner,
};

// The open window of the kind, or null.
QWidget* window(TKind kind);

// Takes window as the open window of its kind.
void opened(TKind kind, QWidget* window);

} // namespace TOpenWindows
