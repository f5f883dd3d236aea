/*
 * Answers the item model calls of Qt through the field interface of the derived class: data and
 * setData check the index with isCell, then pass row and column to value and setValue. Names are
 * resolved to columns by columnIndex.
 */
#include "TFieldTableModel.h"

int TFieldTableModel::columnIndex(const QString& name) const
{
    for (int column = 0; column < columnCount(); ++column)
        if (fieldName(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    // Callers must expect -1; value by name passes it on to the derived class as the column.
    return -1;
}

QVariant TFieldTableModel::value(int row, const QString& columnName) const
{
    return value(row, columnIndex(columnName));
}

QVariant TFieldTableModel::data(const QModelIndex& index, int role) const
{
    if (!isCell(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), index.column());
}

bool TFieldTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isCell(index) || role != Qt::EditRole)
        return false;
    return setValue(index.row(), index.column(), value);
}

Qt::ItemFlags TFieldTableModel::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TFieldTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TFieldTableModel::isCell(const QModelIndex& index) const
{
    // An index of another model or one below a cell is refused, as is a stale one beyond the
    // present rows or columns.
    return index.isValid() && index.model() == this && !index.parent().isValid() && index.row() < rowCount()
           && index.column() < columnCount();
}
