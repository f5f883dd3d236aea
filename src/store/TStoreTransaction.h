// One write transaction on a store connection: rolled back when it goes out
// of scope without commit(), so that a failure part-way leaves nothing behind.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

class TStoreTransaction
{
    Q_DISABLE_COPY_MOVE(TStoreTransaction)

public:
    explicit TStoreTransaction(const QSqlDatabase& db);
    ~TStoreTransaction();

    // Empty when the transaction is open, otherwise the reason it is not.
    QString error() const { return FError; }
    // Empty on success, otherwise the reason; the changes are gone then.
    [[nodiscard]] QString commit();

private:
    QSqlDatabase FDb;
    QString FError;
    bool FOpen = false;
};

// Runs write, which returns the reason it failed or nothing, in one write
// transaction: what it wrote is committed when it succeeds and gone when it or
// the commit fails. Empty on success, otherwise the reason.
[[nodiscard]] QString writeInTransaction(const QSqlDatabase& db, const std::function<QString()>& write);
