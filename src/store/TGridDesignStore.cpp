#include "TGridDesignStore.h"

#include "TBatchUpdateModel.h"
#include "TBoundStatement.h"
#include "TClientTable.h"
#include "TClientTableHelpers.h"
#include "TDialect.h"
#include "TStoreReason.h"
#include "TStoreTransaction.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace {

const QString GridTable = QStringLiteral("SD_FormGrid_Design");

// A column of SD_FormGrid_Design that the save writes, and the list column it
// comes from.
struct TSavedField
{
    enum TKind { Text, Truth, Number };
    const char* stored;
    const char* listed;
    TKind kind;
};

const TSavedField SavedFields[] = {
    {"fieldName", "fieldName", TSavedField::Text},
    {"caption", "caption", TSavedField::Text},
    {"footerType", "footerType", TSavedField::Text},
    {"Visible", "Visible", TSavedField::Truth},
    {"readonly", "readonly", TSavedField::Truth},
    {"ColumnHide", "ColumnHide", TSavedField::Truth},
    {"ColumnLock", "ColumnLock", TSavedField::Truth},
    {"ColumnFilter", "ColumnFilter", TSavedField::Truth},
    {"ColumnQuery", "ColumnQuery", TSavedField::Truth},
    {"fixColumn", "fixColumn", TSavedField::Truth},
    {"mustIn", "mustIn", TSavedField::Truth},
    {"width", "width", TSavedField::Number},
    {"ColumnOrder", "ColumnOrder", TSavedField::Number},
    // Older stores lack the query control columns, and so does a list loaded from them.
    {"queryControlType", "queryControlType", TSavedField::Text},
    {"queryControlOrder", "queryControlOrder", TSavedField::Number},
    {"sqlStr", "sqlStr", TSavedField::Text},
};

// The value a save writes for a list value.
QVariant savedValue(const TSavedField& field, const QVariant& value)
{
    switch (field.kind) {
    case TSavedField::Text: return value.toString().trimmed();
    // Flags go in as 0 and 1, which bit and integer flag columns take alike.
    case TSavedField::Truth: return value.toBool() ? 1 : 0;
    case TSavedField::Number: return value.toInt();
    }
    return {};
}

// The saved fields the list has, with their list columns.
QList<std::pair<const TSavedField*, int>> fieldsOf(const TClientTable& list)
{
    QList<std::pair<const TSavedField*, int>> fields;
    for (const TSavedField& field : SavedFields)
        if (const int column = list.columnIndex(QLatin1String(field.listed)); column >= 0)
            fields.append({&field, column});
    return fields;
}

QString statementFailed(const QSqlQuery& query)
{
    return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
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
    if (QString error = execBound(query,
                                  QStringLiteral("Update SD_FormGrid_Design\n"
                                                 "set valid=1\n"
                                                 "where designCode=?\n"
                                                 "and fieldName=?"),
                                  {FDesignCode, fieldName});
        !error.isEmpty())
        return error;
    // Another user may have removed the field since the list was read.
    return query.numRowsAffected() == 0 ? RowGoneReason() : QString();
}

QString TGridDesignStore::disableColumns(const QStringList& columnNames) const
{
    return writeInTransaction(FDb, [&]() -> QString {
        QSqlQuery query(FDb);
        for (const QString& columnName : columnNames) {
            if (QString error = execBoundInTransaction(query,
                                                       QStringLiteral("update SD_FormGrid_Design set valid=0\n"
                                                                      "where designCode=?\n"
                                                                      "and ColumnName=?"),
                                                       {FDesignCode, columnName});
                !error.isEmpty())
                return error;
            if (query.numRowsAffected() == 0)
                return RowGoneReason();
        }
        return {};
    });
}

QString TGridDesignStore::deleteColumns() const
{
    QSqlQuery query(FDb);
    return execBound(query,
               QStringLiteral("delete from SD_FormGrid_Design\n"
                              "where designCode=?"),
               {FDesignCode});
}

