/*
 * Fills a client table with the control rows of one window, in three steps that each end the load
 * with their reason when they fail: the bound select, the fields, then the rows.
 */
#include "TControlListStore.h"

#include "TBoundStatement.h"
#include "TClientTable.h"
#include "TClientTableHelpers.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace TControlListStore {

QString load(const QSqlDatabase& db, const QString& designCode, TClientTable& table)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (QString error = execBound(query,
                                  QStringLiteral("select A.* \n"
                                                 "from SD_FormControl_Design_sub A\n"
                                                 "where A.designCode=?\n"
                                                 "order by A.controlTop,A.controlLeft "),
                                  {designCode});
        !error.isEmpty())
        return error;
    // The fields must stand before the rows are copied. They are taken from the query because
    // "select A.*" leaves the columns to the table.
    if (QString error = DefineClientFields(query, table); !error.isEmpty())
        return error;
    return CopyQueryRows(query, table);
}

} // namespace TControlListStore
