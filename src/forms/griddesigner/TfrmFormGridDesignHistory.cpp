// The history panel of the grid column designer: the revisions of this grid
// from the store, the columns a chosen revision changed selected in the
// column list, and a revision or one change of it taken back in the open
// designer. Taking back is an edit of the list like one typed into it, made
// as one step on the window's undo stack (the only steps it has: typed edits
// are not steps) that gives the columns their values from before the
// revision; the next save writes them under the merge rules of any edit.
#include "TfrmFormGridDesign.h"
#include "ui_TfrmFormGridDesign.h"

#include "TGridValuesCommand.h"
#include "forms/formdesigner/TDesignPictures.h"
#include "forms/views/TDesignHistoryPanel.h"
#include "forms/views/THistoryPicture.h"

#include "design/TGridDesignDocument.h"
#include "store/TClientTable.h"
#include "store/TDesignValue.h"
#include "store/TGridDesignStore.h"
#include "store/TStoreTables.h"

#include <QUndoStack>

void TfrmFormGridDesign::setUpHistory()
{
    ui->TUndo->setIcon(UndoPicture());
    ui->TRedo->setIcon(RedoPicture());
    ui->TRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ui->THistory->setIcon(HistoryPicture());
    // An edit still in its cell is in the list before a step is taken back or made again.
    connect(ui->TUndo, &QAction::triggered, this, [this] {
        PostEdits();
        FUndoStack->undo();
    });
    connect(ui->TRedo, &QAction::triggered, this, [this] {
        PostEdits();
        FUndoStack->redo();
    });
    connect(FUndoStack, &QUndoStack::canUndoChanged, ui->TUndo, &QAction::setEnabled);
    connect(FUndoStack, &QUndoStack::canRedoChanged, ui->TRedo, &QAction::setEnabled);
    // The stack, emptied as the window goes, outlives ui.
    connect(FUndoStack, &QUndoStack::undoTextChanged, ui->TUndo,
            [undo = ui->TUndo](const QString& step) { undo->setToolTip(tr("撤销：%1").arg(step)); });
    connect(FUndoStack, &QUndoStack::redoTextChanged, ui->TRedo,
            [redo = ui->TRedo](const QString& step) { redo->setToolTip(tr("重做：%1").arg(step)); });

    connect(ui->THistory, &QAction::toggled, this, &TfrmFormGridDesign::showHistory);
    ui->pnl_history->setRevertCheck([this](const THistoryChange& change) { return whyNotRevertible(change); });
    ui->pnl_history->setRevertBlocked(tr("表格的列读出后才能撤回修改"));
    connect(ui->pnl_history, &TDesignHistoryPanel::revisionChosen, this, &TfrmFormGridDesign::markRevision);
    connect(ui->pnl_history, &TDesignHistoryPanel::revertRequested, this, &TfrmFormGridDesign::revertChanges);
}

void TfrmFormGridDesign::showHistory(bool on)
{
    ui->pnl_history->setVisible(on);
    if (on)
        reloadHistory();
}

void TfrmFormGridDesign::reloadHistory()
{
    if (ui->pnl_history->isVisible())
        ui->pnl_history->load(FSession.db(), fDesignCode, TDesignHistory::GridKind);
}

void TfrmFormGridDesign::columnsLoaded(bool loaded)
{
    FUndoStack->clear();
    ui->pnl_history->setRevertBlocked(loaded ? QString() : tr("表格的列读出后才能撤回修改"));
    // The write that loaded them again recorded a revision.
    reloadHistory();
}

QList<int> TfrmFormGridDesign::rowsNamed(const QString& columnName) const
{
    const TClientTable* list = FDocument->columns();
    const int name = list->columnIndex(QStringLiteral("ColumnName"));
    QList<int> rows;
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->value(row, name).toString().trimmed().compare(columnName.trimmed(), Qt::CaseInsensitive) == 0)
            rows << row;
    return rows;
}

int TfrmFormGridDesign::editedColumn(const QString& field) const
{
    const TClientTable& list = *FDocument->columns();
    const int column = list.columnIndex(field);
    if (column < 0 || !TGridDesignStore::savedColumns(list).contains(column))
        return -1;
    for (const TViewColumn& shown : ui->Tv1->viewColumns())
        if (shown.editable && shown.fieldName.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

void TfrmFormGridDesign::markRevision(const QList<THistoryChange>& changes)
{
    QList<int> rows;
    for (const THistoryChange& change : changes) {
        if (change.row.table.compare(TStoreTables::GridColumns, Qt::CaseInsensitive) != 0
            || change.row.designCode != FDocument->designCode())
            continue;
        for (const int row : rowsNamed(change.row.rowKey))
            if (!rows.contains(row))
                rows << row;
    }
    ui->Tv1->selectSourceRows(rows);
}

QString TfrmFormGridDesign::whyNotRevertible(const THistoryChange& change) const
{
    if (change.row.designCode != FDocument->designCode())
        return tr("这项修改属于另一个设计 %1").arg(change.row.designCode);
    if (change.row.table.compare(TStoreTables::GridColumns, Qt::CaseInsensitive) != 0)
        return tr("设计器不修改表 %1").arg(change.row.table);
    if (change.row.kind == TRowChange::TKind::Added)
        return tr("这一列是这次修改新增的，设计器不能删除它");
    if (change.row.kind == TRowChange::TKind::Removed)
        return tr("这一列被这次修改删除了，设计器不能恢复它");
    if (change.column.column.compare(QStringLiteral("valid"), Qt::CaseInsensitive) == 0)
        return tr("启用和停用已写入设计库，请用“启用未使用字段”或“停用使用列”");
    const QList<int> rows = rowsNamed(change.row.rowKey);
    if (rows.isEmpty())
        return tr("表格中已没有这一列（已停用或已删除）");
    if (rows.size() > 1)
        return tr("表格中有多列名为 %1，不能确定撤回哪一列").arg(change.row.rowKey.trimmed());
    const int column = editedColumn(change.column.column);
    if (column < 0)
        return tr("设计器不修改这个字段");
    QVariant before;
    if (!TClientTable::convertValue(change.column.before, FDocument->columns()->columns().at(column).type, before))
        return tr("修改前的值不能放入这个字段");
    return {};
}

void TfrmFormGridDesign::revertChanges(const QList<THistoryChange>& changes, const QString& step)
{
    PostEdits();
    TClientTable* list = FDocument->columns();
    QList<TGridCellChange> cells;
    for (const THistoryChange& change : changes) {
        if (!whyNotRevertible(change).isEmpty())
            continue;
        const int row = rowsNamed(change.row.rowKey).constFirst();
        const int column = editedColumn(change.column.column);
        QVariant before;
        TClientTable::convertValue(change.column.before, list->columns().at(column).type, before);
        if (const QVariant now = list->value(row, column); !TDesignValue::same(now, before))
            cells << TGridCellChange{row, column, now, before};
    }
    if (!cells.isEmpty())
        FUndoStack->push(new TGridValuesCommand(list, cells, step));
}
