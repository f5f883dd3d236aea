#include "TGridDesignStore.h"

#include "TBatchUpdateModel.h"
#include "TBoundStatement.h"
#include "TClientTable.h"
#include "TClientTableHelpers.h"
#include "TDialect.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

const QString GridTable = QStringLiteral("SD_FormGrid_Design");

struct TAssignment
{
    QString column;
    QVariant value;
};

// The values that a save writes into a column row, from one row of the list.
QList<TAssignment> columnValues(const TClientTable& list, int row, const QSqlRecord& stored)
{
    const auto text = [&](const char* name) { return list.value(row, QString::fromLatin1(name)).toString().trimmed(); };
    // Flags go in as 0 and 1, which bit and integer flag columns take alike.
    const auto truth = [&](const char* name) { return list.value(row, QString::fromLatin1(name)).toBool() ? 1 : 0; };
    const auto number = [&](const char* name) { return list.value(row, QString::fromLatin1(name)).toInt(); };

    QList<TAssignment> values = {
        {QStringLiteral("fieldName"), text("fieldName")},
        {QStringLiteral("caption"), text("caption")},
        {QStringLiteral("footerType"), text("footerType")},
        {QStringLiteral("Visible"), truth("Visible")},
        {QStringLiteral("readonly"), truth("readonly")},
        {QStringLiteral("ColumnHide"), truth("ColumnHide")},
        {QStringLiteral("ColumnLock"), truth("ColumnLock")},
        {QStringLiteral("ColumnFilter"), truth("ColumnFilter")},
        {QStringLiteral("ColumnQuery"), truth("ColumnQuery")},
        {QStringLiteral("fixColumn"), truth("fixColumn")},
        {QStringLiteral("mustIn"), truth("mustIn")},
        {QStringLiteral("width"), number("width")},
        {QStringLiteral("ColumnOrder"), number("ColumnOrder")},
    };
    // Older stores lack the query control columns.
    if (stored.contains(QStringLiteral("queryControlType")))
        values << TAssignment{QStringLiteral("queryControlType"), text("queryControlType")};
    if (stored.contains(QStringLiteral("queryControlOrder")))
        values << TAssignment{QStringLiteral("queryControlOrder"), number("queryControlOrder")};
    if (stored.contains(QStringLiteral("sqlStr")))
        values << TAssignment{QStringLiteral("sqlStr"), text("sqlStr")};
    // A cell that could not be read keeps what the store holds until the user sets it.
    values.removeIf([&](const TAssignment& value) { return list.isUnread(row, list.columnIndex(value.column)); });
    return values;
}

} // namespace

TGridDesignStore::TGridDesignStore(const QSqlDatabase& db, const QString& designCode)
    : FDb(db)
    , FDesignCode(designCode)
{
}

QString TGridDesignStore::loadUnusedFields(TBatchUpdateModel& list) const
{
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    const QString error = execBound(query,
                              QStringLiteral("select * \n"
                                             "from SD_FormGrid_Design A\n"
                                             "where A.designCode=?\n"
                                             "and (A.addFlag=1\n"
                                             "and A.valid=0)\n"
                                             "order by A.ColumnOrder"),
                              {FDesignCode});
    if (!error.isEmpty())
        return error;
    list.load(query);
    return {};
}

QString TGridDesignStore::loadMainRow(std::optional<TGridMainRow>& row) const
{
    row.reset();
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    const QString error = execBound(query,
                              QStringLiteral("select A.* \n"
                                             "from SD_FormGrid_Main A\n"
                                             "where A.designCode=?"),
                              {FDesignCode});
    if (!error.isEmpty())
        return error;
    if (query.next())
        row = TGridMainRow{query.value(QStringLiteral("newProcedureName")).toString().trimmed(),
                           query.value(QStringLiteral("ProcedureParam")).toString().trimmed(),
                           query.value(QStringLiteral("GridType")).toString().trimmed()};
    return {};
}

QString TGridDesignStore::loadColumns(TClientTable& list) const
{
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (QString error = execBound(query,
                            QStringLiteral("select A.* \n"
                                           "from SD_FormGrid_Design A\n"
                                           "where A.designCode=?\n"
                                           "and A.valid=1\n"
                                           "order by A.ColumnOrder"),
                            {FDesignCode});
        !error.isEmpty())
        return error;
    if (QString error = DefineClientFields(query, list); !error.isEmpty())
        return error;
    return CopyQueryRows(query, list);
}

