#include "TStoreTransaction.h"

#include "TDialect.h"
#include "TStoreConnection.h"

#include <QSqlError>

namespace {

QString reason(const QSqlDatabase& db, const char* what)
{
    const QString text = db.lastError().text();
    return text.trimmed().isEmpty() ? QString::fromLatin1(what) : text;
}

} // namespace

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
    const QString error = reason(FDb, "the transaction could not be committed");
    FDb.rollback();
    return error;
}
