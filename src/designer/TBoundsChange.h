// What a gesture on the design surface changed, as the designer hook reports
// it once the gesture is over: each control's bounds before and after, in its
// parent's client coordinates.
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

struct TBoundsChange
{
    QPointer<QWidget> Control;
    QRect Before;
    QRect After;
};

enum class TBoundsGesture : quint8 { Drag, Resize, Nudge };

struct TGestureChange
{
    TBoundsGesture Gesture = TBoundsGesture::Drag;
    QList<TBoundsChange> Changes;
    // The nudges of one burst share this number: arrow keys pressed on one
    // selection, each soon after the one before, with no mouse press between.
    int Burst = 0;
};
