// TDesignerHook turns a panel of ordinary widgets on a running form into a
// design surface: selection (click, Shift toggle, rubber band), dragging,
// resizing through the grab handles, keyboard nudging and sizing, deletion, a
// z-order context menu, and a double-click the owner can act on. Every
// selected control wears eight grab handles. The hook is the one place where
// input reaches the surface: it owns every gesture, the handles only hand it
// their mouse events, and it reports each finished change so that the owner
// can make it a step to undo.
//
// Use from a designer window:
//
//     DesignHook = new TDesignerHook(this, panel_container); // the form owns it
//     DesignHook->SetDesigning(panel_container, 0);
//     connect(DesignHook, &TDesignerHook::OnDbClick, this, &TfrmDesignForm::DesignerDbClick);
//     DesignHook->StartDesign();
//     ...
//     QWidget* first = DesignHook->ControlCount() > 0 ? DesignHook->Controls(0) : nullptr;
//     ...after moving `first` to another panel yourself:
//     DesignHook->Modified();
//     DesignHook->SetFoucs(first);
//     ...on close:
//     DesignHook->FinishDesign(); // destroys the hook
//
// The form's designer slot owns the hook; keep it in a QPointer, since a new
// hook for the same form, FinishDesign or the form's destruction deletes it.
// Widgets that belong to the design but sit outside the root (a panel of hidden
// controls, say) enter design state one by one with SetDesigning(widget, 1).
#pragma once

#include "designer/TBoundsChange.h"
#include "designer/TStackingChange.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

class QAction;
class QMenu;
class QMouseEvent;
class QRubberBand;
class QWheelEvent;
class QWidget;
class TGrabHandle;
class TGrabHandleManager;

class TDesignerHook : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDesignerHook)

public:
    enum TOperation { opInsert, opRemove };

    // Stores the hook in InForm's designer slot at once (releasing the hook held
    // there before); without a form, the caller owns the hook.
    TDesignerHook(QWidget* InForm, QWidget* InWinControl);
    ~TDesignerHook() override;

    // Design state for mRoot and, when mflag is not 1, for the controls placed
    // directly on it.
    void SetDesigning(QWidget* mRoot, int mflag);
    // Design state for the form itself and for the root and every control on it,
    // however deep.
    void StartDesign();
    // Takes design state away from the form and everything on it and destroys
    // the hook; do not touch it afterwards.
    void FinishDesign();

    // Adds Sender to the selection when it is not selected yet, then refreshes
    // and shows the handles. Raises OnClick.
    void SetFoucs(QWidget* Sender);
    // Call after changing a selected control yourself: handles refreshed, hidden.
    void Modified();
    // Call after changing controls yourself: they become the selection, in
    // that order, unless they are all selected already; either way the handles
    // are refreshed round the selection and shown. Hidden controls are left
    // out, and the root and the form unless alone.
    void SetSelection(const QList<QWidget*>& Controls);

    // The selection, in the order in which it was made.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    QWidget* Controls(int Index) const;

    // A move of the selection or a resize through a grab handle is under way.
    bool Dragging() const { return FGesture == TGesture::Dragging || FGesture == TGesture::Resizing; }
    void SetDragging(bool Value);
    // Drags and resizes put the dragged corner or edges on a grid of this
    // many pixels, unless Alt is held; 0 or 1: no grid.
    void SetGridStep(int Value) { FGridStep = Value; }
    // Arrow keys pressed within this many milliseconds of each other make one nudge burst.
    static constexpr quint64 NudgeBurstPause = 1000;
    // Arms add-control mode for one gesture: the next rectangle drawn raises
    // OnAddControl instead of selecting.
    bool AddControl() const { return FIsAddControl; }
    void SetAddControl(bool Value) { FIsAddControl = Value; }

    QWidget* Form() const { return FForm; }
    // Moves the hook to Value's designer slot; the form it leaves no longer
    // holds it, so without a new form the caller owns the hook.
    void SetCustomForm(QWidget* Value);
    QMenu* PopupMenu() const { return FPopupMenu.get(); }

    // Offered every keyboard and mouse event of a widget in design state whose
    // form has this hook, mouse positions in Sender's coordinates. True
    // consumes it; events of the form itself are handled and still passed on.
    bool IsDesignMsg(QWidget* Sender, QEvent* Message);
    // opRemove of a selected control takes it out of the selection with its
    // handles; opRemove of the form ends design on it and forgets it.
    void Notification(QObject* AnObject, TOperation Operation);
    // BaseName followed by the 32 upper-case hex digits of a new GUID.
    static QString UniqueName(const QString& BaseName);
    // Every mouse event of a grab handle, which does nothing with it itself.
    void GrabHandleMouse(TGrabHandle* Handle, QMouseEvent* Event);

