// What a failed store operation tells the user: a Chinese reason for the
// failures that users meet (busy, read-only, moved file, missing table or
// column, lost connection, time limit), whatever the backend.
#pragma once

#include <QSqlDriver>
#include <QString>

class QSqlError;

QString StoreReason(const QSqlError& error, QSqlDriver::DbmsType dbms);

// What the store layer reports of its own: a row to be written is no longer
// there (another user or program deleted it), and a connection that dropped
// while a write was under way, which may or may not have been done.
QString RowGoneReason();
QString LostWhileWritingReason();

// Whether reason says that a table is missing, named or not.
bool IsMissingTableReason(const QString& reason);

// A reason as a user may read it: one of the store's own reasons above as it
// is; anything else, which may hold a database's or a driver's own text, as a
// plain statement that the database statement failed.
QString UserReason(const QString& reason);
