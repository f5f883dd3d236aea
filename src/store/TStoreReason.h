// What a failed store operation tells the user: a Chinese reason for the
// failures that users meet (busy, read-only, moved file, missing table or
// column, lost connection, time limit), whatever the backend.
#pragma once

#include <QSqlDriver>
#include <QString>

class QSqlError;

QString StoreReason(const QSqlError& error, QSqlDriver::DbmsType dbms);
