// The statements whose text differs from one backend to another.
#pragma once

#include <QString>
#include <QStringList>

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

    // Opens a transaction that writes: on the embedded store it takes the
    // write lock at once, so that what it reads cannot change before it writes.
    // Returns an empty text on success, otherwise the reason.
    QString beginWriteTransaction(QSqlDatabase& db) const;

    // An insert of one row into table that does nothing when a row with the
    // same key (the table's unique key) exists, also when another transaction
    // is inserting it at the same moment. values holds one expression per
    // column, "?" for a bound value; the key column's value is bound.
    QString insertIfMissingSql(const QString& table, const QStringList& columns, const QStringList& values,
                               const QString& keyColumn) const;
    // Ends a select of rows that the transaction is about to write, so that no
    // other transaction writes them before it ends.
    QString lockRowsSuffix() const;
    // Makes a server session give up waiting for another session's lock after
    // ms milliseconds, with an error, rather than wait without end. Empty for
    // the embedded store, whose wait is set when it is opened.
    QString lockWaitLimitSql(int ms) const;

private:
    explicit TDialect(TKind kind) : FKind(kind) {}
    TKind FKind;
};
