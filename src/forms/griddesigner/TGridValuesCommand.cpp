/*
 * Swaps the listed cells between their two values, passing over a cell that no longer holds the
 * value being replaced.
 */
#include "TGridValuesCommand.h"

#include "store/TClientTable.h"
#include "store/TDesignValue.h"

TGridValuesCommand::TGridValuesCommand(TClientTable* columns, const QList<TGridCellChange>& changes,
                                       const QString& text)
    : QUndoCommand(text)
    , FColumns(columns)
    , FChanges(changes)
{
}

void TGridValuesCommand::redo()
{
    setValues(true);
}

void TGridValuesCommand::undo()
{
    setValues(false);
}

void TGridValuesCommand::setValues(bool after)
{
    // The pointer turns null when the table is destroyed, and the step then does nothing.
    if (!FColumns)
        return;
    for (const TGridCellChange& change : std::as_const(FChanges)) {
        // The value the cell must still hold: before when redoing, after when undoing.
        const QVariant& from = after ? change.before : change.after;
        if (change.row < FColumns->rowCount() && TDesignValue::same(FColumns->value(change.row, change.column), from))
            FColumns->setValue(change.row, change.column, after ? change.after : change.before);
    }
}
