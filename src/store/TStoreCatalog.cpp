/*
 * Fills a store catalogue with queries chosen by SQL dialect. readStoreCatalog takes the query set
 * from catalogSql, and eachRow runs a query and hands its rows to a lambda that adds the names.
 * The names are lowered in the SQL itself, which the lookups in TStoreCatalog rely on, since they
 * lower only their argument. The first query that fails to run ends the reading with its reason,
 * and what was gathered before it stays in the catalogue.
 */
#include "TStoreCatalog.h"

#include "TDialect.h"
#include "TStoreReason.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

struct TCatalogSql
{
    QString tables;      // one column: the name
    QString columns;     // two: table, column; empty where columnsOf is asked per table
    QString columnsOf;   // one: the column, of the table bound
    QString indexes;     // one: the name
    QString collations;  // one: the name; empty where there are none of ours
};

TCatalogSql catalogSql(TDialect::TKind kind)
{
    switch (kind) {
    case TDialect::TKind::Sqlite:
        // The initialisers follow the field order of TCatalogSql, and an empty one tells
        // readStoreCatalog to take another way or to skip that step.
        return {QStringLiteral("select lower(name) from sqlite_master where type = 'table'"), {},
                QStringLiteral("select lower(name) from pragma_table_info(?)"),
                QStringLiteral("select lower(name) from sqlite_master where type = 'index'"), {}};
    case TDialect::TKind::PostgreSql:
        return {QStringLiteral("select lower(table_name) from information_schema.tables "
                               "where table_schema = current_schema()"),
                QStringLiteral("select lower(table_name), lower(column_name) from information_schema.columns "
                               "where table_schema = current_schema()"),
                {},
                QStringLiteral("select lower(indexname) from pg_catalog.pg_indexes where schemaname = current_schema()"),
                QStringLiteral("select lower(collname) from pg_catalog.pg_collation "
                               "where collnamespace = (select oid from pg_catalog.pg_namespace where nspname = current_schema())")};
    case TDialect::TKind::SqlServer:
        // sys.indexes also has a row without a name for a table stored as a heap, hence the test
        // for null.
        return {QStringLiteral("select lower(table_name) from information_schema.tables "
                               "where table_schema = schema_name()"),
                QStringLiteral("select lower(table_name), lower(column_name) from information_schema.columns "
                               "where table_schema = schema_name()"),
                {},
                QStringLiteral("select lower(i.name) from sys.indexes i join sys.tables t on t.object_id = i.object_id "
                               "where i.name is not null and t.schema_id = schema_id()"),
                {}};
    }
    return {};
}

QString reason(const QSqlQuery& query)
{
    return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
}

// Runs sql with values and hands each row to take. Empty on success.
template <typename Take>
QString eachRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values, Take take)
{
    QSqlQuery query(db);
    // Rows are read once from first to last, so the driver need not keep them for going back.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return reason(query);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return reason(query);
    while (query.next())
        take(query);
    return {};
}

} // namespace

QString readStoreCatalog(const QSqlDatabase& db, TStoreCatalog& catalog)
{
    // Cleared first, so that a catalogue used again keeps no names from an earlier read.
    catalog = {};
    const TCatalogSql sql = catalogSql(TDialect::forDatabase(db).kind());
    const auto name = [](const QSqlQuery& query) { return query.value(0).toString(); };
    // Tables come first because the reading of columns per table below loops over them.
    if (QString problem = eachRow(db, sql.tables, {}, [&](const QSqlQuery& q) { catalog.tables << name(q); });
        !problem.isEmpty())
        return problem;
    if (!sql.columns.isEmpty()) {
        if (QString problem = eachRow(db, sql.columns, {}, [&](const QSqlQuery& q) {
                // The first row of a table creates its set, so the rows may come in any order.
                catalog.columns[q.value(0).toString()] << q.value(1).toString();
            });
            !problem.isEmpty())
            return problem;
    } else {
        // One query per table: a file with three tables runs columnsOf three times, each time with
        // the name bound to its placeholder. The names are already in lower case and serve as keys
        // as they are.
        for (const QString& table : std::as_const(catalog.tables))
            if (QString problem = eachRow(db, sql.columnsOf, {table},
                                          [&](const QSqlQuery& q) { catalog.columns[table] << name(q); });
                !problem.isEmpty())
                return problem;
    }
    if (QString problem = eachRow(db, sql.indexes, {}, [&](const QSqlQuery& q) { catalog.indexes << name(q); });
        !problem.isEmpty())
        return problem;
    if (!sql.collations.isEmpty())
        return eachRow(db, sql.collations, {}, [&](const QSqlQuery& q) { catalog.collations << name(q); });
    return {};
}
