// Undo and redo in the form layout designer: the session's undo stack, its
// tool buttons and keys, the gestures made steps on the design document, and
// the surrogates redrawn from the document as steps are made and taken back.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TDesignPictures.h"
#include "TSurrogateControls.h"

#include "designer/TDesignerHook.h"

#include "design/TFormDesignDocument.h"

#include <QTimer>
#include <QUndoStack>

#include <utility>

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

void TfrmDesignForm::recordGesture(const TGestureChange& change)
{
    // The strip shows where the gesture ended at once, not at its pace.
    FPositionPace->stop();
    FPositionDue = false;
    showPosition();
    QList<TPlacedBounds> changes;
    changes.reserve(change.Changes.size());
    for (const TBoundsChange& moved : change.Changes)
        if (const qsizetype place = placeOf(moved.Control); place >= 0)
            changes << TPlacedBounds{place, moved.Before, moved.After};
    switch (change.Gesture) {
    case TBoundsGesture::Drag:
        FUndoStack->push(new TBoundsCommand(FDocument.get(), changes, tr("移动")));
        break;
    case TBoundsGesture::Resize:
        FUndoStack->push(new TBoundsCommand(FDocument.get(), changes, tr("调整大小")));
        break;
    case TBoundsGesture::Nudge:
        FUndoStack->push(new TBoundsCommand(FDocument.get(), changes, tr("微调"), change.Burst));
        break;
    }
}

void TfrmDesignForm::recordDeletion(const QList<QWidget*>& controls)
{
    FUndoStack->push(new TDeleteCommand(FDocument.get(), placesOf(controls), tr("删除")));
}

void TfrmDesignForm::recordStacking(const TStackingChange& change)
{
    FUndoStack->push(new TStackingCommand(change, change.ToFront ? tr("移到最前") : tr("移到最后")));
}

void TfrmDesignForm::redrawControl(qsizetype place)
{
    QWidget* surrogate = FSurrogates.value(place);
    if (!surrogate)
        return;
    bool redrawn = false;
    if (const bool hidden = FDocument->isHidden(place); hidden != liesOnLowerPanel(surrogate)) {
        moveSurrogate(surrogate, hidden ? ui->panel_bottom : ui->panel_container, hidden);
        redrawn = true;
    }
    if (const std::optional<QString> caption = FDocument->caption(place);
        caption && TSurrogate::savedCaption(surrogate) != *caption) {
        if (auto* label = qobject_cast<TSurrogateLabel*>(surrogate))
            label->setText(*caption);
        else
            static_cast<QAbstractButton*>(surrogate)->setText(*caption);
        redrawn = true;
    }
    // A gesture's own step finds its controls where the hook left them.
    if (const QRect bounds = FDocument->bounds(place); surrogate->geometry() != bounds) {
        surrogate->setGeometry(bounds);
        redrawn = true;
    }
    if (redrawn)
        FRedrawn << surrogate;
}

void TfrmDesignForm::hideDeleted(qsizetype place)
{
    QWidget* surrogate = FSurrogates.value(place);
    if (!surrogate)
        return;
    surrogate->hide();
    if (DesignHook)
        DesignHook->Notification(surrogate, TDesignerHook::opRemove);
    FDeletedSome = true;
}

void TfrmDesignForm::showRestored(qsizetype place)
{
    if (QWidget* surrogate = FSurrogates.value(place)) {
        surrogate->show();
        FRedrawn << surrogate;
    }
}

void TfrmDesignForm::designChanged()
{
    layoutChanged();
    // A step that deleted controls leaves nothing selected; one that moved,
    // sized, recaptioned, hid, showed or brought back controls selects them.
    const QList<QWidget*> redrawn = std::exchange(FRedrawn, {});
    if (std::exchange(FDeletedSome, false) || !redrawn.isEmpty())
        showChanged(redrawn);
}
