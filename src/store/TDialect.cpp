#include "TDialect.h"

#include "TStoreReason.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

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

QString TDialect::beginWriteTransaction(QSqlDatabase& db) const
{
    const auto reason = [&db](const QSqlError& error) { return StoreReason(error, db.driver()->dbmsType()); };
    if (FKind != TKind::Sqlite)
        return db.transaction() ? QString() : reason(db.lastError());
    // A deferred transaction that reads first can be refused the write lock
    // later, after it has decided what to write.
    QSqlQuery begin(db);
    return begin.exec(QStringLiteral("BEGIN IMMEDIATE")) ? QString() : reason(begin.lastError());
}

QString TDialect::insertIfMissingSql(const QString& table, const QStringList& columns, const QStringList& values,
                                     const QString& keyColumn) const
{
    switch (FKind) {
    case TKind::Sqlite:
    case TKind::PostgreSql:
        return QStringLiteral("insert into %1 (%2)\nvalues (%3)\non conflict do nothing")
            .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    case TKind::SqlServer: {
        // The key range stays locked to the end of the transaction, so a second
        // insert waits and then finds the row.
        QStringList named;
        for (qsizetype i = 0; i < columns.size(); ++i)
            named << QStringLiteral("%1 as %2").arg(values.at(i), columns.at(i));
        return QStringLiteral("insert into %1 (%2)\nselect %3 from (select %4) S\n"
                              "where not exists (select 1 from %1 with (updlock, holdlock) where %1.%5 = S.%5)")
            .arg(table, columns.join(QStringLiteral(", ")),
                 QStringLiteral("S.") + columns.join(QStringLiteral(", S.")), named.join(QStringLiteral(", ")),
                 keyColumn);
    }
    }
    return {};
}

QString TDialect::lockWaitLimitSql(int ms) const
{
    switch (FKind) {
    case TKind::SqlServer: return QStringLiteral("SET LOCK_TIMEOUT %1").arg(ms);
    case TKind::PostgreSql: return QStringLiteral("SET lock_timeout = %1").arg(ms);
    case TKind::Sqlite: break;
    }
    return {};
}

QString TDialect::lockRowsSuffix() const
{
    // SQL Server holds the key range from insertIfMissingSql; the embedded
    // store holds the whole database from beginWriteTransaction.
    return FKind == TKind::PostgreSql ? QStringLiteral("\nfor update") : QString();
}
