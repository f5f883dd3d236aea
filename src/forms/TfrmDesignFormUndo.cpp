// Undo and redo in the form layout designer: the session's undo stack, its
// tool buttons and keys, and what the steps of TDesignCommands.h do and undo.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TDesignPictures.h"
#include "TSurrogateControls.h"

#include "designer/TDesignerHook.h"

#include <QTimer>
#include <QUndoStack>

void TfrmDesignForm::setUpUndo()
{
    FUndoStack = new QUndoStack(this);
    ui->actUndo->setIcon(UndoPicture());
    ui->actRedo->setIcon(RedoPicture());
    ui->actRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ui->TUndo->setDefaultAction(ui->actUndo);
    ui->TRedo->setDefaultAction(ui->actRedo);
    connect(ui->actUndo, &QAction::triggered, this, &TfrmDesignForm::TUndoClick);
    connect(ui->actRedo, &QAction::triggered, this, &TfrmDesignForm::TRedoClick);
    connect(FUndoStack, &QUndoStack::canUndoChanged, ui->actUndo, &QAction::setEnabled);
    connect(FUndoStack, &QUndoStack::canRedoChanged, ui->actRedo, &QAction::setEnabled);
    connect(FUndoStack, &QUndoStack::undoTextChanged, this,
            [this](const QString& step) { ui->actUndo->setToolTip(tr("撤销：%1").arg(step)); });
    connect(FUndoStack, &QUndoStack::redoTextChanged, this,
            [this](const QString& step) { ui->actRedo->setToolTip(tr("重做：%1").arg(step)); });
    // Every step taken, taken back or made again changes the layout, also
    // when it takes the layout back to what was saved.
    connect(FUndoStack, &QUndoStack::indexChanged, this, &TfrmDesignForm::layoutChanged);
}

void TfrmDesignForm::TUndoClick()
{
    // A gesture under way finishes first: its step is not on the stack yet.
    if (DesignHook && DesignHook->Dragging())
        return;
    FUndoStack->undo();
}

void TfrmDesignForm::TRedoClick()
{
    if (DesignHook && DesignHook->Dragging())
        return;
    FUndoStack->redo();
}

void TfrmDesignForm::showChanged(const QList<QWidget*>& controls)
{
    if (DesignHook)
        DesignHook->SetSelection(controls);
}

bool TfrmDesignForm::setControlHidden(QWidget* control, bool hidden)
{
    if (TSurrogate::onLowerPanel(control) != hidden) {
        if (!(hidden ? HideControlInStore(control) : ShowControlInStore(control)))
            return false;
        moveSurrogate(control, hidden ? ui->panel_bottom : ui->panel_container, hidden);
    }
    showChanged({control});
    return true;
}

bool TfrmDesignForm::setLabelCaption(TSurrogateLabel* label, const QString& caption)
{
    if (label->text() != caption) {
        if (!UpdateCaptionInStore(label, caption))
            return false;
        label->setCaption(caption);
    }
    showChanged({label});
    return true;
}

void TfrmDesignForm::recordGesture(const TGestureChange& change)
{
    // The strip shows where the gesture ended at once, not at its pace.
    FPositionPace->stop();
    FPositionDue = false;
    showPosition();
    switch (change.Gesture) {
    case TBoundsGesture::Drag:
        FUndoStack->push(new TBoundsCommand(this, change.Changes, tr("移动")));
        break;
    case TBoundsGesture::Resize:
        FUndoStack->push(new TBoundsCommand(this, change.Changes, tr("调整大小")));
        break;
    case TBoundsGesture::Nudge:
        FUndoStack->push(new TBoundsCommand(this, change.Changes, tr("微调"), change.Burst));
        break;
    }
}

void TfrmDesignForm::recordDeletion(const QList<QWidget*>& controls)
{
    FUndoStack->push(new TDeleteCommand(this, controls, tr("删除")));
}

void TfrmDesignForm::showBounds(const QList<TBoundsChange>& changes, bool after)
{
    QList<QWidget*> controls;
    bool moved = false;
    for (const TBoundsChange& change : changes) {
        if (QWidget* control = change.Control) {
            // A gesture's own step finds its controls in place already.
            if (const QRect bounds = after ? change.After : change.Before; control->geometry() != bounds) {
                control->setGeometry(bounds);
                moved = true;
            }
            controls << control;
        }
    }
    // A gesture's step comes with its controls where the hook left them,
    // selected and with their handles shown.
    if (moved)
        showChanged(controls);
}

void TfrmDesignForm::deleteSurrogate(QWidget* surrogate)
{
    surrogate->hide();
    if (DesignHook)
        DesignHook->Notification(surrogate, TDesignerHook::opRemove);
    if (TSurrogateRecord* record = recordOf(surrogate)) {
        record->deletedSurrogate = surrogate;
        record->surrogate = nullptr;
    }
}

void TfrmDesignForm::restoreSurrogate(QWidget* surrogate)
{
    for (TSurrogateRecord& record : FSurrogates) {
        if (record.deletedSurrogate == surrogate) {
            record.surrogate = surrogate;
            record.deletedSurrogate = nullptr;
        }
    }
    surrogate->show();
}
