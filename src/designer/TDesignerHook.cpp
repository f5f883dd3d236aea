/*
 * Holds the designer hook's lifetime and its selection. StartDesign puts widgets in design state,
 * and an application-wide event filter then brings their input to the gesture code, which changes
 * the selection through AddSelection, RemoveSelection and ClearSelection. Those keep FControls,
 * the destroyed connections and the grab handles in step, so a control should not enter or leave
 * FControls by another way. Colour, position and visibility of the handles are left to
 * UpdateGrabHandles, which callers run once after a batch of changes.
 */
#include "designer/TDesignerHook.h"

#include "designer/TDesignGeometry.h"
#include "designer/TDesignState.h"
#include "designer/TDesignerSlot.h"
#include "designer/TGrabHandle.h"
#include "designer/TGrabHandleManager.h"

#include <QCoreApplication>
#include <QMenu>
#include <QRubberBand>
#include <QSet>
#include <QUuid>
#include <QWidget>

#include <algorithm>

namespace {

// The recursion ends at a control with working parts, because ChildControls gives none for it.
void EnterDesignStateDeep(QWidget* Control)
{
    EnterDesignState(Control);
    for (QWidget* child : ChildControls(Control))
        EnterDesignStateDeep(child);
}

} // namespace

TDesignerHook::TDesignerHook(QWidget* InForm, QWidget* InWinControl)
    : FGrabHandleManager(std::make_unique<TGrabHandleManager>(this))
{
    FForm = InForm;
    if (InForm)
        TDesignerSlot::SetDesigner(InForm, this);
    FRoot = InWinControl;
    BuildPopupMenu();
    // The filter sits on the application, so it sees the events of every widget; eventFilter picks
    // out those whose nearest designer is this hook.
    QCoreApplication::instance()->installEventFilter(this);
}

TDesignerHook::~TDesignerHook()
{
    // However the hook goes, no form's designer slot may still point at it.
    TDesignerSlot::Release(this);
    // The application object may already be gone when a hook is destroyed late.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    if (FForm)
        LeaveDesignState(FForm);
    ReleaseCapture();
    FBand.reset();
    FPopupMenu.reset();
    FGrabHandleManager.reset();
}

void TDesignerHook::BuildPopupMenu()
{
    FPopupMenu = std::make_unique<QMenu>();
    QMenu* control = FPopupMenu->addMenu(QStringLiteral("Control"));
    const auto addCommand = [this, control](const QString& Caption, int Tag) {
        QAction* action = control->addAction(Caption);
        // MenuClick reads this tag and ignores values other than 1 and 2.
        action->setData(Tag);
        connect(action, &QAction::triggered, this, [this, action] { MenuClick(action); });
    };
    addCommand(QStringLiteral("Bring to &Front"), 1);
    addCommand(QStringLiteral("Send to &Back"), 2);
}

// Goes one level deep at most, since children are visited with flag 1. If the root holds a panel
// and the panel a button, SetDesigning(root, 0) reaches the panel but not the button; StartDesign
// reaches both.
void TDesignerHook::SetDesigning(QWidget* mRoot, int mflag)
{
    if (!mRoot)
        return;
    EnterDesignState(mRoot);
    if (mflag == 1)
        return;
    for (QWidget* child : ChildControls(mRoot))
        SetDesigning(child, 1);
}

void TDesignerHook::StartDesign()
{
    if (FForm) {
        TDesignerSlot::SetDesigner(FForm, this);
        EnterDesignState(FForm);
    }
    if (FRoot)
        EnterDesignStateDeep(FRoot);
}

void TDesignerHook::FinishDesign()
{
    // A local copy, because the hook is gone by the time the form is repainted below.
    const QPointer<QWidget> form = FForm;
    if (form)
        LeaveDesignState(form);
    if (form && TDesignerSlot::Designer(form) == this)
        TDesignerSlot::SetDesigner(form, nullptr);
    else
        delete this;
    if (form)
        form->update();
}

void TDesignerHook::FormDestroyed()
{
    // With FForm null, the destructor leaves the form's design state alone.
    FForm = nullptr;
}

void TDesignerHook::SetCustomForm(QWidget* Value)
{
    // The form left behind no longer holds the hook.
    if (Value != FForm)
        TDesignerSlot::Release(this);
    FForm = Value;
    if (Value)
        TDesignerSlot::SetDesigner(Value, this);
}

