#include "TRuntimeConnection.h"

#include "store/TConnectionSettings.h"
#include "store/TSqliteHandle.h"
#include "store/TStoreConnection.h"
#include "store/TStoreReason.h"
#include "store/TStoreVersion.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

TRuntimeTarget RuntimeTarget(const QString& hostConnectionString)
{
    const TConnectionSettings settings = TConnectionSettings::load(IniFileName());
    return {SessionConnectionString(hostConnectionString, settings), settings.odbcDriver};
}

QString OpenRuntimeStore(const QString& connectionName, const TRuntimeTarget& target)
{
    TStoreConnection::TOptions options;
    options.odbcDriver = target.odbcDriver;
    if (const QString problem = TStoreConnection::open(connectionName, target.connectionString, options);
        !problem.isEmpty())
        return QStringLiteral("cannot open the design store: %1").arg(problem);
    const TStoreVersion::TReading reading = TStoreVersion::read(QSqlDatabase::database(connectionName, false));
    return reading.error.isEmpty() ? TStoreVersion::userRefusal(reading.version)
                                   : QStringLiteral("reading the design store failed: %1").arg(reading.error);
}

TRuntimeConnection::TRuntimeConnection(const TRuntimeTarget& target)
    : FName(QStringLiteral("vellmark.runtime.") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      FThread(QThread::currentThread()),
      FError(OpenRuntimeStore(FName, target))
{
}

TRuntimeConnection::~TRuntimeConnection()
{
    // Prepared statements go before their connection. A connection of
    // another thread (the library unloads while it runs) cannot be closed
    // from here: forgetting it closes it with its driver.
    FStatements.clear();
    if (QThread::currentThread() == FThread)
        TStoreConnection::remove(FName);
    else
        QSqlDatabase::removeDatabase(FName);
}

QSqlDatabase TRuntimeConnection::db() const
{
    return QSqlDatabase::database(FName, false);
}

bool TRuntimeConnection::fileReplaced() const
{
    return StoreFileMoved(SqliteHandle(db()));
}

bool TRuntimeConnection::run(const QString& sql, const QVariantList& values, QString& reason)
{
    std::shared_ptr<QSqlQuery>& statement = FStatements[sql];
    if (!statement) {
        auto prepared = std::make_shared<QSqlQuery>(db());
        // PostgreSQL's driver takes a forward-only result from its client
        // library one row at a time, a reply of its own for each row.
        prepared->setForwardOnly(db().driverName() != u"QPSQL");
        if (!prepared->prepare(sql)) {
            reason = StoreReason(prepared->lastError(), db().driver()->dbmsType());
            FStatements.remove(sql);
            return false;
        }
        statement = std::move(prepared);
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        statement->bindValue(int(i), values.at(i));
    if (statement->exec())
        return true;
    reason = StoreReason(statement->lastError(), db().driver()->dbmsType());
    return false;
}

QString TRuntimeConnection::read(const QString& sql, const QVariantList& values,
                                 const std::function<void(QSqlQuery&)>& take)
{
    QString reason;
    if (!run(sql, values, reason)) {
        // What the server prepared went with the connection it was prepared on.
        FStatements.clear();
        QSqlDatabase connection = db();
        TStoreConnection::reopenIfDropped(connection);
        if (!run(sql, values, reason))
            return reason;
    }
    QSqlQuery& query = *FStatements.value(sql);
    take(query);
    // Nothing of the read stays open on the connection: no cursor, no lock of
    // the embedded store.
    query.finish();
    return {};
}
