// Opening a design store connection from an OLE DB style connection string.
#pragma once

#include <QString>

class QSqlDatabase;

namespace TStoreConnection {

struct TOptions
{
    QString odbcDriver = QStringLiteral("FreeTDS"); // ODBC driver of SQL Server stores
    int loginTimeoutSeconds = 5;                    // a server that never answers must not hang the host
};

// Opens the connection named connectionName with connectionString, replacing an
// earlier connection of that name. Returns an empty text on success, otherwise
// the reason, with the password blanked out; the reason also goes to the
// store's logging category. Shows nothing.
QString open(const QString& connectionName, const QString& connectionString, const TOptions& options = {});

// Closes and forgets the named connection.
void remove(const QString& connectionName);

// After a statement on db failed: when the server no longer answers on the
// connection (it restarted, or the network dropped it), opens the connection
// again with its own settings. True when it was reopened, so that a read can
// be repeated.
bool reopenIfDropped(QSqlDatabase& db);

} // namespace TStoreConnection
