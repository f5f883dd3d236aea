#include "TSqlTrial.h"

#include "TDialect.h"
#include "TSqliteHandle.h"
#include "TStoreReason.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <chrono>
#include <future>

namespace {

// Virtual machine steps between two looks at the clock and the user.
const int ProgressSteps = 10000;
// How long the calling thread waits for a statement run aside between two
// looks at the user.
const int PollMs = 20;
// The largest text or blob a trial may build. One step builds a value whole,
// and nothing looks at the clock meanwhile: a larger one would hold the window
// past the time limit.
const int MaxValueBytes = 16 * 1024 * 1024;

// What a trial must not do on SQLite whatever the statement looks like: reach
// other files, or change how the connection or the file behaves.
int refuseOutsideReach(void*, int action, const char*, const char* argument, const char*, const char*)
{
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH: return SQLITE_DENY;
    case SQLITE_PRAGMA: return argument ? SQLITE_DENY : SQLITE_OK; // a pragma given a value sets it
    default: return SQLITE_OK;
    }
}

} // namespace

TSqlTrial::TSqlTrial(const QSqlDatabase& store, TOptions options)
    : FStore(store)
    , FConnectionName(QStringLiteral("VellmarkTrial%1").arg(quintptr(this)))
    , FOptions(std::move(options))
    , FAside(TDialect::forDatabase(store).kind() == TDialect::TKind::PostgreSql)
{
    if (!FAside)
        open();
}

TSqlTrial::~TSqlTrial()
{
    if (!FAside)
        close();
}

void TSqlTrial::open()
{
    FDb = QSqlDatabase::cloneDatabase(FStore, FConnectionName);
    if (!FDb.open())
        return;
    if (sqlite3* handle = SqliteHandle(FDb)) {
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_progress_handler(handle, ProgressSteps, &TSqlTrial::progress, this);
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, MaxValueBytes);
    } else if (const TDialect dialect = TDialect::forDatabase(FDb); dialect.kind() == TDialect::TKind::PostgreSql) {
        QSqlQuery query(FDb);
        query.exec(QStringLiteral("SET statement_timeout = %1").arg(FOptions.timeLimitMs));
        if (query.exec(QStringLiteral("select pg_backend_pid()")) && query.next())
            FBackendPid = query.value(0).toInt();
    } else {
        // SQL Server never runs the text, it only describes it (see
        // TDialect::readOnlyGuard); describing waits for the schema locks of
        // what the text names, and that wait stops at the time limit.
        QSqlQuery(FDb).exec(dialect.lockWaitLimitSql(FOptions.timeLimitMs));
    }
}

void TSqlTrial::close()
{
    FDb.close();
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnectionName);
}

TSqlTrial::TResult TSqlTrial::run(const QString& sql)
{
    FTimedOut = false;
    FCancelled = false;
    FClock.start();
    return FAside ? runAside(sql) : runHere(sql);
}

TSqlTrial::TResult TSqlTrial::runAside(const QString& sql)
{
    FBackendPid = 0;
    std::future<TResult> trial = std::async(std::launch::async, [this, &sql] {
        open();
        // Cancelled while the connection opened, the statement never starts.
        const TResult result = FCancelled ? TResult{TOutcome::Cancelled, {}} : runHere(sql);
        close();
        return result;
    });
    bool cancelSent = false;
    while (trial.wait_for(std::chrono::milliseconds(PollMs)) != std::future_status::ready) {
        if (!FCancelled && FOptions.keepGoing && !FOptions.keepGoing())
            FCancelled = true;
        if (FCancelled && !cancelSent) {
            // Not known yet while the connection opens: the trial then sees
            // the cancel itself.
            if (const int pid = FBackendPid; pid != 0) {
                cancelBackend(pid);
                cancelSent = true;
            }
        }
    }
    return trial.get();
}

