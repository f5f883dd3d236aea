#include "TDialect.h"

#include <QSqlDatabase>
#include <QSqlDriver>

TDialect TDialect::forDatabase(const QSqlDatabase& db)
{
    switch (db.driver() ? db.driver()->dbmsType() : QSqlDriver::UnknownDbms) {
    case QSqlDriver::SQLite: return TDialect(TKind::Sqlite);
    case QSqlDriver::PostgreSQL: return TDialect(TKind::PostgreSql);
    default: return TDialect(TKind::SqlServer);
    }
}

QString TDialect::currentTimeExpression() const
{
    switch (FKind) {
    case TKind::SqlServer: return QStringLiteral("getdate()");
    case TKind::Sqlite: return QStringLiteral("datetime('now', 'localtime')");
    case TKind::PostgreSql: return QStringLiteral("localtimestamp");
    }
    return {};
}

QString TDialect::columnDescriptionSql() const
{
    switch (FKind) {
    case TKind::SqlServer:
        // The description is a sql_variant, which ODBC hands over as raw bytes: read it as text.
        return QStringLiteral("SELECT  CONVERT(nvarchar(4000), max(  ep.value)) AS ColumnComment \n"
                              "FROM sys.columns c\n"
                              "INNER JOIN sys.tables t ON c.object_id = t.object_id  \n"
                              "LEFT JOIN sys.extended_properties ep ON c.object_id = ep.major_id AND c.column_id = ep.minor_id\n"
                              "where c.name = ?\n"
                              "and ep.class = 1\n"
                              "and ep.name = 'MS_Description'\n"
                              "and t.name not like '%\\_del' escape '\\'\n"
                              "and ep.value<>''");
    case TKind::Sqlite:
        // The embedded store keeps its column descriptions in a table of its own.
        return QStringLiteral("SELECT max(description) AS ColumnComment\n"
                              "FROM SD_ColumnDescription\n"
                              "where columnName = ? COLLATE NOCASE\n"
                              "and tableName not like '%\\_del' escape '\\'\n"
                              "and description<>''");
    case TKind::PostgreSql:
        return QStringLiteral("SELECT max(d.description) AS ColumnComment\n"
                              "FROM pg_catalog.pg_attribute a\n"
                              "INNER JOIN pg_catalog.pg_class t ON a.attrelid = t.oid AND t.relkind = 'r'\n"
                              "INNER JOIN pg_catalog.pg_description d ON d.objoid = a.attrelid AND d.objsubid = a.attnum\n"
                              "where a.attname = lower(?)\n"
                              "and t.relname not like '%\\_del' escape '\\'\n"
                              "and d.description<>''");
    }
    return {};
}

TDialect::TReadOnlyGuard TDialect::readOnlyGuard() const
{
    switch (FKind) {
    // A batch on SQL Server may commit by itself; the server only describes it.
    case TKind::SqlServer: return {QStringLiteral("exec sp_describe_first_result_set @tsql = ?"), {}, {}, {}};
    case TKind::Sqlite: return {{}, QStringLiteral("PRAGMA query_only=1"), {}, QStringLiteral("PRAGMA query_only=0")};
    // The driver prepares with a PREPARE statement sent as a simple query, which
    // runs whatever follows a ';' in the text ("select 1; commit; delete ...")
    // outside the transaction. PL/pgSQL's EXECUTE takes one statement only.
    case TKind::PostgreSql:
        return {{}, {}, QStringLiteral("SET TRANSACTION READ ONLY"), {},
                QStringLiteral("select set_config('vellmark.trial', ?, true)"),
                QStringLiteral("DO $$BEGIN EXECUTE current_setting('vellmark.trial'); END$$")};
    }
    return {};
}
