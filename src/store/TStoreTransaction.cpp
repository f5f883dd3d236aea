#include "TStoreTransaction.h"

#include "TDialect.h"
#include "TStoreConnection.h"
#include "TStoreReason.h"

#include <QSqlDriver>
#include <QSqlError>

TStoreTransaction::TStoreTransaction(const QSqlDatabase& db)
    : FDb(db)
{
    const TDialect dialect = TDialect::forDatabase(FDb);
    FError = dialect.beginWriteTransaction(FDb);
    // Nothing has been sent yet: on a connection the server dropped, the
    // transaction can begin again once it is open again.
    if (!FError.isEmpty() && TStoreConnection::reopenIfDropped(FDb))
        FError = dialect.beginWriteTransaction(FDb);
    FOpen = FError.isEmpty();
}

TStoreTransaction::~TStoreTransaction()
{
    // A connection that dropped under the transaction took it along; it is
    // opened again for the user's next command.
    if (!FOpen)
        return;
    FDb.rollback();
    TStoreConnection::reopenIfDropped(FDb);
}

QString TStoreTransaction::commit()
{
    if (!FOpen)
        return FError;
    FOpen = false;
    if (FDb.commit())
        return {};
    // A commit refused as busy, or because the file is no longer the one
    // opened, says so like any statement.
    const QString error = StoreReason(FDb.lastError(), FDb.driver()->dbmsType());
    FDb.rollback();
    return error;
}

QString writeInTransaction(const QSqlDatabase& db, const std::function<QString()>& write)
{
    TStoreTransaction transaction(db);
    if (!transaction.error().isEmpty())
        return transaction.error();
    if (QString problem = write(); !problem.isEmpty())
        return problem;
    return transaction.commit();
}