TGridDesignStore::TSaveResult TGridDesignStore::saveColumns(const TClientTable& list, TGridColumnsState& state,
                                                           int formId, const TGridMainRow& newMainRow,
                                                           const QString& gridName, TMergeChoice choice,
                                                           QStringList& conflicts, QList<int>& taken,
                                                           QString& error) const
{
    conflicts.clear();
    taken.clear();
    const auto failed = [&error](const QString& reason) {
        error = reason;
        return TSaveResult::Failed;
    };
    if (state.loaded.size() != list.rowCount() || state.stored.size() != list.rowCount())
        return failed(QStringLiteral("the column list changed since it was loaded"));
    TStoreTransaction transaction(FDb);
    if (!transaction.error().isEmpty())
        return failed(transaction.error());
    const TDialect dialect = TDialect::forDatabase(FDb);
    QSqlQuery query(FDb);

    // Two first saves of a grid may run at once: the second finds the row of the first.
    const QStringList mainColumns{QStringLiteral("designCode"), QStringLiteral("gridName"),
                                  QStringLiteral("ProcedureParam"), QStringLiteral("newProcedureName")};
    const QString mark = QStringLiteral("?");
    if (QString reason = execBoundInTransaction(query, dialect.insertIfMissingSql(QStringLiteral("SD_FormGrid_Main"), mainColumns,
                                                                     {mark, mark, mark, mark}, mainColumns.first()),
                                   {FDesignCode, gridName, newMainRow.ProcedureParam, newMainRow.newProcedureName});
        !reason.isEmpty())
        return failed(reason);

    const QList<std::pair<const TSavedField*, int>> fields = fieldsOf(list);
    const auto held = [&list](int column, const QVariant& value) {
        QVariant converted;
        return TClientTable::convertValue(value, list.columns().at(column).type, converted) ? converted : value;
    };
    QStringList selected{QStringLiteral("id")};
    for (const auto& [field, column] : fields)
        selected << QString::fromLatin1(field->stored);
    if (QString reason = execBoundInTransaction(query,
                                   QStringLiteral("select %1\nfrom SD_FormGrid_Design\nwhere designCode=?")
                                           .arg(selected.join(QStringLiteral(", ")))
                                       + dialect.lockRowsSuffix(),
                                   {FDesignCode});
        !reason.isEmpty())
        return failed(reason);
    // Each stored row by id, its values held as the list holds them.
    QHash<qlonglong, QVariantList> stored;
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < fields.size(); ++i)
            values << held(fields.at(i).second, query.isNull(i + 1) ? QVariant() : query.value(i + 1));
        stored.insert(query.value(0).toLongLong(), values);
    }
    if (query.lastError().isValid())
        return failed(statementFailed(query));

    QList<std::optional<QVariantList>> after;
    QSqlQuery write(FDb);
    for (int row = 0; row < list.rowCount(); ++row) {
        const QVariant id = list.value(row, QStringLiteral("id"));
        const auto now = id.isNull() ? stored.constEnd() : stored.constFind(id.toLongLong());
        const bool gone = now == stored.constEnd();
        after << (gone ? std::nullopt : std::optional<QVariantList>(*now));
        QStringList columns;
        QVariantList values;
        QVariantList result;
        bool anyMine = false;
        bool anyTheirs = gone;
        bool same = !gone;
        for (int i = 0; i < fields.size(); ++i) {
            const auto& [field, column] = fields.at(i);
            const QVariant value = savedValue(*field, list.value(row, column));
            // A cell the list could not read was never set by the user: it
            // stays as the store holds it, whatever that is now.
            const bool unread = list.isUnread(row, column);
            const bool mine = !unread && list.value(row, column) != state.loaded.at(row).at(column);
            const bool theirs = !unread && !gone && now->at(i) != state.stored.at(row).at(column);
            anyMine = anyMine || mine;
            anyTheirs = anyTheirs || theirs;
            if (!gone && (mine ? now->at(i) != held(column, value) : theirs))
                same = false;
            // This list's column as a whole: its changes, and what it was
            // loaded with where only the other user changed a value.
            if (mine || theirs || gone) {
                columns << QString::fromLatin1(field->stored);
                values << (mine || gone ? value : state.stored.at(row).at(column));
                result << held(column, values.constLast());
            } else {
                result << now->at(i);
            }
        }
        if (!anyMine || (anyTheirs && same)) {
            if (anyTheirs && !gone && !same)
                taken << row;
            continue;
        }
        if (anyTheirs) {
            conflicts << list.value(row, QStringLiteral("ColumnName")).toString().trimmed();
            if (choice != TMergeChoice::KeepMine) {
                if (!gone)
                    taken << row;
                continue;
            }
        }
        after.last() = result;
        const QString assignments = columns.join(QStringLiteral("=?, ")) + QStringLiteral("=?");
        if (!gone) {
            if (QString reason = execBoundInTransaction(write, QStringLiteral("update SD_FormGrid_Design\nset %1\nwhere id=?").arg(assignments),
                                           values + QVariantList{id});
                !reason.isEmpty())
                return failed(reason);
            if (write.numRowsAffected() == 0)
                return failed(RowGoneReason());
            continue;
        }
        // The row was removed since the list was loaded. A row that holds its
        // name now takes the values; otherwise it is added again as a used column.
        const QString columnName = list.value(row, QStringLiteral("ColumnName")).toString().trimmed();
        if (QString reason = execBoundInTransaction(write,
                                       QStringLiteral("update SD_FormGrid_Design\nset valid=1, %1\n"
                                                      "where designCode=?\nand ColumnName=?")
                                           .arg(assignments),
                                       values + QVariantList{FDesignCode, columnName});
            !reason.isEmpty())
            return failed(reason);
        if (write.numRowsAffected() > 0)
            continue;
        columns = QStringList{QStringLiteral("formId"), QStringLiteral("designCode"), QStringLiteral("ColumnName"),
                              QStringLiteral("oldCaption"), QStringLiteral("IsOrder"), QStringLiteral("valid")}
                  + columns;
        values = QVariantList{formId,
                              FDesignCode,
                              columnName,
                              list.value(row, QStringLiteral("caption")).toString().trimmed(),
                              1,
                              1}
                 + values;
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (QString reason = execBoundInTransaction(write,
                                       QStringLiteral("insert into SD_FormGrid_Design\n(%1)\nvalues (%2)")
                                           .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                       values);
            !reason.isEmpty())
            return failed(reason);
    }
    if (!conflicts.isEmpty() && choice == TMergeChoice::Ask)
        return TSaveResult::Conflicts;
    if (QString reason = transaction.commit(); !reason.isEmpty())
        return failed(reason);

    for (int row = 0; row < list.rowCount(); ++row) {
        if (!after.at(row))
            continue;
        for (int i = 0; i < fields.size(); ++i) {
            const int column = fields.at(i).second;
            state.stored[row][column] = after.at(row)->at(i);
            // A column kept as the other user saved it is shown as such.
            state.loaded[row][column] = taken.contains(row) ? after.at(row)->at(i) : list.value(row, column);
        }
    }
    return TSaveResult::Saved;
}

QList<int> TGridDesignStore::savedColumns(const TClientTable& list)
{
    QList<int> columns;
    for (const auto& [field, column] : fieldsOf(list))
        columns << column;
    return columns;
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
