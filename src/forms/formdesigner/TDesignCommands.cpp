/*
 * Turns each change of a form design into an undo step that can be made and taken back. Most steps
 * keep the values before and after and hand one set or the other to the design document; the
 * stacking step works on the surrogates without it. The document is held weakly, so a step that
 * outlives it changes nothing. Steps name controls by their place, which has to mean the same
 * control for as long as the step is on the stack.
 */
#include "TDesignCommands.h"

#include "design/TFormDesignDocument.h"

#include <utility>

TBoundsCommand::TBoundsCommand(TFormDesignDocument* document, const QList<TPlacedBounds>& changes,
                               const QString& text)
    : QUndoCommand(text)
    , FDocument(document)
    , FChanges(changes)
{
}

// The plain constructor leaves FBurst at 0, which means no merging; a nudge needs a burst number
// above 0 to be joined with its neighbours.
TBoundsCommand::TBoundsCommand(TFormDesignDocument* document, const QList<TPlacedBounds>& changes,
                               const QString& text, int burst)
    : TBoundsCommand(document, changes, text)
{
    FBurst = burst;
}

void TBoundsCommand::redo()
{
    setBounds(true);
}

void TBoundsCommand::undo()
{
    setBounds(false);
}

void TBoundsCommand::setBounds(bool after)
{
    if (!FDocument)
        return;
    QList<std::pair<qsizetype, QRect>> bounds;
    bounds.reserve(FChanges.size());
    // as_const keeps the loop from detaching the shared list.
    for (const TPlacedBounds& change : std::as_const(FChanges))
        bounds.append({change.place, after ? change.after : change.before});
    FDocument->setBounds(bounds);
}

int TBoundsCommand::id() const
{
    // QUndoStack offers a step for merging only if its id equals that of the step before it and is
    // not -1, so drags and typed positions stay separate.
    return FBurst > 0 ? NudgeId : -1;
}

bool TBoundsCommand::mergeWith(const QUndoCommand* other)
{
    // The cast relies on NudgeId being used by this class alone among the steps on the stack.
    const auto* next = static_cast<const TBoundsCommand*>(other);
    // A new burst, or other controls in the selection, starts a new step. Places are compared
    // index by index, so the same controls in another order do not merge either.
    if (next->FBurst != FBurst || next->FChanges.size() != FChanges.size())
        return false;
    for (qsizetype i = 0; i < FChanges.size(); ++i)
        if (next->FChanges.at(i).place != FChanges.at(i).place)
            return false;
    // Only the end position is taken over; the first "before" stays. Nudges from x 10 to 11 and 11
    // to 12 become one step from 10 to 12, and a further one back to 10 makes it obsolete, so the
    // stack drops it.
    bool unchanged = true;
    for (qsizetype i = 0; i < FChanges.size(); ++i) {
        FChanges[i].after = next->FChanges.at(i).after;
        unchanged = unchanged && FChanges.at(i).after == FChanges.at(i).before;
    }
    // A burst that went back where it started is no step.
    setObsolete(unchanged);
    return true;
}

TDeleteCommand::TDeleteCommand(TFormDesignDocument* document, const QList<qsizetype>& places, const QString& text)
    : QUndoCommand(text)
    , FDocument(document)
    , FPlaces(places)
{
}

void TDeleteCommand::redo()
{
    if (FDocument)
        FDocument->deleteControls(FPlaces);
}

void TDeleteCommand::undo()
{
    if (FDocument)
        FDocument->restoreControls(FPlaces);
}

TVisibilityCommand::TVisibilityCommand(TFormDesignDocument* document, qsizetype place, bool hidden,
                                       const QString& text)
    : QUndoCommand(text)
    , FDocument(document)
    , FPlace(place)
    , FHidden(hidden)
{
}

void TVisibilityCommand::redo()
{
    setHidden(FHidden);
}

void TVisibilityCommand::undo()
{
    // Undo assumes that the control was in the opposite state before the step, so a step should be
    // pushed only for a real change.
    setHidden(!FHidden);
}

void TVisibilityCommand::setHidden(bool hidden)
{
    // Hidden or shown already (by the window before it pushed the step), the
    // control is written no more.
    if (!FDocument || FPlace < 0)
        setObsolete(true);
    else if (FDocument->isHidden(FPlace) != hidden
             && FDocument->setHidden(FPlace, hidden).result != TDesignWriteOutcome::TResult::Written)
        setObsolete(true);
}

TCaptionCommand::TCaptionCommand(TFormDesignDocument* document, qsizetype place, const QString& before,
                                 const QString& after, const QString& text)
    : QUndoCommand(text)
    , FDocument(document)
    , FPlace(place)
    , FBefore(before)
    , FAfter(after)
{
}

void TCaptionCommand::redo()
{
    setCaption(FAfter);
}

void TCaptionCommand::undo()
{
    setCaption(FBefore);
}

// As with visibility, a caption that already stands in the document is not written again, which
// lets the window store it first and push the step afterwards. A failed write makes the step
// obsolete.
void TCaptionCommand::setCaption(const QString& caption)
{
    if (!FDocument || FPlace < 0)
        setObsolete(true);
    else if (FDocument->caption(FPlace) != caption
             && FDocument->setCaption(FPlace, caption).result != TDesignWriteOutcome::TResult::Written)
        setObsolete(true);
}

TTabOrderCommand::TTabOrderCommand(TFormDesignDocument* document, TState before, TState after, const QString& text)
    : QUndoCommand(text)
    , FDocument(document)
    , FBefore(std::move(before))
    , FAfter(std::move(after))
{
}

void TTabOrderCommand::redo()
{
    // The values and the count of numbered controls go back together, so that the numbering state
    // matches the tabOrder values.
    if (FDocument)
        FDocument->setTabOrders(FAfter.values, FAfter.numbered);
}

void TTabOrderCommand::undo()
{
    if (FDocument)
        FDocument->setTabOrders(FBefore.values, FBefore.numbered);
}

TResetCommand::TResetCommand(TFormDesignDocument* document, QList<TDesignLook> before, QList<TDesignLook> after,
                             const QString& text)
    : QUndoCommand(text)
    , FDocument(document)
    , FBefore(std::move(before))
    , FAfter(std::move(after))
{
}

void TResetCommand::redo()
{
    if (FDocument)
        FDocument->setLooks(FAfter);
}

void TResetCommand::undo()
{
    if (FDocument)
        FDocument->setLooks(FBefore);
}

TStackingCommand::TStackingCommand(TStackingChange change, const QString& text)
    : QUndoCommand(text)
    , FChange(std::move(change))
{
}

void TStackingCommand::redo()
{
    // Each entry carries the complete order to restore for one group of siblings, so one step can
    // cover several parents.
    for (const TSiblingStacking& stacking : std::as_const(FChange.Parents))
        TStacking::Restore(stacking.After);
}

void TStackingCommand::undo()
{
    for (const TSiblingStacking& stacking : std::as_const(FChange.Parents))
        TStacking::Restore(stacking.Before);
}
