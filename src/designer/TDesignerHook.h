// TDesignerHook turns a panel of ordinary widgets on a running form into a
// design surface: selection (click, Shift toggle, rubber band), dragging,
// keyboard nudging and sizing, deletion, a z-order context menu, and a
// double-click the owner can act on. Every selected control wears eight grab
// handles.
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

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

class QAction;
class QMenu;
class QRubberBand;
class QWidget;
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

    bool Dragging() const { return FGesture == TGesture::Dragging; }
    void SetDragging(bool Value);
    // Arms add-control mode for one gesture: the next rectangle drawn raises
    // OnAddControl instead of selecting.
    bool AddControl() const { return FIsAddControl; }
    void SetAddControl(bool Value) { FIsAddControl = Value; }

    QWidget* Form() const { return FForm; }
    // Moves the hook to Value's designer slot; the form it leaves no longer
    // holds it, so without a new form the caller owns the hook.
    void SetCustomForm(QWidget* Value);
    QWidget* Root() const { return FRoot; }
    void SetRootForm(QWidget* Value) { FRoot = Value; }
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

signals:
    void OnClick(QWidget* Sender);
    void OnDbClick(QWidget* Sender);
    // Parent's client coordinates.
    void OnAddControl(QWidget* Parent, const QRect& Rect);

protected:
    // X and Y are in Sender's coordinates.
    virtual void MouseDown(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void DblClick(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void ContextPopup(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void KeyDown(QWidget* Sender, int& Key, Qt::KeyboardModifiers Shift);
    // Both context menu commands; the action's data is its tag (1 front, 2 back).
    virtual void MenuClick(QAction* Sender);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TGrabHandle;
    friend class TDesignerSlot;

    enum class TGesture { Idle, Dragging, Banding, Adding };

    void BuildPopupMenu();
    void FormDestroyed();
    void ControlDestroyed(QObject* Control);

    int IndexOf(const QWidget* Control) const;
    void AddSelection(QWidget* Control);
    void RemoveSelection(int Index);
    void ClearSelection();
    void UpdateGrabHandles(bool AShow);
    void RaiseGrabHandles(QWidget* Parent);
    void SelectInRect(QWidget* Parent, const QRect& Rect);
    void DeleteSelection();
    bool SelectionIsEmptyOrForm() const;
    void DropRootAndForm();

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