void TDesignerHook::SetFoucs(QWidget* Sender)
{
    if (!Sender)
        return;
    // A handler of OnClick may end the hook, so no member is touched after the signal until this
    // pointer is checked.
    const QPointer<TDesignerHook> alive(this);
    emit OnClick(Sender);
    if (!alive)
        return;
    if (IndexOf(Sender) < 0)
        AddSelection(Sender);
    UpdateGrabHandles(true);
}

void TDesignerHook::Modified()
{
    UpdateGrabHandles(false);
}

void TDesignerHook::SetSelection(const QList<QWidget*>& Controls)
{
    QList<QWidget*> wanted;
    for (QWidget* control : Controls)
        if (control && !control->isHidden() && !wanted.contains(control))
            wanted << control;
    // A list of the root and a button shrinks to the button; the root alone stays.
    if (wanted.size() > 1)
        wanted.removeIf([this](const QWidget* control) { return control == FRoot || control == FForm; });
    // This asks only whether the wanted controls are among the selected ones. With A and B
    // selected, a request for A keeps both, and an empty list also counts as selected and changes
    // nothing.
    const bool selected = std::all_of(wanted.cbegin(), wanted.cend(),
                                      [this](const QWidget* control) { return IndexOf(control) >= 0; });
    if (!selected) {
        ClearSelection();
        for (QWidget* control : std::as_const(wanted))
            AddSelection(control);
    }
    UpdateGrabHandles(true);
}

QWidget* TDesignerHook::Controls(int Index) const
{
    return Index >= 0 && Index < ControlCount() ? FControls.at(Index) : nullptr;
}

// False ends a drag but no other gesture, and shows the handles whatever the gesture was; the
// Shift click in MouseDown relies on that.
void TDesignerHook::SetDragging(bool Value)
{
    if (Value)
        FGesture = TGesture::Dragging;
    else if (FGesture == TGesture::Dragging)
        FGesture = TGesture::Idle;
    UpdateGrabHandles(!Value);
}

void TDesignerHook::Notification(QObject* AnObject, TOperation Operation)
{
    if (Operation != opRemove || !AnObject)
        return;
    // Runs backwards because RemoveSelection shifts the entries after the removed one.
    for (int i = ControlCount() - 1; i >= 0; --i) {
        if (FControls.at(i) == AnObject)
            RemoveSelection(i);
    }
    if (FForm && AnObject == FForm) {
        LeaveDesignState(FForm);
        FForm = nullptr;
    }
}

void TDesignerHook::ControlDestroyed(QObject* Control)
{
    Notification(Control, opRemove);
}

