// Running a statement with its values bound, never spliced into its text.
#pragma once

#include <QString>
#include <QVariantList>

class QSqlQuery;

// Prepares sql on query, binds values in order and executes it. Returns an
// empty text on success, otherwise the reason.
QString execBound(QSqlQuery& query, const QString& sql, const QVariantList& values);
