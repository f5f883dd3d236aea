// The gestures of the designer hook that change bounds: a drag of the
// selection, a resize through a grab handle and the arrow keys' nudges, each
// on the grid when there is one, and the report of what each changed.
#include "designer/TDesignerHook.h"

#include "designer/TDesignGeometry.h"
#include "designer/TGrabHandle.h"

#include <QMouseEvent>
#include <QWidget>

#include <utility>

bool TDesignerHook::Snaps(Qt::KeyboardModifiers Shift) const
{
    return FGridStep > 1 && !(Shift & Qt::AltModifier);
}

void TDesignerHook::DragStep(QPoint ScreenPos, Qt::KeyboardModifiers Shift)
{
    if (!FDragControl)
        return;
    const QPoint cursor = ClampToRect(ScreenPos, FClipRect);
    // The pressed control goes where the cursor takes it, or to the grid
    // point nearest to that; the rest of the selection keeps its distance.
    FDragFree = MovedBy(FDragFree, cursor - FBeforDragPos);
    FBeforDragPos = cursor;
    const QPoint target = Snaps(Shift) ? SnappedToGrid(FDragFree, FGridStep) : FDragFree;
    const QPoint shift = target - FDragControl->pos();
    const QWidget* parent = FDragControl->parentWidget();
    for (int i = ControlCount() - 1; i >= 0; --i) {
        QWidget* control = FControls.at(i);
        if (control->parentWidget() == parent)
            control->move(MovedBy(control->pos(), shift));
        else
            RemoveSelection(i);
    }
}

void TDesignerHook::GrabHandleMouse(TGrabHandle* Handle, QMouseEvent* Event)
{
    const QPoint at = Event->globalPosition().toPoint();
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        BeginResize(Handle, at);
        break;
    case QEvent::MouseMove:
        ResizeStep(at, Event->modifiers());
        break;
    case QEvent::MouseButtonRelease:
        EndResize();
        break;
    default:
        break;
    }
}

void TDesignerHook::BeginResize(TGrabHandle* Handle, QPoint ScreenPos)
{
    // The handles of a multi-selection are inert.
    if (ControlCount() > 1 || FGesture != TGesture::Idle)
        return;
    FGesture = TGesture::Resizing;
    FResizeHandle = Handle;
    FResizeFree = Handle->Control()->geometry();
    FBeforDragPos = ScreenPos;
    BeginBoundsGesture();
    UpdateGrabHandles(false);
    // Hidden by now, so Qt's implicit grab is gone: the handle takes the mouse.
    Capture(Handle, false);
}

void TDesignerHook::ResizeStep(QPoint ScreenPos, Qt::KeyboardModifiers Shift)
{
    if (FGesture != TGesture::Resizing || !FResizeHandle)
        return;
    const TGrabHandleDirect direct = FResizeHandle->Direct();
    const TResizeStep step = HandleResizeStep(FResizeFree, direct, FBeforDragPos, ScreenPos);
    FResizeFree = step.Bounds;
    FBeforDragPos = step.Anchor;
    const QRect bounds = Snaps(Shift) ? SnappedResize(FResizeFree, direct, FGridStep) : FResizeFree;
    if (QWidget* control = FResizeHandle->Control(); bounds != control->geometry())
        control->setGeometry(bounds);
}

void TDesignerHook::EndResize()
{
    // A release on a handle of a multi-selection only shows the handles again.
    if (FGesture != TGesture::Resizing) {
        UpdateGrabHandles(true);
        return;
    }
    ReleaseCapture();
    FGesture = TGesture::Idle;
    FResizeHandle = nullptr;
    UpdateGrabHandles(true);
    EndBoundsGesture(TBoundsGesture::Resize);
}

void TDesignerHook::Nudge(int Key, bool Ctrl)
{
    const bool continues = FNudged == FControls && FKeyTime - FNudgeTime <= NudgeBurstPause;
    TGestureChange change{TBoundsGesture::Nudge, {}, 0};
    UpdateGrabHandles(false);
    for (QWidget* control : std::as_const(FControls)) {
        const QRect before = control->geometry();
        const QRect bounds = KeyStepBounds(before, Key, Ctrl);
        if (bounds == before)
            continue;
        control->setGeometry(bounds);
        // The owner may keep a control from going where the key sends it.
        if (control->geometry() != before)
            change.Changes << TBoundsChange{control, before, control->geometry()};
    }
    UpdateGrabHandles(true);
    if (change.Changes.isEmpty())
        return;
    if (!continues)
        ++FNudgeBurst;
    FNudged = FControls;
    FNudgeTime = FKeyTime;
    change.Burst = FNudgeBurst;
    emit OnBoundsChanged(change);
}

void TDesignerHook::BeginBoundsGesture()
{
    FGestureStart.clear();
    for (QWidget* control : std::as_const(FControls))
        FGestureStart << TBoundsChange{control, control->geometry(), control->geometry()};
}

void TDesignerHook::EndBoundsGesture(TBoundsGesture Gesture)
{
    TGestureChange change{Gesture, {}, 0};
    for (const TBoundsChange& start : std::exchange(FGestureStart, {})) {
        if (start.Control && start.Control->geometry() != start.Before)
            change.Changes << TBoundsChange{start.Control, start.Before, start.Control->geometry()};
    }
    if (!change.Changes.isEmpty())
        emit OnBoundsChanged(change);
}
