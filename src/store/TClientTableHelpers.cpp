/*
 * Fills a client table from a query in two steps: DefineClientFields sets the columns, then
 * CopyQueryRows appends the rows by position. Both put the same five bookkeeping columns after the
 * query's own, so their order must stay the same in both functions.
 */
#include "TClientTableHelpers.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

TClientColumn clientColumnFor(const QSqlField& field)
{
    TClientColumn column{field.name().trimmed(), field.metaType(), field.length()};
    // A text column must be able to hold at least one character.
    if (column.type.id() == QMetaType::QString && column.size == 0)
        column.size = 1;
    return column;
}

QString DefineClientFields(const QSqlQuery& query, TClientTable& table)
{
    const QSqlRecord record = query.record();
    QList<TClientColumn> columns;
    columns.reserve(record.count() + 5);
    for (int i = 0; i < record.count(); ++i)
        columns << clientColumnFor(record.field(i));
    columns << TClientColumn{QStringLiteral("Sflag"), QMetaType(QMetaType::QString), 1}
            << TClientColumn{QStringLiteral("Sindex"), QMetaType(QMetaType::Int), -1}
            << TClientColumn{QStringLiteral("Ssel"), QMetaType(QMetaType::Bool), -1}
            << TClientColumn{QStringLiteral("SDefNote"), QMetaType(QMetaType::QString), 10}
            << TClientColumn{QStringLiteral("XHNoTemp"), QMetaType(QMetaType::Double), -1};
    return table.defineColumns(columns);
}

QString CopyQueryRows(QSqlQuery& query, TClientTable& table)
{
    // Also moves the query to its first row, which is why the loop below tests next() at its end.
    if (!query.first())
        return {};
    // However many rows follow, the views get one reset, when the guard is destroyed.
    const TSuspendedNotifications suspended(table);
    table.setFiltered(false);
    const int fieldCount = query.record().count();
    int running = 1;
    do {
        QVariantList row;
        row.reserve(fieldCount + 5);
        for (int i = 0; i < fieldCount; ++i)
            row << query.value(i);
        // The values follow the order in DefineClientFields. With three query fields the row has
        // eight values: Sflag at index 3, Sindex at 4 and XHNoTemp at 7.
        row << QStringLiteral("1") << running << false << QStringLiteral("") << QVariant();
        // One unreadable cell must not cost the user the whole list.
        table.appendReadRow(row);
        ++running;
    } while (query.next());
    return {};
}
