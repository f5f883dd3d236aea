// The design session of the form layout designer: the tool bar commands that
// start, save and discard it, hide and show surrogates, the double-click that
// edits one, and closing the window.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TSurrogateControls.h"

#include "design/TFormDesignDocument.h"
#include "designer/TDesignerHook.h"
#include "session/TMsgBox.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QUndoStack>

void TfrmDesignForm::setSessionState(TSessionState state)
{
    FSessionState = state;
    const bool unsaved = state == TSessionState::Designing;
    ui->TBegin->setEnabled(!unsaved);
    ui->TEndDs->setEnabled(unsaved);
    ui->TunSave->setEnabled(unsaved);
    updateDesignActions();
}

void TfrmDesignForm::layoutChanged()
{
    // A hide, a show or a caption went to the store at once: a saved session
    // stays saved.
    if (FSessionState == TSessionState::Saved && FDocument->hasUnsavedEdits())
        setSessionState(TSessionState::Designing);
}

void TfrmDesignForm::TBeginClick()
{
    setSessionState(TSessionState::Designing);
    // Taking the window's designer slot ends the hook of an earlier session,
    // and design state with it; the calls below give it back.
    DesignHook = new TDesignerHook(this, ui->panel_container);
    DesignHook->SetDesigning(ui->panel_container, 0);
    connect(DesignHook, &TDesignerHook::OnDbClick, this, &TfrmDesignForm::DesignerDbClick);
    connect(DesignHook, &TDesignerHook::OnBoundsChanged, this, &TfrmDesignForm::recordGesture);
    connect(DesignHook, &TDesignerHook::OnDeleted, this, &TfrmDesignForm::recordDeletion);
    connect(DesignHook, &TDesignerHook::OnRestacked, this, &TfrmDesignForm::recordStacking);
    connect(DesignHook, &TDesignerHook::OnSelectionChanged, this, &TfrmDesignForm::selectionChanged);
    // The context menu offers what the arranging tool bar does.
    QMenu* menu = DesignHook->PopupMenu();
    menu->addSeparator();
    menu->addActions(ui->ToolBarAlign->actions());
    DesignHook->StartDesign();
    // The hook designs what lies on its root. Hidden controls lie on the lower
    // panel, which itself must stay out of the design.
    for (QWidget* surrogate : surrogates())
        if (surrogate->parentWidget() == ui->panel_bottom)
            DesignHook->SetDesigning(surrogate, 1);
    applyGrid();
    selectionChanged();
    // A session's steps start with it, and its keys go to the design surface.
    FUndoStack->clear();
    setFocus(Qt::OtherFocusReason);
    startDesignAids();
}

void TfrmDesignForm::TEndDsClick()
{
    // A failed save has been reported: the session stays open, so that the
    // layout can be saved again and closing still asks. Without a design code
    // there is nothing to save.
    if (SaveDesign() || fDesignCode.isEmpty()) {
        setSessionState(TSessionState::Saved);
        // Steps after the save do not merge with those before it.
        FUndoStack->setClean();
        // The save's revision joins the list.
        reloadHistory();
    }
}

void TfrmDesignForm::TunSaveClick()
{
    setSessionState(TSessionState::Idle);
    TcloseClick();
}

void TfrmDesignForm::TcloseClick()
{
    // Every close goes through the host's child window, which asks this one
    // first and goes away with it.
    if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
        child->close();
    else
        close();
}

void TfrmDesignForm::closeEvent(QCloseEvent* event)
{
    // Only what the store does not hold yet is asked about.
    if (FSessionState == TSessionState::Designing)
        takeShownChanges();
    if (FSessionState == TSessionState::Designing && FDocument->hasUnsavedEdits()) {
        if (TMsgBox::ask(tr("您还未保存设计，是否保存设计?"), TMsgBox::InfoTitle)) {
            TEndDsClick();
            // The save failed and said so; closing now would lose the layout.
            if (FSessionState == TSessionState::Designing) {
                event->ignore();
                return;
            }
        } else {
            // Discarding, within the close already under way.
            setSessionState(TSessionState::Idle);
        }
    }
    if (DesignHook)
        DesignHook->FinishDesign();
    event->accept();
}

QWidget* TfrmDesignForm::selectedSurrogate() const
{
    if (FSessionState != TSessionState::Designing || !DesignHook || DesignHook->ControlCount() == 0)
        return nullptr;
    QWidget* first = DesignHook->Controls(0);
    // The design panel or the window itself can be selected too; neither is a
    // control of the host window to hide or show.
    return surrogates().contains(first) ? first : nullptr;
}

void TfrmDesignForm::ThideClick()
{
    QWidget* control = selectedSurrogate();
    if (!control || !hideControl(control))
        return;
    FUndoStack->push(new TVisibilityCommand(FDocument.get(), placeOf(control), true, tr("隐藏控件")));
}

void TfrmDesignForm::TdisHideClick()
{
    QWidget* control = selectedSurrogate();
    if (!control)
        return;
    // Shown again where it is already shown, the control changes nothing to undo.
    const bool wasHidden = TSurrogate::onLowerPanel(control);
    if (!showControl(control))
        return;
    if (wasHidden)
        FUndoStack->push(new TVisibilityCommand(FDocument.get(), placeOf(control), false, tr("显示隐藏控件")));
    else
        showChanged({control});
}

void TfrmDesignForm::DesignerDbClick(QWidget* Sender)
{
    auto* label = qobject_cast<TSurrogateLabel*>(Sender);
    if (!label) {
        editControlSettings(Sender);
        return;
    }
    editLabelCaption(label);
}
