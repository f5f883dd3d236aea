/*
 * Lists the design codes present in the store, forms first and then grids, with one query for each
 * list. An empty return means success.
 */
#include "TDesignCodes.h"

#include "store/TBoundStatement.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The union drops duplicates, so a code found in both tables is listed once; "order by 1" sorts by
// the only column.
const QString SelectFormCodes = QStringLiteral("select designCode from SD_FormControl_Design union "
                                               "select designCode from SD_FormControl_Design_sub order by 1");
const QString SelectGridCodes = QStringLiteral("select designCode from SD_FormGrid_Main union "
                                               "select designCode from SD_FormGrid_Design order by 1");

QString readCodes(const QSqlDatabase& db, const QString& sql, QStringList& codes)
{
    // Cleared before the query runs, so a failed one leaves no codes from an earlier call.
    codes.clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (const QString problem = execBound(query, sql, {}); !problem.isEmpty())
        return problem;
    while (query.next())
        codes << query.value(0).toString();
    return {};
}

} // namespace

namespace TDesignCodes {

QString read(const QSqlDatabase& db, QStringList& forms, QStringList& grids)
{
    // When the forms fail, grids is left untouched; when the grids fail, forms stays filled.
    if (const QString problem = readCodes(db, SelectFormCodes, forms); !problem.isEmpty())
        return problem;
    return readCodes(db, SelectGridCodes, grids);
}

} // namespace TDesignCodes
