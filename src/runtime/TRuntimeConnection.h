// A design store connection the host side keeps for one thread and one
// connection string (see TKeptConnections): opened under a name of its own,
// so that it never disturbs the library's or the host's connections, with
// its store's version checked once, as it opens, and its reads prepared once.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlQuery;
class QThread;

// The store GetDllForm would work on for a host's connection string: a blank
// one composed from "FormDesign.INI" beside the host executable, and the ODBC
// driver of SQL Server stores from there too.
struct TRuntimeTarget
{
    QString connectionString;
    QString odbcDriver;
};
TRuntimeTarget RuntimeTarget(const QString& hostConnectionString);

// Opens connectionName to target and reads its store's version. Empty when
// the store is at this release's version, otherwise why not, as the host side
// reports it (no password in it; of a store of another version, in the
// user's language).
QString OpenRuntimeStore(const QString& connectionName, const TRuntimeTarget& target);

class TRuntimeConnection
{
    Q_DISABLE_COPY_MOVE(TRuntimeConnection)

public:
    explicit TRuntimeConnection(const TRuntimeTarget& target);
    ~TRuntimeConnection();

    // Empty when the connection is open, otherwise why not (OpenRuntimeStore).
    QString error() const { return FError; }
    QSqlDatabase db() const;
    // Whether the store file it opened is no longer the one its path names
    // (replaced, as a restored copy is): then it is to be opened anew. Never
    // for a server.
    bool fileReplaced() const;

    // Runs the select sql with values bound, prepared on its first run on
    // this connection, and hands the query, before its first row, to take.
    // A statement that fails is prepared again and run once more: after the
    // connection was opened again when the server had dropped it, or when
    // other work on it had. Empty on success, otherwise the reason (for the
    // log, not for users).
    [[nodiscard]] QString read(const QString& sql, const QVariantList& values,
                               const std::function<void(QSqlQuery&)>& take);

private:
    [[nodiscard]] bool run(const QString& sql, const QVariantList& values, QString& reason);

    QString FName;
    QThread* FThread; // the thread that opened it
    QString FError;
    QHash<QString, std::shared_ptr<QSqlQuery>> FStatements;
};
