/*
 * Checks that a store has the tables and columns that its users need. Three functions supply fixed
 * lists of needs, and check runs a select for each table in a list and looks up the wanted columns
 * in the result's record. The first gap or failure ends the check, so the order of a list decides
 * which one is reported. A missing table or column goes into the first text of the result, another
 * failure into the second, and both stay empty when nothing is lacking.
 */
#include "TStoreSchema.h"

#include "TBoundStatement.h"
#include "TStoreReason.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

bool hasField(const QSqlRecord& record, const QString& name)
{
    // Case is ignored because PostgreSQL folds unquoted names to lower case: designCode may come
    // back as designcode.
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

namespace TStoreSchema {

QList<TTableNeed> formDesigner()
{
    return {{QStringLiteral("SD_FormControl_Design"),
             {QStringLiteral("designCode"), QStringLiteral("ParentHeight"), QStringLiteral("editman"),
              QStringLiteral("editTime")}},
            {QStringLiteral("SD_FormControl_Design_sub"),
             {QStringLiteral("designCode"), QStringLiteral("controlName"), QStringLiteral("controlClass"),
              QStringLiteral("controlLeft"), QStringLiteral("controlTop"), QStringLiteral("controlWidth"),
              QStringLiteral("controlHeight"), QStringLiteral("Visible"), QStringLiteral("Caption"),
              QStringLiteral("tabOrder")}}};
}

QList<TTableNeed> gridDesigner()
{
    return {{QStringLiteral("SD_FormGrid_Main"),
             {QStringLiteral("designCode"), QStringLiteral("gridName"), QStringLiteral("newProcedureName"),
              QStringLiteral("ProcedureParam"), QStringLiteral("GridType"), QStringLiteral("editman"),
              QStringLiteral("editTime")}},
            {QStringLiteral("SD_FormGrid_Design"),
             {QStringLiteral("id"), QStringLiteral("formId"), QStringLiteral("designCode"), QStringLiteral("ColumnName"),
              QStringLiteral("fieldName"), QStringLiteral("caption"), QStringLiteral("oldCaption"),
              QStringLiteral("IsOrder"), QStringLiteral("valid")}}};
}

QList<TTableNeed> controlList()
{
    // Asks for less of this table than formDesigner does, so a store can pass here and fail there.
    return {{QStringLiteral("SD_FormControl_Design_sub"),
             {QStringLiteral("designCode"), QStringLiteral("controlTop"), QStringLiteral("controlLeft")}}};
}

TCheck check(const QSqlDatabase& db, const QList<TTableNeed>& needs)
{
    for (const TTableNeed& need : needs) {
        // The columns of a select that returns no row: the server folds the
        // unquoted name as it folds the table's, and a table it cannot read
        // now fails with the reason, not as an empty list of columns.
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // A table name cannot be a bound value, so it goes into the statement's text and has to be
        // a plain identifier, as in the lists above.
        if (const QString reason = execBound(query, QStringLiteral("select * from %1 where 1=0").arg(need.table), {});
            !reason.isEmpty()) {
            // Only a missing table is reworded; a busy store, for instance, keeps its own reason.
            if (IsMissingTableReason(reason))
                return {QCoreApplication::translate("TStoreSchema", "设计库缺少数据表 %1，无法使用").arg(need.table), {}};
            return {{}, reason};
        }
        const QSqlRecord record = query.record();
        for (const QString& column : need.columns)
            if (!hasField(record, column))
                return {QCoreApplication::translate("TStoreSchema", "设计库的数据表 %1 缺少字段 %2，无法使用")
                            .arg(need.table, column),
                        {}};
    }
    return {};
}

} // namespace TStoreSchema
