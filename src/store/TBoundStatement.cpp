#include "TBoundStatement.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Some drivers fail without a text; the caller still has to see a failure.
QString reason(const QSqlQuery& query)
{
    const QString text = query.lastError().text();
    return text.trimmed().isEmpty() ? QStringLiteral("the statement failed") : text;
}

} // namespace

QString execBound(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    query.finish();
    if (!query.prepare(sql))
        return reason(query);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return reason(query);
    return {};
}
