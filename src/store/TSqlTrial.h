// A trial run of a statement the user typed, on a connection of its own so
// that nothing it does (a lock, a killed session, a changed setting) reaches
// the library's connections, within a time limit, and cancellable on SQLite.
#pragma once

#include "TDialect.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>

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
        // Asked now and then while the statement runs (SQLite); false cancels it.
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
    TResult runReadOnly(const QString& sql, const TDialect::TReadOnlyGuard& guard);
    TResult refused(const QSqlError& error);
    static int progress(void* trial);

    QString FConnectionName;
    QSqlDatabase FDb;
    TOptions FOptions;
    QElapsedTimer FClock;
    bool FTimedOut = false;
    bool FCancelled = false;
};
