// A trial run of a statement the user typed, on a connection of its own so
// that nothing it does (a lock, a killed session, a changed setting) reaches
// the library's connections, within a time limit, and cancellable: on SQLite
// from inside the running statement, on PostgreSQL (directly or through ODBC)
// from outside it, by the server's cancel of the trial's session.
#pragma once

#include "TDialect.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>

class TSqlTrial
{
    Q_DISABLE_COPY_MOVE(TSqlTrial)

public:
    enum class TOutcome { Accepted, Refused, TimedOut, Cancelled };
    struct TResult
    {
        TOutcome outcome = TOutcome::Refused;
        QString reason; // why the statement did not get through; empty when accepted
    };

    struct TOptions
    {
        int timeLimitMs = 5000;
        // Asked now and then while the statement runs, on the calling thread;
        // false cancels it.
        std::function<bool()> keepGoing;
    };

    // Opens a connection like store's; the statement is tried on it only.
    TSqlTrial(const QSqlDatabase& store, TOptions options);
    ~TSqlTrial();

    // Runs sql as entered, so that the database itself judges it, without
    // changing data: read-only and rolled back, or only described where the
    // backend can describe a statement. Attaching, detaching and setting
    // pragmas are refused on SQLite.
    [[nodiscard]] TResult run(const QString& sql);

private:
    // Opens and closes the trial's connection, on the thread that uses it.
    void open();
    void close();
    TResult runHere(const QString& sql);
    // PostgreSQL: the statement runs on a thread of its own with its
    // connection, while the calling thread asks keepGoing between short
    // waits; a cancel reaches the server from a second connection.
    TResult runAside(const QString& sql);
    void cancelBackend(int pid) const;
    TResult runReadOnly(const QString& sql, const TDialect::TReadOnlyGuard& guard);
    TResult refused(const QSqlError& error);
    static int progress(void* trial);

    QSqlDatabase FStore;
    QString FConnectionName;
    QSqlDatabase FDb;
    TOptions FOptions;
    QElapsedTimer FClock;
    bool FAside = false;
    std::atomic<int> FBackendPid = 0;
    bool FTimedOut = false;
    std::atomic<bool> FCancelled = false;
};
