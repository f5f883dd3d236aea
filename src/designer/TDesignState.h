// Design state of widgets. The keyboard and mouse events of a widget in design
// state are offered to the designer hook of its form before the widget sees
// them, and the widget takes no focus while it is designed.
//
// Some controls are built from child widgets of their own (the line edit of an
// editable combo box, a spin box or a date editor, the viewport and scroll bars
// of a memo). Such a control is one piece on the design surface: its working
// parts share its design state, and their events count as the control's.
#pragma once

#include <QList>

class QWidget;

// Puts Control, and its working parts, in design state.
void EnterDesignState(QWidget* Control);
// Takes design state away from Top and every widget beneath it, and gives each
// its focus policy back.
void LeaveDesignState(QWidget* Top);
bool InDesignState(const QWidget* Control);

// Whether Control is a windowed control: one with a window of its own, that
// can take the mouse and hold other controls. Widgets are windowed unless the
// builder of the design surface marks them otherwise, as it does for the kinds
// that its host draws straight onto their parent (labels, say).
bool IsWindowedControl(const QWidget* Control);
void SetWindowedControl(QWidget* Control, bool Windowed);

// Whether Control's child widgets are its own working parts rather than
// controls placed on it.
bool HasWorkingParts(const QWidget* Control);
// The controls placed directly on Control, in z-order from the back: none for
// a control with working parts; grab handles and windows are not controls.
QList<QWidget*> ChildControls(const QWidget* Control);

// The widget in design state that an event addressed to Receiver is meant
// for: Receiver itself, or the control whose working part Receiver is; null
// when there is none.
QWidget* DesignStateWidgetBehind(QWidget* Receiver);
