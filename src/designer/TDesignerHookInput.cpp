// The input side of the designer hook: the event filter that offers the
// events of design-state widgets to the hook, the mouse buttons, keys, wheel
// and the context menu. The gestures' steps are in TDesignerHookGestures.cpp.
#include "designer/TDesignerHook.h"

#include "designer/TDesignGeometry.h"
#include "designer/TDesignState.h"
#include "designer/TDesignerSlot.h"
#include "designer/TGrabHandle.h"
#include "designer/TStackingChange.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <QWidget>

namespace {

bool IsMouseButtonEvent(QEvent::Type Type)
{
    return Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonRelease
        || Type == QEvent::MouseButtonDblClick;
}

bool IsInputEvent(QEvent::Type Type)
{
    switch (Type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TDesignerHook::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!IsInputEvent(Event->type()) || !Watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(Watched);
    QWidget* sender = DesignStateWidgetBehind(receiver);
    if (!sender || TDesignerSlot::NearestDesigner(sender) != this)
        return false;
    if (Event->type() != QEvent::MouseMove && !IsMouseButtonEvent(Event->type()))
        return IsDesignMsg(sender, Event);

    auto* mouse = static_cast<QMouseEvent*>(Event);
    const QPoint local = receiver->mapTo(sender, mouse->position().toPoint());
    // Qt hands a mouse event that a child ignored on to its parent; such an
    // event was never addressed to the container, unless the container holds
    // the mouse for a gesture.
    if (receiver == sender && FGesture == TGesture::Idle && IsMouseButtonEvent(Event->type())
        && !HasWorkingParts(sender) && sender->childAt(local))
        return false;
    // Designed widgets take no focus, so keys reach the form only if it has it.
    if (Event->type() == QEvent::MouseButtonPress && FForm && !FForm->hasFocus())
        FForm->setFocus(Qt::MouseFocusReason);

    bool consumed;
    if (receiver == sender) {
        consumed = IsDesignMsg(sender, Event);
    } else {
        QMouseEvent mapped(mouse->type(), local, mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                           mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        consumed = IsDesignMsg(sender, &mapped);
    }
    if (consumed)
        Event->accept();
    return consumed;
}

bool TDesignerHook::IsDesignMsg(QWidget* Sender, QEvent* Message)
{
    if (!Sender || qobject_cast<TGrabHandle*>(Sender))
        return false;
    // Decided before the handlers run: a handler may end the hook.
    const bool consumed = Sender != FForm;
    switch (Message->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(Message);
        int code = key->key();
        FKeyTime = key->timestamp();
        KeyDown(Sender, code, key->modifiers());
        // The surface keeps the keyboard: Tab would take the focus on to the
        // window's other widgets, and the arrow keys and Delete with it.
        if (code == Qt::Key_Tab || code == Qt::Key_Backtab)
            return true;
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(Message);
        const QPoint at = mouse->position().toPoint();
        MouseMove(Sender, mouse->modifiers(), at.x(), at.y());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(Message);
        const QPoint at = mouse->position().toPoint();
        const Qt::MouseButton button = mouse->button();
        if (Message->type() == QEvent::MouseButtonPress && button == Qt::LeftButton)
            MouseDown(Sender, button, mouse->modifiers(), at.x(), at.y());
        else if (Message->type() == QEvent::MouseButtonDblClick && button == Qt::LeftButton)
            DblClick(Sender, button, mouse->modifiers(), at.x(), at.y());
        else if (Message->type() == QEvent::MouseButtonRelease && button == Qt::LeftButton)
            MouseUp(Sender, button, mouse->modifiers(), at.x(), at.y());
        else if (Message->type() == QEvent::MouseButtonRelease && button == Qt::RightButton)
            ContextPopup(Sender, button, mouse->modifiers(), at.x(), at.y());
        break;
    }
    case QEvent::Wheel:
        ScrollDesignArea(Sender, static_cast<QWheelEvent*>(Message));
        break;
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    return consumed;
}

void TDesignerHook::MouseDown(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (FGesture == TGesture::Dragging)
        return;
    const QPoint screenPos = Sender->mapToGlobal(QPoint(X, Y));
    const bool wasSelected = IndexOf(Sender) >= 0;
    FNudged.clear();
    const QPointer<TDesignerHook> alive(this);
    emit OnClick(Sender);
    if (!alive)
        return;

    if (FIsAddControl) {
        ClearSelection();
        Capture(Sender, true);
        FBeforDragPos = screenPos;
        StartBand(screenPos);
        FGesture = TGesture::Adding;
        UpdateGrabHandles(true);
        return;
    }
    // Shift wins over Ctrl.
    if (Shift & Qt::ShiftModifier) {
        if (Sender == FRoot || Sender == FForm)
            return;
        if (!wasSelected) {
            // The root and the form are only ever selected alone.
            DropRootAndForm();
            AddSelection(Sender);
            SetDragging(false);
        } else {
            RemoveSelection(IndexOf(Sender));
            UpdateGrabHandles(true);
        }
        return;
    }
    if ((Shift & Qt::ControlModifier) || Sender == FRoot) {
        ClearSelection();
        if (!IsWindowedControl(Sender))
            return;
        if (ChildControls(Sender).isEmpty()) {
            if (wasSelected)
                return;
            AddSelection(Sender);
            UpdateGrabHandles(true);
            return;
        }
        StartBand(screenPos);
        FGesture = TGesture::Banding;
        Capture(Sender, false);
        return;
    }
    if (Sender == FForm)
        return;
    if (!wasSelected) {
        ClearSelection();
        AddSelection(Sender);
    }
    SetDragging(true);
    Capture(Sender, true);
    FBeforDragPos = screenPos;
    FDragControl = Sender;
    FDragFree = Sender->pos();
    BeginBoundsGesture();
}

void TDesignerHook::MouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y)
{
    switch (FGesture) {
    case TGesture::Adding:
    case TGesture::Banding:
        BandStep(Sender, X, Y);
        return;
    case TGesture::Dragging:
        DragStep(Sender->mapToGlobal(QPoint(X, Y)), Shift);
        return;
    case TGesture::Resizing:
    case TGesture::Idle:
        return;
    }
}

void TDesignerHook::MouseUp(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (FGesture == TGesture::Adding || FIsAddControl) {
        // One arming serves one gesture.
        FIsAddControl = false;
        if (FGesture != TGesture::Adding)
            return;
        const QRect rect = EndBand(Sender);
        FGesture = TGesture::Idle;
        ReleaseCapture();
        const QPointer<TDesignerHook> alive(this);
        emit OnAddControl(Sender, rect);
        if (alive)
            UpdateGrabHandles(true);
        return;
    }
    if (FGesture == TGesture::Dragging) {
        ReleaseCapture();
        SetDragging(false);
        FDragControl = nullptr;
        EndBoundsGesture(TBoundsGesture::Drag);
    } else if (FGesture == TGesture::Banding) {
        const QRect rect = EndBand(Sender);
        FGesture = TGesture::Idle;
        ReleaseCapture();
        SelectInRect(Sender, rect);
        UpdateGrabHandles(true);
        // The form is repainted once the band is gone. After a drag Qt
        // repaints what moved by itself; repainting the whole form there
        // cost most of a release with many controls selected.
        if (FForm)
            FForm->update();
    }
}

void TDesignerHook::DblClick(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    emit OnDbClick(Sender);
}

void TDesignerHook::ContextPopup(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    FPopupMenu->popup(Sender->mapToGlobal(QPoint(X, Y)));
}

void TDesignerHook::KeyDown(QWidget*, int& Key, Qt::KeyboardModifiers Shift)
{
    if (SelectionIsEmptyOrForm())
        return;
    const bool ctrl = Shift & Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        Nudge(Key, ctrl);
        return;
    case Qt::Key_Delete:
        if (!ctrl)
            DeleteSelection();
        return;
    default:
        return;
    }
}

void TDesignerHook::MenuClick(QAction* Sender)
{
    if (!Sender || SelectionIsEmptyOrForm())
        return;
    const int tag = Sender->data().toInt();
    if (tag != 1 && tag != 2)
        return;
    QList<QWidget*> parents;
    TStackingChange change;
    change.ToFront = tag == 1;
    for (QWidget* control : std::as_const(FControls))
        if (QWidget* parent = control->parentWidget(); parent && !parents.contains(parent)) {
            parents << parent;
            change.Parents << TSiblingStacking{TStacking::Of(parent), {}};
        }
    // From the last selected to the first, so that the first ends outermost.
    for (int i = ControlCount() - 1; i >= 0; --i) {
        if (change.ToFront)
            FControls.at(i)->raise();
        else
            FControls.at(i)->lower();
    }
    bool changed = false;
    for (qsizetype at = 0; at < parents.size(); ++at) {
        TSiblingStacking& stacking = change.Parents[at];
        stacking.After = TStacking::Of(parents.at(at));
        changed = changed || stacking.After != stacking.Before;
    }
    if (changed)
        emit OnRestacked(change);
}

void TDesignerHook::ScrollDesignArea(QWidget* Sender, const QWheelEvent* Wheel)
{
    // Not the control under the cursor, which is designed and would change
    // its value, but the nearest scroll area round it that is not designed.
    for (QWidget* widget = Sender->parentWidget(); widget && !widget->isWindow(); widget = widget->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(widget);
        if (!area || InDesignState(area))
            continue;
        QWidget* viewport = area->viewport();
        const QPointF global = Wheel->globalPosition();
        QWheelEvent scroll(viewport->mapFromGlobal(global), global, Wheel->pixelDelta(), Wheel->angleDelta(),
                           Wheel->buttons(), Wheel->modifiers(), Wheel->phase(), Wheel->inverted(), Wheel->source(),
                           Wheel->pointingDevice());
        QCoreApplication::sendEvent(viewport, &scroll);
        return;
    }
}

void TDesignerHook::Capture(QWidget* Control, bool Clip)
{
    FCapture = Control;
    Control->grabMouse();
    FClipRect = QRect();
    if (const QWidget* parent = Control->parentWidget(); Clip && parent)
        FClipRect = QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
}

void TDesignerHook::ReleaseCapture()
{
    if (FCapture)
        FCapture->releaseMouse();
    FCapture = nullptr;
    FClipRect = QRect();
}

void TDesignerHook::StartBand(QPoint ScreenPos)
{
    FPointStart = FPointEnd = ScreenPos;
    FOldRect = QRect(ScreenPos, QSize(1, 1));
    // A band of its own on top of everything repaints nothing beneath it.
    FBand = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
    FBand->setGeometry(FOldRect);
    FBand->show();
}

void TDesignerHook::BandStep(QWidget* Sender, int X, int Y)
{
    FPointEnd = Sender->mapToGlobal(QPoint(X, Y));
    FOldRect = BandRect(FPointStart, FPointEnd);
    if (FBand)
        FBand->setGeometry(FOldRect);
}

QRect TDesignerHook::EndBand(QWidget* Sender)
{
    FBand.reset();
    return FOldRect.translated(-Sender->mapToGlobal(QPoint(0, 0)));
}
