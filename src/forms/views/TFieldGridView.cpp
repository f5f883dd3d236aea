/*
 * Displays a source model through two layers: a TFieldColumnsModel that picks the columns and a
 * QSortFilterProxyModel that sorts the rows. View columns, FColumns and the header's logical
 * sections share one numbering, whereas the order on screen is the header's visual one, and row
 * numbers must be mapped through the proxy to reach the source. Call bind before the methods that
 * work on rows or layouts. Cursor movement, mouse presses and automatic selection all keep the
 * current cell in focusable columns.
 */
#include "TFieldGridView.h"

#include "TFieldColumnsModel.h"
#include "TGridColumnDelegate.h"
#include "TGridHeaderState.h"
#include "TGridHeaderMenu.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace {

constexpr int DefaultColumnWidth = 80;
constexpr int RowHeight = 26;

} // namespace

TFieldGridView::TFieldGridView(QWidget* parent)
    : QTableView(parent)
{
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(RowHeight);

    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setDefaultSectionSize(DefaultColumnWidth);
    // Lets a further click on the header clear the sorting, which brings the source's own row
    // order back.
    header->setSortIndicatorClearable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& position) { TGridHeaderMenu::exec(this, position); });
}

void TFieldGridView::bind(QAbstractItemModel* source, const QList<TViewColumn>& columns)
{
    FColumns = columns;
    FFieldModel = new TFieldColumnsModel(columns, source, this);
    FSortModel = new QSortFilterProxyModel(this);
    // Sorting by the edit value compares numbers as numbers, and it makes check box columns
    // sortable, as those have no display text.
    FSortModel->setSortRole(Qt::EditRole);
    FSortModel->setSourceModel(FFieldModel);
    FDelegate = new TGridColumnDelegate(columns, this);
    setItemDelegate(FDelegate);
    // This precedes the connections below because slots run in the order they were connected: the
    // view has dealt with a reset before selectFirstRow asks for the current index.
    setModel(FSortModel);
    // The view keeps a current row whenever it has rows, as the commands act on it.
    connect(FSortModel, &QAbstractItemModel::modelReset, this, &TFieldGridView::selectFirstRow);
    connect(FSortModel, &QAbstractItemModel::rowsInserted, this, &TFieldGridView::selectFirstRow);

    QHeaderView* header = horizontalHeader();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).width > 0)
            header->resizeSection(i, columns.at(i).width);
        header->setSectionHidden(i, columns.at(i).hidden);
    }
    // Enabling sorting sorts at once by the header's indicator. Section -1 therefore has to be set
    // first, so that the rows start in source order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    selectFirstRow();
}

// Call this after bind: the focus frame setting lives in the delegate, which does not exist
// before, and until then only the selection behaviour changes.
void TFieldGridView::setWholeRowSelect(bool wholeRow)
{
    setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (FDelegate)
        FDelegate->setCellFocusShown(!wholeRow);
}

int TFieldGridView::sourceRow(const QModelIndex& index) const
{
    if (!FSortModel || !index.isValid())
        return -1;
    // Only the row of the index matters, so it is mapped through column 0. The field model keeps
    // the source's row numbers, which makes the proxy's source row the final answer.
    return FSortModel->mapToSource(FSortModel->index(index.row(), 0)).row();
}

int TFieldGridView::currentSourceRow() const
{
    return sourceRow(currentIndex());
}