QString TDesignerHook::UniqueName(const QString& BaseName)
{
    // Id128 leaves out braces and hyphens, so a base name that is a valid identifier stays one.
    return BaseName + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

int TDesignerHook::IndexOf(const QWidget* Control) const
{
    return static_cast<int>(FControls.indexOf(Control));
}

// Does not look for duplicates: callers check IndexOf or clear the selection first, as a second
// call would give Control a second set of handles.
void TDesignerHook::AddSelection(QWidget* Control)
{
    FControls.append(Control);
    // FControls holds plain pointers, so a control destroyed while selected has to be taken out
    // through this connection.
    connect(Control, &QObject::destroyed, this, &TDesignerHook::ControlDestroyed);
    // A window has no parent to hold handles; it is selected without them.
    if (Control->parentWidget()) {
        for (const TGrabHandleDirect direct : AllGrabHandleDirects)
            new TGrabHandle(FGrabHandleManager.get(), Control, direct);
    }
    emit OnSelectionChanged();
}

void TDesignerHook::RemoveSelection(int Index)
{
    if (Index < 0 || Index >= ControlCount())
        return;
    QWidget* control = FControls.takeAt(Index);
    // The control may live on and be selected again, as after an undone deletion; a connection
    // left behind would then be doubled.
    disconnect(control, &QObject::destroyed, this, &TDesignerHook::ControlDestroyed);
    FGrabHandleManager->DestroyHandlesOf(control);
    emit OnSelectionChanged();
}

void TDesignerHook::ClearSelection()
{
    for (int i = ControlCount() - 1; i >= 0; --i)
        RemoveSelection(i);
}

// With AShow, one selected control shows all its handles in black, while three selected controls
// show only their corner handles, in the workspace colour. Without AShow the handles are still
// moved into place, but hidden.
void TDesignerHook::UpdateGrabHandles(bool AShow)
{
    const int count = ControlCount();
    const QColor colour = count <= 1 ? QColor(Qt::black) : AppWorkSpaceColor();
    const QList<TGrabHandle*> handles = FGrabHandleManager->Handles();
    QSet<QWidget*> parents;
    for (TGrabHandle* handle : handles) {
        const bool shows = AShow && (count == 1 || (count >= 2 && IsCornerHandle(handle->Direct())));
        handle->SetColor(colour);
        handle->UpdatePosition();
        handle->setVisible(shows);
        if (AShow)
            parents.insert(handle->parentWidget());
    }
    for (QWidget* parent : std::as_const(parents))
        StackGrabHandles(parent);
}

void TDesignerHook::StackGrabHandles(QWidget* Parent)
{
    // For every widget it shows, Qt's repaint walks the siblings above it,
    // hidden or not. The handles that stay hidden while the selection shows,
    // the edges of a multiple selection, go to the bottom once so that the
    // walk no longer passes them; each release shows thousands of handles.
    // Handles are made after their controls and so lie above them until a
    // control is brought to the front or moved in from another parent.
    // QWidget::raise() is linear in the parent's children: only the shown
    // handles that some other widget covers are raised.
    const QObjectList& children = Parent->children();
    // Becomes the index of the topmost child that is not a handle, or -1. For children A, h1, B,
    // h2 it is 2, so a shown h1 is raised and h2 stays.
    qsizetype covering = children.size() - 1;
    while (covering >= 0 && qobject_cast<TGrabHandle*>(children.at(covering)))
        --covering;
    // Gathered first and moved afterwards, since raise() and lower() reorder the very list being
    // walked.
    QList<TGrabHandle*> hidden;
    QList<TGrabHandle*> covered;
    bool atBottom = true;
    for (qsizetype i = 0; i < children.size(); ++i) {
        auto* handle = qobject_cast<TGrabHandle*>(children.at(i));
        const bool hides = handle && handle->isHidden();
        // Stays true only through the unbroken run of hidden handles at the bottom; those are
        // already in place and are not lowered again.
        atBottom = atBottom && hides;
        if (hides && !atBottom)
            hidden << handle;
        else if (handle && !hides && i < covering)
            covered << handle;
    }
    for (TGrabHandle* handle : std::as_const(hidden))
        handle->lower();
    for (TGrabHandle* handle : std::as_const(covered))
        handle->raise();
}

// Rect is in Parent's coordinates, and touching a control is enough to catch it. A click without
// movement leaves a band of one pixel, which on an empty spot catches nothing and so selects
// Parent.
void TDesignerHook::SelectInRect(QWidget* Parent, const QRect& Rect)
{
    ClearSelection();
    bool caught = false;
    for (QWidget* child : ChildControls(Parent)) {
        if (!child->isHidden() && Rect.intersects(child->geometry()) && FRoot && FRoot->isAncestorOf(child)) {
            AddSelection(child);
            caught = true;
        }
    }
    if (!caught)
        AddSelection(Parent);
}

void TDesignerHook::DeleteSelection()
{
    // The window goes on using the root, and the form is the window itself.
    QList<QWidget*> deleted;
    for (QWidget* control : std::as_const(FControls)) {
        if (control != FRoot && control != FForm)
            deleted.append(control);
    }
    if (deleted.isEmpty())
        return;
    UpdateGrabHandles(false);
    for (QWidget* control : std::as_const(deleted)) {
        // The index is looked up anew each time, because earlier removals shift the rest.
        RemoveSelection(IndexOf(control));
        control->hide();
    }
    if (ControlCount() > 0)
        UpdateGrabHandles(true);
    // Raised last, when the selection is settled and no member is used any more, so a handler may
    // even end the hook.
    emit OnDeleted(deleted);
}

bool TDesignerHook::SelectionIsEmptyOrForm() const
{
    // A root that is not the form does not count here, so keys and menu commands still act on it
    // when it is selected alone.
    return FControls.isEmpty() || (ControlCount() == 1 && FControls.constFirst() == FForm);
}

void TDesignerHook::DropRootAndForm()
{
    for (int i = ControlCount() - 1; i >= 0; --i) {
        if (FControls.at(i) == FRoot || FControls.at(i) == FForm)
            RemoveSelection(i);
    }
}