QString TGridDesignStore::enableField(const QString& fieldName) const
{
    QSqlQuery query(FDb);
    return execBound(query,
               QStringLiteral("Update SD_FormGrid_Design\n"
                              "set valid=1\n"
                              "where designCode=?\n"
                              "and fieldName=?"),
               {FDesignCode, fieldName});
}

QString TGridDesignStore::disableColumn(const QString& columnName) const
{
    QSqlQuery query(FDb);
    return execBound(query,
               QStringLiteral("update SD_FormGrid_Design set valid=0\n"
                              "where designCode=?\n"
                              "and ColumnName=?"),
               {FDesignCode, columnName});
}

QString TGridDesignStore::deleteColumns() const
{
    QSqlQuery query(FDb);
    return execBound(query,
               QStringLiteral("delete from SD_FormGrid_Design\n"
                              "where designCode=?"),
               {FDesignCode});
}

QString TGridDesignStore::saveMainRow(const QString& gridName, const QString& newProcedureName,
                                      const QString& procedureParam) const
{
    bool exists = false;
    {
        QSqlQuery query(FDb);
        query.setForwardOnly(true);
        if (QString error = execBound(query,
                                QStringLiteral("select * from SD_FormGrid_Main A\n"
                                               "where A.designCode=?"),
                                {FDesignCode});
            !error.isEmpty())
            return error;
        exists = query.next();
    }
    QSqlQuery write(FDb);
    if (exists)
        return execBound(write,
                   QStringLiteral("update SD_FormGrid_Main\n"
                                  "set ProcedureParam=?, newProcedureName=?\n"
                                  "where designCode=?"),
                   {procedureParam, newProcedureName, FDesignCode});
    return execBound(write,
               QStringLiteral("insert into SD_FormGrid_Main\n"
                              "(designCode, gridName, ProcedureParam, newProcedureName)\n"
                              "values (?, ?, ?, ?)"),
               {FDesignCode, gridName, procedureParam, newProcedureName});
}

QString TGridDesignStore::saveColumns(const TClientTable& list, int formId) const
{
    QSet<qlonglong> storedIds;
    QSqlRecord stored;
    {
        QSqlQuery query(FDb);
        query.setForwardOnly(true);
        if (QString error = execBound(query,
                                QStringLiteral("select * from SD_FormGrid_Design A\n"
                                               "where A.designCode=?"),
                                {FDesignCode});
            !error.isEmpty())
            return error;
        stored = query.record();
        while (query.next())
            if (!query.isNull(QStringLiteral("id")))
                storedIds.insert(query.value(QStringLiteral("id")).toLongLong());
    }

    for (int row = 0; row < list.rowCount(); ++row) {
        const QVariant id = list.value(row, QStringLiteral("id"));
        QList<TAssignment> values = columnValues(list, row, stored);
        QStringList columns;
        QVariantList bound;
        for (const TAssignment& value : values) {
            columns << value.column;
            bound << value.value;
        }

        QSqlQuery write(FDb);
        QString error;
        if (!id.isNull() && storedIds.contains(id.toLongLong())) {
            bound << id;
            error = execBound(write,
                        QStringLiteral("update SD_FormGrid_Design\n"
                                       "set %1=?\n"
                                       "where id=?")
                            .arg(columns.join(QStringLiteral("=?, "))),
                        bound);
        } else {
            // The row was removed since the list was loaded: add it again as a used column.
            columns = QStringList{QStringLiteral("formId"), QStringLiteral("designCode"), QStringLiteral("ColumnName"),
                                  QStringLiteral("oldCaption"), QStringLiteral("IsOrder"), QStringLiteral("valid")}
                      + columns;
            bound = QVariantList{formId,
                                 FDesignCode,
                                 list.value(row, QStringLiteral("ColumnName")).toString().trimmed(),
                                 list.value(row, QStringLiteral("caption")).toString().trimmed(),
                                 1,
                                 1}
                    + bound;
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            error = execBound(write,
                        QStringLiteral("insert into SD_FormGrid_Design\n"
                                       "(%1)\n"
                                       "values (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                        bound);
        }
        if (!error.isEmpty())
            return error;
    }
    return {};
}

QString TGridDesignStore::saveUnusedFields(TBatchUpdateModel& list) const
{
    return list.UpdateBatch(FDb, GridTable, QStringLiteral("id"));
}

QString TGridDesignStore::columnDescription(const QString& fieldName, QString& description) const
{
    description.clear();
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (QString error = execBound(query, TDialect::forDatabase(FDb).columnDescriptionSql(), {fieldName.trimmed()});
        !error.isEmpty())
        return error;
    if (query.next())
        description = query.value(0).toString().trimmed();
    return {};
}