signals:
    void OnClick(QWidget* Sender);
    void OnDbClick(QWidget* Sender);
    // Parent's client coordinates.
    void OnAddControl(QWidget* Parent, const QRect& Rect);
    // A drag, a resize or a nudge changed the bounds of these controls.
    void OnBoundsChanged(const TGestureChange& Change);
    // The Delete key took these controls off the surface: hidden and out of
    // the selection, but not destroyed, so that they can be shown again.
    void OnDeleted(const QList<QWidget*>& Controls);
    // "Bring to Front" or "Send to Back" changed the stacking of these controls' siblings.
    void OnRestacked(const TStackingChange& Change);
    void OnSelectionChanged();

protected:
    // X and Y are in Sender's coordinates.
    virtual void MouseDown(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void DblClick(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void ContextPopup(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void KeyDown(QWidget* Sender, int& Key, Qt::KeyboardModifiers Shift);
    // Both context menu commands; the action's data is its tag (1 front, 2 back).
    // A change of the stacking is reported (OnRestacked).
    virtual void MenuClick(QAction* Sender);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TDesignerSlot;

    enum class TGesture { Idle, Dragging, Resizing, Banding, Adding };

    void BuildPopupMenu();
    void FormDestroyed();
    void ControlDestroyed(QObject* Control);

    int IndexOf(const QWidget* Control) const;
    void AddSelection(QWidget* Control);
    void RemoveSelection(int Index);
    void ClearSelection();
    void UpdateGrabHandles(bool AShow);
    void StackGrabHandles(QWidget* Parent);
    void SelectInRect(QWidget* Parent, const QRect& Rect);
    // Takes the selection, but the root and the form, off the surface; raises OnDeleted.
    void DeleteSelection();
    bool SelectionIsEmptyOrForm() const;
    void DropRootAndForm();

    // A resize through Handle: its press, each move, its release.
    void BeginResize(TGrabHandle* Handle, QPoint ScreenPos);
    void ResizeStep(QPoint ScreenPos, Qt::KeyboardModifiers Shift);
    void EndResize();
    // The selection's bounds as a drag or a resize starts, and the report of
    // what changed once it is over.
    void BeginBoundsGesture();
    void EndBoundsGesture(TBoundsGesture Gesture);
    void DragStep(QPoint ScreenPos, Qt::KeyboardModifiers Shift);
    void Nudge(int Key, bool Ctrl);
    bool Snaps(Qt::KeyboardModifiers Shift) const;
    // The wheel scrolls the scroll area that holds the design surface.
    void ScrollDesignArea(QWidget* Sender, const QWheelEvent* Wheel);

    void Capture(QWidget* Control, bool Clip);
    void ReleaseCapture();
    void StartBand(QPoint ScreenPos);
    void BandStep(QWidget* Sender, int X, int Y);
    QRect EndBand(QWidget* Sender);

    std::unique_ptr<TGrabHandleManager> FGrabHandleManager;
    QPointer<QWidget> FForm;
    QPointer<QWidget> FRoot;
    QList<QWidget*> FControls;
    TGesture FGesture = TGesture::Idle;
    bool FIsAddControl = false;
    // Screen position of the cursor at the last applied drag or resize step.
    QPoint FBeforDragPos;
    // The pressed control of a drag and where the drag would have put it
    // without the grid; the handle of a resize and the bounds it would have
    // given its control without the grid.
    QPointer<QWidget> FDragControl;
    QPoint FDragFree;
    QPointer<TGrabHandle> FResizeHandle;
    QRect FResizeFree;
    QList<TBoundsChange> FGestureStart;
    int FGridStep = 0;
    // The nudge burst under way: its number, the selection it moves and the
    // time of its last key; a mouse press ends it.
    int FNudgeBurst = 0;
    QList<QWidget*> FNudged;
    quint64 FNudgeTime = 0;
    // The time stamp of the key event being handled.
    quint64 FKeyTime = 0;
    // The rubber band: where it started and where its moving corner is, the
    // rectangle it spans (all in screen coordinates), and the band shown.
    QPoint FPointStart;
    QPoint FPointEnd;
    QRect FOldRect;
    std::unique_ptr<QRubberBand> FBand;
    // The widget holding the mouse for a gesture, and the screen rectangle the
    // dragged point is kept in (invalid: anywhere).
    QPointer<QWidget> FCapture;
    QRect FClipRect;
    std::unique_ptr<QMenu> FPopupMenu;
};