void TSqlTrial::cancelBackend(int pid) const
{
    const QString name = FConnectionName + QStringLiteral("Cancel");
    {
        QSqlDatabase canceller = QSqlDatabase::cloneDatabase(FStore, name);
        if (canceller.open()) {
            QSqlQuery cancel(canceller);
            if (cancel.prepare(QStringLiteral("select pg_cancel_backend(?)"))) {
                cancel.addBindValue(pid);
                cancel.exec();
            }
        }
        canceller.close();
    }
    QSqlDatabase::removeDatabase(name);
}

TSqlTrial::TResult TSqlTrial::runHere(const QString& sql)
{
    if (!FDb.isOpen())
        return refused(FDb.lastError());
    const TDialect::TReadOnlyGuard guard = TDialect::forDatabase(FDb).readOnlyGuard();
    QSqlQuery query(FDb);
    if (!guard.checkSql.isEmpty()) {
        if (!query.prepare(guard.checkSql))
            return refused(query.lastError());
        query.addBindValue(sql);
        return query.exec() ? TResult{TOutcome::Accepted, {}} : refused(query.lastError());
    }
    if (!guard.beforeTransaction.isEmpty() && !query.exec(guard.beforeTransaction))
        return refused(query.lastError());
    return runReadOnly(sql, guard);
}

TSqlTrial::TResult TSqlTrial::runReadOnly(const QString& sql, const TDialect::TReadOnlyGuard& guard)
{
    if (!FDb.transaction())
        return refused(FDb.lastError());
    QSqlQuery query(FDb);
    if (!guard.inTransaction.isEmpty() && !query.exec(guard.inTransaction)) {
        const TResult result = refused(query.lastError());
        FDb.rollback();
        return result;
    }
    // Prepared, so that a second statement behind the first cannot slip out
    // of the transaction; the authorizer judges the statement as it compiles.
    // Where the driver's prepare would run a second statement (PostgreSQL),
    // the text is staged and run by the server as one statement.
    bool accepted = false;
    if (guard.stageText.isEmpty()) {
        sqlite3* handle = SqliteHandle(FDb);
        if (handle)
            sqlite3_set_authorizer(handle, refuseOutsideReach, nullptr);
        const bool prepared = query.prepare(sql);
        if (handle)
            sqlite3_set_authorizer(handle, nullptr, nullptr);
        accepted = prepared && query.exec();
    } else {
        accepted = query.prepare(guard.stageText);
        query.addBindValue(sql);
        accepted = accepted && query.exec() && query.exec(guard.runStaged);
    }
    // A step that outlasted the limit before the clock was looked at again
    // did not get through within it either.
    if (accepted && FClock.hasExpired(FOptions.timeLimitMs))
        FTimedOut = true;
    const TResult result = accepted && !FTimedOut ? TResult{TOutcome::Accepted, {}}
                           : accepted             ? TResult{TOutcome::TimedOut, QStringLiteral("past the time limit")}
                                                  : refused(query.lastError());
    query.finish();
    FDb.rollback();
    return result;
}

TSqlTrial::TResult TSqlTrial::refused(const QSqlError& error)
{
    const QString reason = StoreReason(error, FDb.driver() ? FDb.driver()->dbmsType() : QSqlDriver::UnknownDbms);
    if (FCancelled)
        return {TOutcome::Cancelled, reason};
    // A server's time limit: SQLSTATE 57014, which ODBC passes on in its text,
    // or SQL Server's lock wait limit (its error 1222).
    if (FTimedOut || error.nativeErrorCode() == QStringLiteral("57014")
        || error.text().contains(QStringLiteral("statement timeout"))
        || (FDb.driver() && FDb.driver()->dbmsType() == QSqlDriver::MSSqlServer
            && error.nativeErrorCode() == QStringLiteral("1222")))
        return {TOutcome::TimedOut, reason};
    return {TOutcome::Refused, reason};
}

int TSqlTrial::progress(void* context)
{
    auto* trial = static_cast<TSqlTrial*>(context);
    if (trial->FClock.hasExpired(trial->FOptions.timeLimitMs))
        trial->FTimedOut = true;
    else if (trial->FOptions.keepGoing && !trial->FOptions.keepGoing())
        trial->FCancelled = true;
    return trial->FTimedOut || trial->FCancelled ? 1 : 0;
}
