/*
 * Flattens a revision into table lines and keeps with each the reason why it cannot be reverted.
 * setRevision rebuilds the lines inside a model reset, while setRevertCheck and recheck renew only
 * the reasons of the lines already there. data reads the stored reasons, so painting never runs
 * the check, and a change in the design shows only after recheck.
 */
#include "TRevisionChangesModel.h"

#include <QBrush>
#include <QPalette>

TRevisionChangesModel::TRevisionChangesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TRevisionChangesModel::setRevertCheck(TRevertCheck check)
{
    // An empty check is allowed and clears all the reasons.
    FCheck = std::move(check);
    recheck();
}

void TRevisionChangesModel::setRevision(const TRevision& revision)
{
    beginResetModel();
    FChanges.clear();
    for (const TRowChange& row : revision.rows) {
        // A row with three changed columns gives three lines, each with this copy of the row
        // without its column list. A row without changed columns gives none.
        TRowChange identity = row;
        identity.columns.clear();
        // The check gets a design code with each line: the row's own, or else the revision's.
        if (identity.designCode.isEmpty())
            identity.designCode = revision.designCode;
        for (const TColumnChange& column : row.columns)
            FChanges << THistoryChange{identity, column, {}};
    }
    // Asked before the reset ends, so views find the reasons in place at their first read.
    for (THistoryChange& change : FChanges)
        change.whyNot = FCheck ? FCheck(change) : QString();
    endResetModel();
}

void TRevisionChangesModel::recheck()
{
    for (THistoryChange& change : FChanges)
        change.whyNot = FCheck ? FCheck(change) : QString();
    // The lines stay the same, so dataChanged is enough and views keep their selection. Without
    // lines there is no valid last index to report.
    if (!FChanges.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int TRevisionChangesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FChanges.size());
}

int TRevisionChangesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TRevisionChangesModel::valueText(const QVariant& value)
{
    // Only null gets the marker; a non-null empty string shows as empty text.
    return value.isNull() ? tr("（空）") : value.toString();
}

QString TRevisionChangesModel::changeText(const THistoryChange& change) const
{
    switch (change.row.kind) {
    case TRowChange::TKind::Added:
        return tr("新增：%1").arg(valueText(change.column.after));
    case TRowChange::TKind::Removed:
        return tr("删除：%1").arg(valueText(change.column.before));
    case TRowChange::TKind::Changed:
        break;
    }
    // Both values go into one arg call: chained calls would replace a "%2" occurring in the first
    // value.
    return tr("%1 → %2").arg(valueText(change.column.before), valueText(change.column.after));
}

QVariant TRevisionChangesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const THistoryChange& change = FChanges.at(index.row());
    if (role == Qt::ForegroundRole && !change.whyNot.isEmpty())
        return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
    // In a line that can be reverted the tooltip falls through to the cell's own text, as for
    // display.
    if (role == Qt::ToolTipRole && !change.whyNot.isEmpty())
        return change.whyNot;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case ColRow:
        return change.row.rowKey.isEmpty() ? change.row.table : change.row.rowKey;
    case ColField:
        return change.column.column;
    case ColChange:
        return changeText(change);
    case ColNote:
        return change.whyNot;
    default:
        return {};
    }
}

QVariant TRevisionChangesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColRow:
        return tr("控件/列");
    case ColField:
        return tr("字段");
    case ColChange:
        return tr("修改前 → 修改后");
    case ColNote:
        return tr("不能撤回的原因");
    default:
        return {};
    }
}
