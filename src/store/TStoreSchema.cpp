#include "TStoreSchema.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlRecord>

namespace {

bool hasField(const QSqlRecord& record, const QString& name)
{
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
              QStringLiteral("ProcedureParam"), QStringLiteral("GridType")}},
            {QStringLiteral("SD_FormGrid_Design"),
             {QStringLiteral("id"), QStringLiteral("formId"), QStringLiteral("designCode"), QStringLiteral("ColumnName"),
              QStringLiteral("fieldName"), QStringLiteral("caption"), QStringLiteral("oldCaption"),
              QStringLiteral("IsOrder"), QStringLiteral("valid")}}};
}

QList<TTableNeed> controlList()
{
    return {{QStringLiteral("SD_FormControl_Design_sub"),
             {QStringLiteral("designCode"), QStringLiteral("controlTop"), QStringLiteral("controlLeft")}}};
}

QString missing(const QSqlDatabase& db, const QList<TTableNeed>& needs)
{
    for (const TTableNeed& need : needs) {
        // A missing table has an empty record: no table of ours is without
        // columns. Some drivers look the name up as spelled, and the server
        // may keep it folded to lower (PostgreSQL) or upper case.
        QSqlRecord record = db.record(need.table);
        for (const QString& folded : {need.table.toLower(), need.table.toUpper()})
            if (record.isEmpty())
                record = db.record(folded);
        if (record.isEmpty())
            return QCoreApplication::translate("TStoreSchema", "设计库缺少数据表 %1，无法使用").arg(need.table);
        for (const QString& column : need.columns)
            if (!hasField(record, column))
                return QCoreApplication::translate("TStoreSchema", "设计库的数据表 %1 缺少字段 %2，无法使用")
                    .arg(need.table, column);
    }
    return {};
}

} // namespace TStoreSchema
