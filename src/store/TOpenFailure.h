// Why a design store could not be opened, as users may read it: the server
// not reachable, the sign-in refused, the database or the store file
// missing, or the driver missing. Each backend words these its own way; the
// driver's own text goes to the store's log, never to the user.
#pragma once

#include <QString>

class QSqlError;

// The reason for a connection that db.open() refused, from the error it
// left; driver names the driver the connection needs (a Qt SQL driver, or the
// ODBC driver of an ODBC connection).
QString OpenFailureReason(const QSqlError& error, const QString& driver);

// What the library finds before it asks a driver: a Qt SQL driver or an
// ODBC driver not installed, and an embedded store file that is not there.
QString DriverMissingReason(const QString& driver);
QString StoreFileMissingReason(const QString& path);
