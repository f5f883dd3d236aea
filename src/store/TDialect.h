// The statements whose text differs from one backend to another.
#pragma once

#include <QString>

class QSqlDatabase;

class TDialect
{
public:
    enum class TKind { SqlServer, Sqlite, PostgreSql };

    static TDialect forDatabase(const QSqlDatabase& db);

    TKind kind() const { return FKind; }

    // One row, one column "dt": the database server's current date and time.
    QString currentTimeSql() const;

    // One row, one column "ColumnComment": the greatest non-empty description of
    // any column named like the one bound parameter, tables named "%_del" skipped.
    QString columnDescriptionSql() const;

    // Statements that keep a trial statement from changing data, around a
    // transaction that is always rolled back: one before the transaction opens,
    // one as its first statement, one after the rollback. Empty where the
    // backend needs none.
    struct TReadOnlyGuard
    {
        QString beforeTransaction;
        QString inTransaction;
        QString afterRollback;
    };
    TReadOnlyGuard readOnlyGuard() const;

private:
    explicit TDialect(TKind kind) : FKind(kind) {}
    TKind FKind;
};
