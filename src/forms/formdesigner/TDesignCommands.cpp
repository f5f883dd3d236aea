#include "TDesignCommands.h"

#include "TSurrogateControls.h"
#include "TfrmDesignForm.h"

#include <utility>

TBoundsCommand::TBoundsCommand(TfrmDesignForm* form, const QList<TBoundsChange>& changes, const QString& text)
    : QUndoCommand(text)
    , FForm(form)
    , FChanges(changes)
{
}

TBoundsCommand::TBoundsCommand(TfrmDesignForm* form, const QList<TBoundsChange>& changes, const QString& text,
                               int burst)
    : TBoundsCommand(form, changes, text)
{
    FBurst = burst;
}

void TBoundsCommand::redo()
{
    FForm->showBounds(FChanges, true);
}

void TBoundsCommand::undo()
{
    FForm->showBounds(FChanges, false);
}

int TBoundsCommand::id() const
{
    return FBurst > 0 ? NudgeId : -1;
}

bool TBoundsCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const TBoundsCommand*>(other);
    if (next->FBurst != FBurst || next->FChanges.size() != FChanges.size())
        return false;
    for (qsizetype i = 0; i < FChanges.size(); ++i)
        if (next->FChanges.at(i).Control != FChanges.at(i).Control)
            return false;
    bool unchanged = true;
    for (qsizetype i = 0; i < FChanges.size(); ++i) {
        FChanges[i].After = next->FChanges.at(i).After;
        unchanged = unchanged && FChanges.at(i).After == FChanges.at(i).Before;
    }
    // A burst that went back where it started is no step.
    setObsolete(unchanged);
    return true;
}

TDeleteCommand::TDeleteCommand(TfrmDesignForm* form, const QList<QWidget*>& controls, const QString& text)
    : QUndoCommand(text)
    , FForm(form)
{
    for (QWidget* control : controls)
        FControls << control;
}

void TDeleteCommand::redo()
{
    for (QWidget* control : std::as_const(FControls))
        if (control)
            FForm->deleteSurrogate(control);
    FForm->showChanged({});
}

void TDeleteCommand::undo()
{
    QList<QWidget*> restored;
    for (auto it = FControls.crbegin(); it != FControls.crend(); ++it)
        if (QWidget* control = *it) {
            FForm->restoreSurrogate(control);
            restored.prepend(control);
        }
    FForm->showChanged(restored);
}

TVisibilityCommand::TVisibilityCommand(TfrmDesignForm* form, QWidget* control, bool hidden, const QString& text)
    : QUndoCommand(text)
    , FForm(form)
    , FControl(control)
    , FHidden(hidden)
{
}

void TVisibilityCommand::redo()
{
    showHidden(FHidden);
}

void TVisibilityCommand::undo()
{
    showHidden(!FHidden);
}

void TVisibilityCommand::showHidden(bool hidden)
{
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

TTabOrderCommand::TTabOrderCommand(TfrmDesignForm* form, TTabOrderState before, TTabOrderState after,
                                   const QString& text)
    : QUndoCommand(text)
    , FForm(form)
    , FBefore(std::move(before))
    , FAfter(std::move(after))
{
}

void TTabOrderCommand::redo()
{
    FForm->setTabOrderState(FAfter);
}

void TTabOrderCommand::undo()
{
    FForm->setTabOrderState(FBefore);
}

TResetCommand::TResetCommand(TfrmDesignForm* form, QList<TControlLook> before, QList<TControlLook> after,
                             const QString& text)
    : QUndoCommand(text)
    , FForm(form)
    , FBefore(std::move(before))
    , FAfter(std::move(after))
{
}

void TResetCommand::redo()
{
    FForm->setControlLooks(FAfter);
}

void TResetCommand::undo()
{
    FForm->setControlLooks(FBefore);
}
