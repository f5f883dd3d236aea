/*
 * Turns a widget's first paint event into a flag that a loop can wait for, and offers two ways to
 * drain pending events.
 */
#include "TFirstPaint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

TFirstPaint::TFirstPaint(QWidget* widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

bool TFirstPaint::wait()
{
    const QDeadlineTimer deadline(60000);
    while (!FPainted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return FPainted;
}

bool TFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    // Set before the widget handles the event, but wait() looks again only after processEvents
    // returns, when that paint is done.
    if (event->type() == QEvent::Paint)
        FPainted = true;
    return QObject::eventFilter(watched, event);
}

void settle()
{
    // processEvents alone would leave deferred deletes queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void paintPending(QWidget* window)
{
    QCoreApplication::processEvents();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
}
