// Mouse gestures sent straight to a widget, as a user's reach it: the press,
// the moves and the release all go to the pressed widget, as they do while it
// holds the mouse. Points are global.
#pragma once

#include <QEvent>
#include <QPoint>

class QWidget;

namespace TMouse {

void send(QWidget* receiver, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = {});

QPoint centreOf(const QWidget* widget);

void clickAt(QWidget* widget, QPoint global, Qt::KeyboardModifiers modifiers = {});
void click(QWidget* widget, Qt::KeyboardModifiers modifiers = {});
void doubleClick(QWidget* widget);
// Press at the centre, four moves to delta and the release there.
void drag(QWidget* widget, QPoint delta);

// The offscreen platform cannot grab the mouse and says so at every gesture:
// from initTestCase(), keeps those lines out of the test's output.
void quietenGrabWarnings();

} // namespace TMouse
