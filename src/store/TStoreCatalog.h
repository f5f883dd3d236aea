// What a store holds, as its database's catalogue says: tables, their
// columns, indexes and other named objects, all names in lower case.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class QSqlDatabase;

struct TStoreCatalog
{
    QSet<QString> tables;
    QHash<QString, QSet<QString>> columns; // by table
    QSet<QString> indexes;
    QSet<QString> collations;

    bool hasTable(const QString& name) const { return tables.contains(name.toLower()); }
    bool hasColumn(const QString& table, const QString& column) const
    {
        return columns.value(table.toLower()).contains(column.toLower());
    }
    bool hasIndex(const QString& name) const { return indexes.contains(name.toLower()); }
};

// Reads into catalog the objects of the connection's own schema (the current
// schema on PostgreSQL, the user's default schema on SQL Server). Empty on
// success, otherwise the reason.
[[nodiscard]] QString readStoreCatalog(const QSqlDatabase& db, TStoreCatalog& catalog);
