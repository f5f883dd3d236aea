// The table view of the list windows: a fixed set of columns over the fields
// of a source model, with per-column editors, columns that never take the
// cell cursor, sorting and a header menu with a column chooser.
#pragma once

#include "TGridColumnsLayout.h"
#include "TViewColumn.h"

#include <QList>
#include <QTableView>

class QSortFilterProxyModel;
class TFieldColumnsModel;
class TGridColumnDelegate;

class TFieldGridView : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFieldGridView)

public:
    explicit TFieldGridView(QWidget* parent = nullptr);

    // Shows columns over source, which names its fields in its horizontal header.
    void bind(QAbstractItemModel* source, const QList<TViewColumn>& columns);
    const QList<TViewColumn>& viewColumns() const { return FColumns; }

    // Whole rows are selected and no cell shows the focus frame.
    void setWholeRowSelect(bool wholeRow);

    // The source row of a view index, or -1.
    int sourceRow(const QModelIndex& index) const;
    // The source row of the current row, or -1 when there is none.
    int currentSourceRow() const;
    // Selects these source rows whole, the first of them current and in
    // sight; nothing selected when there are none.
    void selectSourceRows(const QList<int>& rows);

    // Writes an edit in progress into the model and closes its editor.
    void postEdit();

    // The arrangement of the columns (order, widths, visibility, sorting).
    TGridColumnsLayout layoutState() const;
    // Refuses a layout that is not sound for the view's columns.
    bool restoreLayoutState(const TGridColumnsLayout& layout);

    // Shows or hides a column that the column chooser offers.
    void setColumnShown(int column, bool shown);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool isFocusable(int column) const;
    int focusableColumn(int fromColumn, int step) const;
    int firstFocusableColumn() const;
    void selectFirstRow();
    void keepFixedColumnsHidden();

    QList<TViewColumn> FColumns;
    TFieldColumnsModel* FFieldModel = nullptr;
    QSortFilterProxyModel* FSortModel = nullptr;
    TGridColumnDelegate* FDelegate = nullptr;
};
