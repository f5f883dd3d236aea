#include "TControlListStore.h"

#include "TClientTable.h"
#include "TClientTableHelpers.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace TControlListStore {

QString load(const QSqlDatabase& db, const QString& designCode, TClientTable& table)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select A.* \n"
                                      "from SD_FormControl_Design_sub A\n"
                                      "where A.designCode=?\n"
                                      "order by controltop,A.controlLeft ")))
        return query.lastError().text();
    query.addBindValue(designCode);
    if (!query.exec())
        return query.lastError().text();
    if (QString error = DefineClientFields(query, table); !error.isEmpty())
        return error;
    return CopyQueryRows(query, table);
}

} // namespace TControlListStore
