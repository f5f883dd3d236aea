// Waits until a widget has painted for the first time: the end of every
// timed open, for Vellmark, the floor and the peer alike.
#pragma once

#include <QObject>

class QWidget;

class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(QWidget* widget);

    // Processes events until the paint came; false after a minute without.
    bool wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FPainted = false;
};

// Lets every event that is due run, deferred deletes included.
void settle();

// Delivers what is due and paints what is dirty in the window now, as its
// next update request would: the end of every timed step.
void paintPending(QWidget* window);
