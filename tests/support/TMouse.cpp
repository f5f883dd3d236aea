/*
 * Builds mouse events from global points and delivers them with sendEvent, so the widget has
 * handled a gesture by the time the call returns. Clicks, double clicks and drags are all
 * sequences of send(), which works out the local and window positions itself. Apart from that, a
 * message handler can be put in front of the current one to drop one kind of platform warning.
 */
#include "TMouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

QtMessageHandler previousHandler = nullptr;

void dropPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        previousHandler(type, context, message);
}

} // namespace

namespace TMouse {

void send(QWidget* receiver, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, receiver->mapFromGlobal(global), receiver->window()->mapFromGlobal(global), global,
                      button, buttons, modifiers);
    QApplication::sendEvent(receiver, &event);
}

QPoint centreOf(const QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

void clickAt(QWidget* widget, QPoint global, Qt::KeyboardModifiers modifiers)
{
    send(widget, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    // The buttons of a mouse event are those held after it, so a press lists the left button and a
    // release lists none.
    send(widget, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton, modifiers);
}

void click(QWidget* widget, Qt::KeyboardModifiers modifiers)
{
    clickAt(widget, centreOf(widget), modifiers);
}

void doubleClick(QWidget* widget)
{
    // Qt reports a double click as press, release, double click, release: the double click event
    // stands in for the second press.
    click(widget);
    // Measured again because the first click may have moved or resized the widget.
    const QPoint at = centreOf(widget);
    send(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void drag(QWidget* widget, QPoint delta)
{
    // Taken once, so the path stays fixed on the screen even when the widget follows the mouse.
    const QPoint start = centreOf(widget);
    send(widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Multiplied before it is divided, so the last move lands exactly on delta: for (40, 8) the
    // moves are at (10, 2), (20, 4), (30, 6) and (40, 8).
    for (int step = 1; step <= 4; ++step)
        send(widget, QEvent::MouseMove, start + delta * step / 4, Qt::NoButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton);
}

void quietenGrabWarnings()
{
    // The replaced handler is kept because dropPlatformLimits() passes on to it each message that
    // it does not drop.
    previousHandler = qInstallMessageHandler(dropPlatformLimits);
}

} // namespace TMouse
