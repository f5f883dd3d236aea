// Running a statement with its values bound, never spliced into its text.
#pragma once

#include <QString>
#include <QVariantList>

class QSqlQuery;

// Prepares sql on query, binds values in order and executes it. Returns an
// empty text on success, otherwise the reason (for the log, not for users).
// When the server dropped the connection, it is opened again once: a read
// (a select) is then repeated, a write is not, since it may have been done;
// it fails with a reason that says so.
QString execBound(QSqlQuery& query, const QString& sql, const QVariantList& values);

// As execBound, for a statement inside a transaction: a dropped connection
// took the transaction with it, so nothing is opened again or repeated here;
// the statement fails and the transaction with it.
QString execBoundInTransaction(QSqlQuery& query, const QString& sql, const QVariantList& values);
