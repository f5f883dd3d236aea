/*
 * Undo steps for hiding or showing a control and for changing a label's caption; undo and redo go
 * through one helper, which leaves the change itself to the form.
 */
#include "TDesignCommands.h"

#include "TSurrogateControls.h"
#include "TfrmDesignForm.h"

TVisibilityCommand::TVisibilityCommand(TfrmDesignForm* form, QWidget* control, bool hidden, const QString& text)
    : QUndoCommand(text)
    , FForm(form)
    , FControl(control)
    , FHidden(hidden)
{
}

void TVisibilityCommand::redo()
{
    // QUndoStack calls redo() when the command is pushed, so this also makes the change the first
    // time.
    showHidden(FHidden);
}

void TVisibilityCommand::undo()
{
    showHidden(!FHidden);
}

void TVisibilityCommand::showHidden(bool hidden)
{
    // When the control is gone or the form returns false, the command turns obsolete and
    // QUndoStack deletes it.
    if (!FControl || !FForm->setControlHidden(FControl, hidden))
        setObsolete(true);
}

TCaptionCommand::TCaptionCommand(TfrmDesignForm* form, TSurrogateLabel* label, const QString& before,
                                 const QString& after, const QString& text)
    : QUndoCommand(text)
    , FForm(form)
    , FLabel(label)
    , FBefore(before)
    , FAfter(after)
{
}

void TCaptionCommand::redo()
{
    showCaption(FAfter);
}

void TCaptionCommand::undo()
{
    showCaption(FBefore);
}

void TCaptionCommand::showCaption(const QString& caption)
{
    if (!FLabel || !FForm->setLabelCaption(FLabel, caption))
        setObsolete(true);
}
