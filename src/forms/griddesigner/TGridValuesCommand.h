// The undo step of the grid column designer: cells of the used column list
// given other values, as taking a revision back gives them. The list is
// edited in place by its view without steps, so a step sets a cell only while
// it holds what the step left there: an edit typed into the cell since then
// is kept when the step is undone, and one typed since the undo when it is
// made again. The list rows are its rows as loaded; the window empties its
// undo stack whenever it loads the list again.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QVariant>

class TClientTable;

// One cell of the list, by row and column, before and after the step.
struct TGridCellChange
{
    int row = -1;
    int column = -1;
    QVariant before;
    QVariant after;
};

class TGridValuesCommand final : public QUndoCommand
{
public:
    TGridValuesCommand(TClientTable* columns, const QList<TGridCellChange>& changes, const QString& text);

    void redo() override;
    void undo() override;

private:
    void setValues(bool after);

    QPointer<TClientTable> FColumns;
    QList<TGridCellChange> FChanges;
};
