/*
 * Keeps all rows in one list and, while the filter is on, a second list of the indexes that pass
 * it. Row numbers from outside are view rows, which storedRow translates before a cell is touched.
 * Changes reach the views as single inserts or cell updates, or through beginReset and endReset.
 * While notifications are suspended, the first change that views would see opens one model reset,
 * and the last resumeNotifications closes it.
 */
#include "TClientTable.h"

#include <QSet>

TClientTable::TClientTable(QObject* parent)
    : TFieldTableModel(parent)
{
}

QString TClientTable::defineColumns(const QList<TClientColumn>& columns)
{
    // The names are checked before anything is changed, which is what lets a duplicate leave the
    // table intact.
    QSet<QString> names;
    for (const TClientColumn& column : columns) {
        const QString key = column.name.toLower();
        if (names.contains(key))
            return tr("字段名重复：%1").arg(column.name);
        names.insert(key);
    }
    beginReset();
    FColumns = columns;
    FRows.clear();
    FUnread.clear();
    FVisibleRows.clear();
    endReset();
    return {};
}

QString TClientTable::appendRow(const QVariantList& values)
{
    QVariantList row(FColumns.size());
    for (int i = 0; i < values.size() && i < FColumns.size(); ++i)
        if (!convertValue(values.at(i), FColumns.at(i).type, row[i]))
            return tr("字段 %1 不能接受值 %2").arg(FColumns.at(i).name, values.at(i).toString());

    // A row the filter hides is stored without a word to the views, since their row count stays
    // the same.
    const bool shown = !FFiltered || !FFilter || FFilter(row);
    // The new row's place as views count it: with 10 stored rows of which 3 are visible, it is 3
    // under the filter and 10 without it.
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

void TClientTable::appendReadRow(const QVariantList& values)
{
    QVariantList readable(values);
    QList<int> unread;
    for (int i = 0; i < readable.size() && i < FColumns.size(); ++i) {
        QVariant converted;
        if (!convertValue(readable.at(i), FColumns.at(i).type, converted)) {
            readable[i] = QVariant();
            unread << i;
        }
    }
    (void)appendRow(readable);
    // The row just appended is the last stored one, even when the filter hides it. Marks use
    // stored rows so that they survive a filter change: stored row 2, column 3 gives 2 *
    // 4294967296 + 3 = 8589934595.
    const qint64 stored = FRows.size() - 1;
    for (int column : std::as_const(unread))
        FUnread.insert(stored << 32 | column);
}

bool TClientTable::isUnread(int row, int column) const
{
    const int stored = storedRow(row);
    return stored >= 0 && FUnread.contains(qint64(stored) << 32 | column);
}

QString TClientTable::fieldName(int column) const
{
    return FColumns.value(column).name;
}

QVariant TClientTable::value(int row, int column) const
{
    const int stored = storedRow(row);
    if (stored < 0 || column < 0 || column >= FColumns.size())
        return {};
    return FRows.at(stored).at(column);
}

bool TClientTable::setValue(int row, int column, const QVariant& value)
{
    const int stored = storedRow(row);
    if (stored < 0 || column < 0 || column >= FColumns.size())
        return false;
    QVariant converted;
    if (!convertValue(value, FColumns.at(column).type, converted))
        return false;
    // The reset has to begin before the cell changes. It stays open here, and resumeNotifications
    // ends it.
    if (FSuspendCount > 0)
        beginReset();
    FRows[stored][column] = converted;
    FUnread.remove(qint64(stored) << 32 | column);
    // The filter is not run again for the edited row, so it stays visible until the visible rows
    // are next rebuilt.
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
    // A surplus call is ignored, so the count never drops below zero. After two suspensions the
    // first call lowers it to 1 and returns; the second reaches 0 and goes on.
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

bool TClientTable::convertValue(const QVariant& value, QMetaType type, QVariant& stored)
{
    // An emptied cell of a non-text column holds no value rather than a failed number.
    const bool blank = value.typeId() == QMetaType::QString && value.toString().isEmpty()
                       && type.id() != QMetaType::QString;
    if (!value.isValid() || value.isNull() || blank) {
        stored = QVariant();
        return true;
    }
    // The conversion works in place, so after a failure stored no longer holds the given value.
    // Callers therefore pass a spare variable or drop the whole row. For an integer column "12"
    // becomes 12, while "abc" fails.
    stored = value;
    if (!type.isValid() || stored.metaType() == type)
        return true;
    return stored.convert(type);
}

int TClientTable::storedRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    // With visible rows 0, 2 and 5, view row 1 is stored row 2.
    return FFiltered ? FVisibleRows.at(row) : row;
}

void TClientTable::rebuildVisibleRows()
{
    FVisibleRows.clear();
    if (!FFiltered)
        return;
    // Walking the rows in stored order keeps the visible ones in that order too, which appendRow
    // relies on when it adds a new index at the end. A missing filter lets every row pass.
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
    // Marks the reset as open, so later changes in the same suspension do not begin another.
    if (FSuspendCount > 0)
        FResetPending = true;
}

void TClientTable::endReset()
{
    if (FSuspendCount == 0)
        endResetModel();
}
