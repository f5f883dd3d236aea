/*
 * Keeps two copies of a query's rows, one as loaded and one as edited, and finds the edits by
 * comparing them instead of recording each one. load fills both, setValue changes only the edited
 * copy, and writeCachedChanges turns the differences into updates. acceptCachedChanges then makes
 * the edited copy the new baseline. Both copies hold the same rows in the same order, so a row
 * number means the same row in either.
 */
#include "TBatchUpdateModel.h"

#include "TBoundStatement.h"
#include "TClientTable.h"
#include "TStoreReason.h"

#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

TBatchUpdateModel::TBatchUpdateModel(QObject* parent)
    : TFieldTableModel(parent)
{
}

void TBatchUpdateModel::load(QSqlQuery& query)
{
    beginResetModel();
    FRecord = query.record();
    FRows.clear();
    while (query.next()) {
        QVariantList row;
        row.reserve(FRecord.count());
        // A null field becomes an invalid QVariant, the same form setValue stores for an emptied
        // cell. A typed null from the driver would compare unequal to it, and clearing a cell that
        // was already null would count as an edit.
        for (int i = 0; i < FRecord.count(); ++i)
            row << (query.isNull(i) ? QVariant() : query.value(i));
        FRows << row;
    }
    FLoaded = FRows;
    endResetModel();
}

QString TBatchUpdateModel::fieldName(int column) const
{
    return FRecord.fieldName(column);
}

QVariant TBatchUpdateModel::value(int row, int column) const
{
    if (row < 0 || row >= FRows.size() || column < 0 || column >= FRecord.count())
        return {};
    return FRows.at(row).at(column);
}

bool TBatchUpdateModel::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= FRows.size() || column < 0 || column >= FRecord.count())
        return false;
    // Converted into a spare variable, so a refused value leaves the cell as it was. Holding the
    // column's own type also matters for the comparison: the text "5" typed over an integer 5
    // becomes 5 again and is no edit.
    QVariant converted;
    if (!TClientTable::convertValue(value, FRecord.field(column).metaType(), converted))
        return false;
    FRows[row][column] = converted;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool TBatchUpdateModel::hasCachedChanges() const
{
    // A cell set back to its loaded value leaves nothing to write.
    return FRows != FLoaded;
}

QString TBatchUpdateModel::writeCachedChanges(const QSqlDatabase& db, const QString& tableName,
                                              const QString& keyColumn) const
{
    if (!hasCachedChanges())
        return {};
    const int key = columnIndex(keyColumn);
    QSqlQuery update(db);
    for (int row = 0; row < FRows.size(); ++row) {
        const QList<int> columns = changedColumns(row);
        if (columns.isEmpty())
            continue;
        // Checked only for rows with edits, so an unchanged row without a key does no harm.
        // Updates of earlier rows have run by then, and only the caller's rollback undoes them.
        if (key < 0 || FLoaded.at(row).at(key).isNull())
            return tr("无法更新没有 %1 的记录").arg(keyColumn);

        QStringList assignments;
        for (int column : columns)
            assignments << FRecord.fieldName(column) + QStringLiteral("=?");
        QVariantList values;
        for (int column : columns)
            values << FRows.at(row).at(column);
        // The key as loaded finds the row even when the key column itself was edited. It is bound
        // last because its placeholder comes last: edits to A and B of the row with key 7 give
        // "set A=?, B=?" and "where K=?", with 7 as the third value.
        values << FLoaded.at(row).at(key);
        if (QString error = execBoundInTransaction(update,
                                      QStringLiteral("update %1\nset %2\nwhere %3=?")
                                          .arg(tableName, assignments.join(QStringLiteral(", ")), FRecord.fieldName(key)),
                                      values);
            !error.isEmpty())
            return error;
        // Another user may have removed the row since it was read.
        if (update.numRowsAffected() == 0)
            return RowGoneReason();
    }
    return {};
}

QList<TBatchUpdateModel::TCachedEdit> TBatchUpdateModel::cachedEdits(const QString& keyColumn) const
{
    QList<TCachedEdit> edits;
    const int key = columnIndex(keyColumn);
    // Without the key column the edits are still listed, with a null key, where writeCachedChanges
    // would refuse them.
    for (int row = 0; row < FRows.size(); ++row)
        for (const int column : changedColumns(row))
            edits << TCachedEdit{key < 0 ? QVariant() : FLoaded.at(row).at(key), FRecord.fieldName(column),
                                 FLoaded.at(row).at(column), FRows.at(row).at(column)};
    return edits;
}

void TBatchUpdateModel::acceptCachedChanges()
{
    FLoaded = FRows;
}

int TBatchUpdateModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TBatchUpdateModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FRecord.count();
}

QList<int> TBatchUpdateModel::changedColumns(int row) const
{
    QList<int> columns;
    for (int column = 0; column < FRecord.count(); ++column)
        if (FRows.at(row).at(column) != FLoaded.at(row).at(column))
            columns << column;
    return columns;
}
