// Undo and redo in the form layout designer: the session's undo stack, its
// tool buttons and keys, and what the steps of TDesignCommands.h do and undo.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignPictures.h"
#include "TSurrogateControls.h"

#include "designer/TDesignerHook.h"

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
    if (TSurrogate::tag(control) != (hidden ? 1 : 0)) {
        if (!(hidden ? HideControlInStore(control) : ShowControlInStore(control)))
            return false;
        moveSurrogate(control, hidden ? ui->panel_bottom : ui->panel_container, hidden ? 1 : 0);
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
