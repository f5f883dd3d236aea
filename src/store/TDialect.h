// The statements whose text differs from one backend to another.
#pragma once

#include <QString>

class QSqlDatabase;

class TDialect
{
public:
    enum class TKind { SqlServer, Sqlite, PostgreSql };

    // The dialect of the database that the driver reports it is connected to,
    // so that ODBC can reach PostgreSQL as well as SQL Server.
    static TDialect forDatabase(const QSqlDatabase& db);

    TKind kind() const { return FKind; }

    // The database server's current date and time as an expression inside a
    // statement, so that the value never travels through the client's time zone.
    QString currentTimeExpression() const;

    // One row, one column "ColumnComment": the greatest non-empty description of
    // any column named like the one bound parameter, tables named "%_del" skipped.
    QString columnDescriptionSql() const;

    // How a statement the user typed is tried without changing data. Where
    // the backend can check a text without running it, checkSql does so with
    // the text bound as its one parameter. Otherwise the text runs by itself,
    // prepared (so one statement only), inside a transaction that is always
    // rolled back, with these statements around it: one before the
    // transaction opens, one as its first statement, one after the rollback.
    // Empty where the backend needs none. Where preparing does not keep a
    // text to one statement, the text is staged (bound into stageText) and
    // run by runStaged, which takes exactly one statement.
    struct TReadOnlyGuard
    {
        QString checkSql;
        QString beforeTransaction;
        QString inTransaction;
        QString afterRollback;
        QString stageText;
        QString runStaged;
    };
    TReadOnlyGuard readOnlyGuard() const;

private:
    explicit TDialect(TKind kind) : FKind(kind) {}
    TKind FKind;
};
