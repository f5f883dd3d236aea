#include "TClientTable.h"

#include <QSet>

TClientTable::TClientTable(QObject* parent)
    : QAbstractTableModel(parent)
{
}

QString TClientTable::defineColumns(const QList<TClientColumn>& columns)
{
    QSet<QString> names;
    for (const TClientColumn& column : columns) {
        const QString key = column.name.toLower();
        if (names.contains(key))
            return QStringLiteral("字段名重复：%1").arg(column.name);
        names.insert(key);
    }
    beginReset();
    FColumns = columns;
    FRows.clear();
    FVisibleRows.clear();
    endReset();
    return {};
}

int TClientTable::columnIndex(const QString& name) const
{
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TClientTable::appendRow(const QVariantList& values)
{
    QVariantList row(FColumns.size());
    for (int i = 0; i < values.size() && i < FColumns.size(); ++i)
        if (!convertValue(values.at(i), FColumns.at(i).type, row[i]))
            return QStringLiteral("字段 %1 不能接受值 %2").arg(FColumns.at(i).name, values.at(i).toString());

    const bool shown = !FFiltered || !FFilter || FFilter(row);
    const int position = FFiltered ? static_cast<int>(FVisibleRows.size()) : static_cast<int>(FRows.size());
    const bool notify = shown && FSuspendCount == 0;
    if (notify)
        beginInsertRows({}, position, position);
    else if (shown)
        beginReset();
    FRows.append(row);
    if (FFiltered && shown)
        FVisibleRows.append(static_cast<int>(FRows.size()) - 1);
    if (notify)
        endInsertRows();
    return {};
}

QVariant TClientTable::value(int row, int column) const
{
    const int stored = storedRow(row);
    if (stored < 0 || column < 0 || column >= FColumns.size())
        return {};
    return FRows.at(stored).at(column);
}

QVariant TClientTable::value(int row, const QString& columnName) const
{
    return value(row, columnIndex(columnName));
}

bool TClientTable::setValue(int row, int column, const QVariant& value)
{
    const int stored = storedRow(row);
    if (stored < 0 || column < 0 || column >= FColumns.size())
        return false;
    QVariant converted;
    if (!convertValue(value, FColumns.at(column).type, converted))
        return false;
    if (FSuspendCount > 0)
        beginReset();
    FRows[stored][column] = converted;
    if (FSuspendCount == 0) {
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
    return true;
}

void TClientTable::setFilter(TRowFilter filter)
{
    beginReset();
    FFilter = std::move(filter);
    rebuildVisibleRows();
    endReset();
}

void TClientTable::setFiltered(bool filtered)
{
    if (filtered == FFiltered)
        return;
    beginReset();
    FFiltered = filtered;
    rebuildVisibleRows();
    endReset();
}

void TClientTable::suspendNotifications()
{
    ++FSuspendCount;
}

void TClientTable::resumeNotifications()
{
    if (FSuspendCount == 0 || --FSuspendCount > 0)
        return;
    if (FResetPending) {
        FResetPending = false;
        endResetModel();
    }
}

int TClientTable::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(FFiltered ? FVisibleRows.size() : FRows.size());
}

int TClientTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TClientTable::data(const QModelIndex& index, int role) const
{
    if (!isCell(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), index.column());
}

bool TClientTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isCell(index) || role != Qt::EditRole)
        return false;
    return setValue(index.row(), index.column(), value);
}

Qt::ItemFlags TClientTable::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TClientTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColumns.size())
        return FColumns.at(section).name;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TClientTable::convertValue(const QVariant& value, QMetaType type, QVariant& stored)
{
    // An emptied cell of a non-text column holds no value rather than a failed number.
    const bool blank = value.typeId() == QMetaType::QString && value.toString().isEmpty()
                       && type.id() != QMetaType::QString;
    if (!value.isValid() || value.isNull() || blank) {
        stored = QVariant();
        return true;
    }
    stored = value;
    if (!type.isValid() || stored.metaType() == type)
        return true;
    return stored.convert(type);
}

bool TClientTable::isCell(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && !index.parent().isValid()
           && index.row() < rowCount() && index.column() < columnCount();
}

int TClientTable::storedRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return FFiltered ? FVisibleRows.at(row) : row;
}

void TClientTable::rebuildVisibleRows()
{
    FVisibleRows.clear();
    if (!FFiltered)
        return;
    for (int i = 0; i < FRows.size(); ++i)
        if (!FFilter || FFilter(FRows.at(i)))
            FVisibleRows.append(i);
}

void TClientTable::beginReset()
{
    // While suspended, the first change opens the one reset that resuming closes;
    // a suspension without changes costs the views nothing.
    if (FSuspendCount == 0 || !FResetPending)
        beginResetModel();
    if (FSuspendCount > 0)
        FResetPending = true;
}

void TClientTable::endReset()
{
    if (FSuspendCount == 0)
        endResetModel();
}
