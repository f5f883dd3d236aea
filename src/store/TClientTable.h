// An in-memory table with typed columns that item views edit without touching
// the database: the list windows copy query results into it and write back
// only on explicit commands.
#pragma once

#include "TFieldTableModel.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

struct TClientColumn
{
    QString name;
    QMetaType type; // values are held converted to this type; invalid = any value
    int size = -1;  // declared width of a text or byte column; -1 when unknown
};

class TClientTable : public TFieldTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TClientTable)

public:
    using TRowFilter = std::function<bool(const QVariantList& values)>;

    explicit TClientTable(QObject* parent = nullptr);

    // Replaces the column definitions and empties the table. Column names are
    // unique without regard to case; a duplicate is refused and leaves the table
    // as it was. Returns an empty text on success, otherwise the reason.
    [[nodiscard]] QString defineColumns(const QList<TClientColumn>& columns);
    const QList<TClientColumn>& columns() const { return FColumns; }

    // Appends a row of values in column order (missing trailing values are
    // null). A value its column cannot take refuses the whole row.
    [[nodiscard]] QString appendRow(const QVariantList& values);
    // Appends a row as read from the database: a value its column cannot take
    // (a text in a numeric column) leaves the cell empty and marks it unread,
    // so that the row still shows and the cell is not written back unchanged.
    void appendReadRow(const QVariantList& values);
    // The cell's stored value could not be read, and nothing was set since.
    bool isUnread(int row, int column) const;

    // Rows are the rows that pass the filter while it is on, otherwise all rows.
    using TFieldTableModel::value;
    QString fieldName(int column) const override;
    QVariant value(int row, int column) const override;
    bool setValue(int row, int column, const QVariant& value) override;

    // value as a column of type holds it: null stays null, an empty text in a
    // non-text column becomes null. False when the column cannot take it.
    static bool convertValue(const QVariant& value, QMetaType type, QVariant& stored);

    void setFilter(TRowFilter filter);
    void setFiltered(bool filtered);
    bool isFiltered() const { return FFiltered; }

    // While suspended, views hear nothing; if the table changed, they are reset
    // once when the last suspension ends. Suspensions nest.
    void suspendNotifications();
    void resumeNotifications();
    bool notificationsSuspended() const { return FSuspendCount > 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

private:
    int storedRow(int row) const;
    void rebuildVisibleRows();
    void beginReset();
    void endReset();

    QList<TClientColumn> FColumns;
    QList<QVariantList> FRows;
    QList<int> FVisibleRows; // indexes into FRows while filtered
    QSet<qint64> FUnread;    // stored row << 32 | column
    TRowFilter FFilter;
    bool FFiltered = false;
    int FSuspendCount = 0;
    bool FResetPending = false;
};

// Suspends a table's notifications for the lifetime of the guard, so that they
// are resumed however the scope is left.
class TSuspendedNotifications
{
    Q_DISABLE_COPY_MOVE(TSuspendedNotifications)

public:
    explicit TSuspendedNotifications(TClientTable& table) : FTable(table) { FTable.suspendNotifications(); }
    ~TSuspendedNotifications() { FTable.resumeNotifications(); }

private:
    TClientTable& FTable;
};
