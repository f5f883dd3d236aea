/*
 * Runs one prepared statement through run and turns a failure into a text. execBound adds a single
 * recovery from a dropped connection, which depends on whether the statement reads or writes;
 * execBoundInTransaction reports the failure at once.
 */
#include "TBoundStatement.h"

#include "TStoreConnection.h"
#include "TStoreLog.h"
#include "TStoreReason.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Never empty, so that the caller sees a failure even from a driver without a text.
QString reason(const QSqlQuery& query)
{
    return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
}

bool run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    // Releases the result of the previous statement, since callers reuse one query for many.
    query.finish();
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

bool isRead(const QString& sql)
{
    // Only a text that starts with "select" counts as a read. One that starts with "with" or a
    // comment is taken for a write, so it is not repeated.
    const QString start = sql.trimmed().left(6);
    return start.compare(QStringLiteral("select"), Qt::CaseInsensitive) == 0;
}

// The named connection that query runs on.
QSqlDatabase databaseOf(const QSqlQuery& query)
{
    // The connection is found by comparing driver pointers. Passing false keeps the lookup from
    // opening connections that are closed.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == query.driver())
            return db;
    }
    return {};
}

} // namespace

QString execBound(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (run(query, sql, values))
        return {};
    // Taken before the reopening, while the query still holds the error of the first attempt.
    const QString first = reason(query);
    QSqlDatabase db = databaseOf(query);
    if (!db.isValid() || !TStoreConnection::reopenIfDropped(db))
        return first;
    if (!isRead(sql)) {
        qCInfo(lcStore).noquote() << "a write was cut off by a dropped connection and is not repeated:" << first;
        return LostWhileWritingReason();
    }
    if (run(query, sql, values))
        return {};
    return reason(query);
}

QString execBoundInTransaction(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    return run(query, sql, values) ? QString() : reason(query);
}