// Rows unknown to the model are skipped. The current row becomes the topmost one on screen, not
// the first in the list: if source rows 7 and 2 are shown at rows 4 and 1, row 1 is current. An
// empty list clears the selection but leaves the current index alone.
void TFieldGridView::selectSourceRows(const QList<int>& rows)
{
    if (!FSortModel)
        return;
    QItemSelection selection;
    QModelIndex first;
    for (const int row : rows) {
        const QModelIndex shown = FSortModel->mapFromSource(FFieldModel->index(row, 0));
        if (!shown.isValid())
            continue;
        selection.select(shown, shown.siblingAtColumn(FSortModel->columnCount() - 1));
        if (!first.isValid() || shown.row() < first.row())
            first = shown;
    }
    if (first.isValid()) {
        const int column = currentIndex().isValid() ? currentIndex().column() : firstFocusableColumn();
        // NoUpdate moves the cursor without touching the selection, which is then set in one step
        // below. Going through the selection model allows several rows although the view is in
        // SingleSelection mode. When no column is focusable, the -1 is raised to column 0.
        selectionModel()->setCurrentIndex(first.siblingAtColumn(std::max(column, 0)), QItemSelectionModel::NoUpdate);
        scrollTo(first);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TFieldGridView::postEdit()
{
    if (!FDelegate || state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = FDelegate->openEditor()) {
        // The value has to be committed first, as closing an editor does not write it. NoHint
        // keeps the view from moving on to another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

TGridColumnsLayout TFieldGridView::layoutState() const
{
    const QHeaderView* header = horizontalHeader();
    // A hidden column's width is only found in the header's own state.
    const std::optional<TGridColumnsLayout> state = DecodeHeaderState(header->saveState(), header->count());
    TGridColumnsLayout layout;
    layout.sortColumn = header->sortIndicatorSection();
    layout.sortOrder = header->sortIndicatorOrder();
    // Entries are stored by logical column, each with its visual position, so restoreLayoutState
    // can match them to FColumns whatever the order on screen.
    for (int logical = 0; logical < header->count(); ++logical) {
        TGridColumnLayout column;
        column.position = header->visualIndex(logical);
        column.hidden = header->isSectionHidden(logical);
        column.width = std::clamp(column.hidden ? (state ? state->columns.at(logical).width : header->defaultSectionSize())
                                                : header->sectionSize(logical),
                                  0, MaxLayoutColumnWidth);
        layout.columns << column;
    }
    return layout;
}

bool TFieldGridView::restoreLayoutState(const TGridColumnsLayout& layout)
{
    QHeaderView* header = horizontalHeader();
    if (header->count() != FColumns.size() || !IsSoundLayout(layout, header->count()))
        return false;
    // Positions are settled from left to right, and a move to position v shifts only sections from
    // v onwards, so settled ones stay put. With positions 2, 0, 1 for columns 0, 1, 2 the order
    // goes from 0 1 2 to 1 0 2 and then 1 2 0. Each position must occur in the layout for the
    // search to succeed.
    for (int visual = 0; visual < layout.columns.size(); ++visual) {
        const auto column = std::find_if(layout.columns.cbegin(), layout.columns.cend(),
                                         [visual](const TGridColumnLayout& c) { return c.position == visual; });
        header->moveSection(header->visualIndex(int(column - layout.columns.cbegin())), visual);
    }
    for (int logical = 0; logical < layout.columns.size(); ++logical) {
        header->setSectionHidden(logical, layout.columns.at(logical).hidden);
        // For a hidden section the header only remembers this size and applies it when the section
        // is shown again.
        header->resizeSection(logical, layout.columns.at(logical).width);
    }
    // A column that the user may not customise follows its definition, whatever visibility the
    // layout holds for it.
    keepFixedColumnsHidden();
    header->setSortIndicator(layout.sortColumn, layout.sortOrder);
    sortByColumn(layout.sortColumn, layout.sortOrder);
    return true;
}

void TFieldGridView::setColumnShown(int column, bool shown)
{
    if (column < 0 || column >= FColumns.size() || !FColumns.at(column).customisable)
        return;
    horizontalHeader()->setSectionHidden(column, !shown);
}

// When the base class lands on a column that may not have the cursor, the search goes on in the
// direction of travel and then the other way. With column 1 not focusable, Right from column 0
// reaches 2. End on a last column that is not focusable finds nothing ahead and turns back. If
// neither way helps, the cursor stays where it is.
QModelIndex TFieldGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || isFocusable(target.column()))
        return target;
    const bool backwards = cursorAction == MoveLeft || cursorAction == MovePrevious || cursorAction == MoveHome;
    int column = focusableColumn(target.column(), backwards ? -1 : 1);
    if (column < 0)
        column = focusableColumn(target.column(), backwards ? 1 : -1);
    return column < 0 ? currentIndex() : model()->index(target.row(), column);
}

// The base handler would make the pressed cell current, so it is bypassed for columns that may not
// have the cursor.
void TFieldGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (!pressed.isValid() || isFocusable(pressed.column())) {
        QTableView::mousePressEvent(event);
        return;
    }
    // The row becomes current; the cell cursor stays in a column that may have it.
    const QModelIndex current = currentIndex();
    if (const int column = current.isValid() ? current.column() : firstFocusableColumn(); column >= 0)
        setCurrentIndex(model()->index(pressed.row(), column));
    event->accept();
}

bool TFieldGridView::isFocusable(int column) const
{
    return column >= 0 && column < FColumns.size() && FColumns.at(column).focusable;
}

// Walks in visual order, since sections can be moved, and skips hidden ones. The starting column
// itself is not considered; -1 means none was found.
int TFieldGridView::focusableColumn(int fromColumn, int step) const
{
    const QHeaderView* header = horizontalHeader();
    for (int visual = header->visualIndex(fromColumn) + step; visual >= 0 && visual < header->count();
         visual += step) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column) && isFocusable(column))
            return column;
    }
    return -1;
}

int TFieldGridView::firstFocusableColumn() const
{
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column) && isFocusable(column))
            return column;
    }
    return -1;
}

// Does nothing while there is a current index, so inserted rows do not take the cursor away from
// the user.
void TFieldGridView::selectFirstRow()
{
    if (!model() || currentIndex().isValid() || model()->rowCount() == 0)
        return;
    if (const int column = firstFocusableColumn(); column >= 0)
        setCurrentIndex(model()->index(0, column));
}

void TFieldGridView::keepFixedColumnsHidden()
{
    for (int i = 0; i < FColumns.size(); ++i)
        if (!FColumns.at(i).customisable)
            horizontalHeader()->setSectionHidden(i, FColumns.at(i).hidden);
}
