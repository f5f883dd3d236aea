/*
 * Reads and writes the column layout of one designed grid: a main row in SD_FormGrid_Main and a
 * row per column in SD_FormGrid_Design, both found by FDesignCode. Methods that return a QString
 * return the reason they failed, with empty text for success. The caller loads the column list and
 * the stamp of its last save, keeps the values as loaded in a TGridColumnsState, and hands both
 * back to save. There the rows are read again and merged with the user's edits, and the result is
 * written together with its history entry and a new stamp in one transaction. The state moves on
 * after the commit, so the next save compares with what this one left.
 */
#include "TGridDesignStore.h"

#include "TBatchUpdateModel.h"
#include "TBoundStatement.h"
#include "TClientTable.h"
#include "TClientTableHelpers.h"
#include "TDesignValue.h"
#include "TDialect.h"
#include "TGridMerge.h"
#include "TStoreReason.h"
#include "TStoreTables.h"
#include "TStoreTransaction.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace {

// The columns of SD_FormGrid_Design that a save writes, by the name the list
// gives them too.
const std::pair<const char*, TGridField::TKind> SavedFields[] = {
    {"fieldName", TGridField::Text},
    {"caption", TGridField::Text},
    {"footerType", TGridField::Text},
    {"Visible", TGridField::Truth},
    {"readonly", TGridField::Truth},
    {"ColumnHide", TGridField::Truth},
    {"ColumnLock", TGridField::Truth},
    {"ColumnFilter", TGridField::Truth},
    {"ColumnQuery", TGridField::Truth},
    {"fixColumn", TGridField::Truth},
    {"mustIn", TGridField::Truth},
    {"width", TGridField::Number},
    {"ColumnOrder", TGridField::Number},
    // Older stores lack the query control columns, and so does a list loaded from them.
    {"queryControlType", TGridField::Text},
    {"queryControlOrder", TGridField::Number},
    {"sqlStr", TGridField::Text},
};

// The saved fields the list has, and the list column of each.
struct TListedFields
{
    // The two lists run in step: the field at position i sits in the list column columns[i]. The
    // same position also finds the field's value in the rows read by save, in the items of the
    // merge and in TGridColumnWrite::values.
    QList<TGridField> fields;
    QList<int> columns;
};

// Takes the fields in the order of SavedFields, whatever order the list has them in. A missing
// column moves the later ones up: without queryControlType and queryControlOrder, sqlStr stands at
// position 13 instead of 15. Positions therefore hold for this one list and must not be kept for
// another.
TListedFields fieldsOf(const TClientTable& list)
{
    TListedFields listed;
    for (const auto& [name, kind] : SavedFields) {
        // A negative index means the list lacks the column. Leaving it out here also keeps it out
        // of the select and the updates of save, which would fail on a store without that column.
        if (const int column = list.columnIndex(QLatin1String(name)); column >= 0) {
            // The type is that of the list column, so that save can convert the values it reads to
            // the form the list holds them in before they are compared.
            listed.fields << TGridField{QString::fromLatin1(name), kind, list.columns().at(column).type};
            listed.columns << column;
        }
    }
    return listed;
}

// Each row of the list as the merge compares it.
QList<TGridColumnItem> itemsOf(const TClientTable& list, const TGridColumnsState& state, const QList<int>& columns)
{
    // Expects a row in state.stored and in state.loaded for each row of the list, which save
    // checks before it calls this. Both are indexed by list column, while the item's lists are
    // filled in field order, as the merge gets its fields.
    QList<TGridColumnItem> items;
    items.reserve(list.rowCount());
    for (int row = 0; row < list.rowCount(); ++row) {
        TGridColumnItem item;
        item.id = list.value(row, QStringLiteral("id"));
        for (const int column : columns) {
            // Four views of one value: as the store held it when last loaded or saved, as the list
            // showed it then, as the list holds it now, and whether the list marks it as unread.
            item.base << state.stored.at(row).at(column);
            item.shown << state.loaded.at(row).at(column);
            item.mine << list.value(row, column);
            item.unread << list.isUnread(row, column);
        }
        items << item;
    }
    return items;
}

// Run at load, again at the start of a save, and once more after the new stamp is written. The
// statement has to end with its condition, because save appends the dialect's lock suffix to it.
const QString SelectSavedBy = QStringLiteral("select editman, editTime from SD_FormGrid_Main where designCode=?");

// The row of SelectSavedBy that query has run, or nobody.
TGridSavedBy savedByOf(QSqlQuery& query)
{
    // Without a row the stamp stays as constructed. A null column becomes an invalid QVariant
    // instead of the typed null a driver may return, so that two empty stamps compare as equal.
    TGridSavedBy savedBy;
    if (query.next())
        savedBy = {query.isNull(0) ? QVariant() : query.value(0), query.isNull(1) ? QVariant() : query.value(1)};
    // Ends the result so that the caller can run its next statement on the same query, as
    // loadColumns and save do.
    query.finish();
    return savedBy;
}

// For errors met while rows are fetched, after the statement itself has run. The kind of database
// goes along with the error, or UnknownDbms when the query has no driver.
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

// Loads the fields with addFlag=1 and valid=0, those enableField can bring into use. A row with
// null in either column matches neither test and is left out. When the statement fails, the list
// keeps what it held.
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

// Has three outcomes: a reason when the read failed, no reason and an empty row when the grid has
// no main row yet, or no reason and a filled row. The row is reset first, so a failure leaves no
// values of an earlier call behind.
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
    // The texts are trimmed, and a null column comes out as empty text, so a caller can't tell
    // null from blank here.
    if (query.next())
        row = TGridMainRow{query.value(QStringLiteral("newProcedureName")).toString().trimmed(),
                           query.value(QStringLiteral("ProcedureParam")).toString().trimmed(),
                           query.value(QStringLiteral("GridType")).toString().trimmed()};
    return {};
}

// Reads the stamp before the columns. If another save lands between the two reads, the stamp is
// older than the rows and a later save still sees that it moved. In the other order a new stamp
// could go with old rows, and a conflict met later would not name the user who caused it.
QString TGridDesignStore::loadColumns(TClientTable& list, TGridSavedBy& savedBy) const
{
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (QString error = execBound(query, SelectSavedBy, {FDesignCode}); !error.isEmpty())
        return error;
    savedBy = savedByOf(query);
    if (QString error = execBound(query,
                            QStringLiteral("select A.* \n"
                                           "from SD_FormGrid_Design A\n"
                                           "where A.designCode=?\n"
                                           "and A.valid=1\n"
                                           "order by A.ColumnOrder"),
                            {FDesignCode});
        !error.isEmpty())
        return error;
    // The list gets its fields from the columns of the running result, and so has to be defined
    // before the rows are copied into it. A store with fewer columns gives a list with fewer
    // columns, which fieldsOf then allows for.
    if (QString error = DefineClientFields(query, list); !error.isEmpty())
        return error;
    return CopyQueryRows(query, list);
}

// Counts rows whatever their valid is, so a used and an unused row with the same name are reported
// as a duplicate. Where the database compares names without regard to case, Qty and QTY form one
// group, and min gives one spelling for it.
QString TGridDesignStore::duplicateColumnNames(QStringList& names) const
{
    names.clear();
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (QString error = execBound(query,
                                  QStringLiteral("select min(ColumnName)\n"
                                                 "from SD_FormGrid_Design\n"
                                                 "where designCode=?\n"
                                                 "and ColumnName is not null\n"
                                                 "group by ColumnName\n"
                                                 "having count(*) > 1\n"
                                                 "order by 1"),
                                  {FDesignCode});
        !error.isEmpty())
        return error;
    while (query.next())
        names << query.value(0).toString().trimmed();
    // next() returns false at the end of the rows and on a failed fetch alike. Without this check
    // a list cut short would pass for a complete one.
    if (query.lastError().isValid())
        return statementFailed(query);
    return {};
}

// Collects what setting valid will change, and must run before the update and in the same
// transaction, while the old value is still there to read. The select carries the dialect's lock
// suffix so that the value read is the one the update replaces. The condition is SQL text with ?
// marks, bound from values in order. Changes are appended, which lets disableColumns gather those
// of several ids.
QString TGridDesignStore::validChanges(const QString& condition, const QVariantList& values, int valid,
                                      QList<TRowChange>& changes) const
{
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (QString error = execBoundInTransaction(query,
                                               QStringLiteral("select ColumnName, valid from SD_FormGrid_Design\nwhere ")
                                                   + condition + TDialect::forDatabase(FDb).lockRowsSuffix(),
                                               values);
        !error.isEmpty())
        return error;
    while (query.next()) {
        const QVariant before = query.isNull(1) ? QVariant() : query.value(1);
        // A row that already has the wanted value adds nothing to the history: with valid=1 asked
        // for, a stored 0 is recorded as 0 to 1 and a stored 1 is passed over.
        if (!TDesignValue::same(before, valid))
            changes << TRowChange{{}, TStoreTables::GridColumns, query.value(0).toString(), TRowChange::TKind::Changed,
                                  {{QStringLiteral("valid"), before, valid}}};
    }
    if (query.lastError().isValid())
        return statementFailed(query);
    return {};
}

// Puts a field of this grid into use by its fieldName. The old values, the update and the history
// entry share one transaction, so the recorded change and the stored one belong together.
QString TGridDesignStore::enableField(const QString& fieldName, const TRevisionNote& note) const
{
    return writeInTransaction(FDb, [&]() -> QString {
        QList<TRowChange> changes;
        if (QString error = validChanges(QStringLiteral("designCode=?\nand fieldName=?"), {FDesignCode, fieldName}, 1,
                                         changes);
            !error.isEmpty())
            return error;
        QSqlQuery query(FDb);
        if (QString error = execBoundInTransaction(query,
                                                   QStringLiteral("Update SD_FormGrid_Design\n"
                                                                  "set valid=1\n"
                                                                  "where designCode=?\n"
                                                                  "and fieldName=?"),
                                                   {FDesignCode, fieldName});
            !error.isEmpty())
            return error;
        // Another user may have removed the field since the list was read.
        if (query.numRowsAffected() == 0)
            return RowGoneReason();
        return TDesignHistory::append(FDb, FDesignCode, TDesignHistory::GridKind, note, changes).error;
    });
}

// Takes the columns out of use but keeps their rows, so that they can be enabled again. The rows
// are found by id alone. The changes of the whole call go into one history entry, appended after
// the last id.
QString TGridDesignStore::disableColumns(const QVariantList& ids, const TRevisionNote& note) const
{
    return writeInTransaction(FDb, [&]() -> QString {
        QList<TRowChange> changes;
        QSqlQuery query(FDb);
        for (const QVariant& id : ids) {
            // Read inside the loop, so it sees what earlier passes wrote. With ids 7 and 7, the
            // first pass records 1 to 0; the second finds 0 and records nothing.
            if (QString error = validChanges(QStringLiteral("id=?"), {id}, 0, changes); !error.isEmpty())
                return error;
            if (QString error = execBoundInTransaction(
                    query, QStringLiteral("update SD_FormGrid_Design set valid=0\nwhere id=?"), {id});
                !error.isEmpty())
                return error;
            // Returning here skips the remaining ids and the history entry, so no entry is
            // appended for a part of the columns asked for.
            if (query.numRowsAffected() == 0)
                return RowGoneReason();
        }
        return TDesignHistory::append(FDb, FDesignCode, TDesignHistory::GridKind, note, changes).error;
    });
}

// Removes the grid's column rows, used and unused, and leaves the main row in place. A grid
// without column rows is no error here, unlike a missing row in enableField and disableColumns.
QString TGridDesignStore::deleteColumns(const TRevisionNote& note) const
{
    return writeInTransaction(FDb, [&]() -> QString {
        QSqlQuery query(FDb);
        query.setForwardOnly(true);
        // The rows are read in full first, since the history needs their values and the delete
        // leaves nothing to read them from.
        if (QString error = execBoundInTransaction(query,
                                                   QStringLiteral("select * from SD_FormGrid_Design\nwhere designCode=?")
                                                       + TDialect::forDatabase(FDb).lockRowsSuffix(),
                                                   {FDesignCode});
            !error.isEmpty())
            return error;
        QList<TRowChange> changes;
        while (query.next()) {
            const QSqlRecord record = query.record();
            TRowChange removed{{}, TStoreTables::GridColumns, query.value(QStringLiteral("ColumnName")).toString(),
                               TRowChange::TKind::Removed, {}};
            // Works from whatever columns the result has, so the history also holds those that
            // SavedFields doesn't name. The id and designCode are left out, compared without case
            // because databases differ in how they return column names.
            for (int i = 0; i < record.count(); ++i)
                if (record.fieldName(i).compare(u"id", Qt::CaseInsensitive) != 0
                    && record.fieldName(i).compare(u"designCode", Qt::CaseInsensitive) != 0)
                    removed.columns << TColumnChange{record.fieldName(i), query.isNull(i) ? QVariant() : query.value(i), {}};
            changes << removed;
        }
        if (query.lastError().isValid())
            return statementFailed(query);
        // The same query runs the delete next, so the result of the select is ended first.
        query.finish();
        if (QString error = execBoundInTransaction(query,
                                                   QStringLiteral("delete from SD_FormGrid_Design\n"
                                                                  "where designCode=?"),
                                                   {FDesignCode});
            !error.isEmpty())
            return error;
        return TDesignHistory::append(FDb, FDesignCode, TDesignHistory::GridKind, note, changes).error;
    });
}

// Merges the list with the rows as they are stored now and writes what is left to write. Under
// Ask, a conflict ends the call before a column is written, with the names of the columns in
// question; the caller can call again with another choice. The state and the pending edits of
// unused are updated after the commit, so a failed save can be repeated with the same arguments.
TGridSaveResult TGridDesignStore::save(const TClientTable& list, TGridColumnsState& state, TBatchUpdateModel& unused,
                                      const TGridSaveInput& input, TMergeChoice choice,
                                      const TRevisionNote& note) const
{
    TGridSaveResult result;
    // Sets outcome and reason in the shared result, so conflict names gathered before the failure
    // are returned with it.
    const auto failed = [&result](const QString& reason) {
        result.outcome = TGridSaveResult::TOutcome::Failed;
        result.reason = reason;
        return result;
    };
    // List and state are paired by row number alone. With 10 rows in the list and 9 in the state,
    // row 9 would have nothing to compare with, and after a removal the later rows would be
    // compared with their neighbours.
    if (state.loaded.size() != list.rowCount() || state.stored.size() != list.rowCount())
        return failed(QStringLiteral("the column list changed since it was loaded"));
    TStoreTransaction transaction(FDb);
    if (!transaction.error().isEmpty())
        return failed(transaction.error());
    const TDialect dialect = TDialect::forDatabase(FDb);
    QSqlQuery query(FDb);
    query.setForwardOnly(true);

    // Two first saves of a grid may run at once: the second finds the row of the first.
    const QStringList mainColumns{QStringLiteral("designCode"), QStringLiteral("gridName"),
                                  QStringLiteral("ProcedureParam"), QStringLiteral("newProcedureName")};
    // The insert is keyed by designCode, the first of mainColumns, and leaves an existing main row
    // as it is. It comes before the stamp is read so that there is a row to lock and, at the end,
    // one to stamp.
    const QString mark = QStringLiteral("?");
    if (QString reason = execBoundInTransaction(query, dialect.insertIfMissingSql(QStringLiteral("SD_FormGrid_Main"), mainColumns,
                                                                     {mark, mark, mark, mark}, mainColumns.first()),
                                   {FDesignCode, input.gridName, input.newMainRow.ProcedureParam,
                                    input.newMainRow.newProcedureName});
        !reason.isEmpty())
        return failed(reason);
    QList<TRowChange> changes;
    // One affected row means that this save created the main row, which is then recorded as added,
    // with nothing as the old values. For an existing row the count is 0.
    if (query.numRowsAffected() == 1)
        changes << TRowChange{{}, QStringLiteral("SD_FormGrid_Main"), {}, TRowChange::TKind::Added,
                              {{QStringLiteral("gridName"), {}, input.gridName},
                               {QStringLiteral("ProcedureParam"), {}, input.newMainRow.ProcedureParam},
                               {QStringLiteral("newProcedureName"), {}, input.newMainRow.newProcedureName}}};
    // Reads the stamp with the dialect's lock suffix, ahead of the column rows, so that saves of
    // the same grid meet at this one row first.
    if (QString reason = execBoundInTransaction(query, SelectSavedBy + dialect.lockRowsSuffix(), {FDesignCode});
        !reason.isEmpty())
        return failed(reason);
    const TGridSavedBy savedBy = savedByOf(query);

    const TListedFields listed = fieldsOf(list);
    QStringList selected{QStringLiteral("id")};
    for (const TGridField& field : listed.fields)
        selected << field.name;
    // Both come after the listed fields, whose number varies with the list. They serve the
    // history: the name labels a change, and valid gives the old value when a row is put back into
    // use.
    selected << QStringLiteral("ColumnName") << QStringLiteral("valid");
    // Has no test of valid, so a column that another user disabled is still found by its id, and
    // edits of unused fields find their old values here too.
    if (QString reason = execBoundInTransaction(query,
                                   QStringLiteral("select %1\nfrom SD_FormGrid_Design\nwhere designCode=?")
                                           .arg(selected.join(QStringLiteral(", ")))
                                       + dialect.lockRowsSuffix(),
                                   {FDesignCode});
        !reason.isEmpty())
        return failed(reason);
    // Each stored row by id, its values held as the list holds them, and as stored.
    QHash<qlonglong, QVariantList> stored;
    // Keeps the values exactly as stored, for the history. The converted ones in the hash above
    // serve the merge, where a mere difference in type between store and list must not look like
    // an edit.
    TReadRows read;
    // Position 0 is the id and the fields start at 1. With 16 fields they take 1 to 16, so
    // ColumnName is at 17 and valid at 18.
    const int afterFields = int(listed.fields.size()) + 1;
    while (query.next()) {
        QVariantList values;
        QVariantList raw;
        for (int i = 0; i < listed.fields.size(); ++i) {
            const QVariant value = query.isNull(i + 1) ? QVariant() : query.value(i + 1);
            QVariant converted;
            // A value that the list's type can't take stays as stored, and so still takes part in
            // the comparison.
            values << (TClientTable::convertValue(value, listed.fields.at(i).type, converted) ? converted : value);
            raw << value;
        }
        const qlonglong id = query.value(0).toLongLong();
        stored.insert(id, values);
        read.values.insert(id, raw);
        read.names.insert(id, query.value(afterFields).toString());
        read.valid.insert(id, query.isNull(afterFields + 1) ? QVariant() : query.value(afterFields + 1));
    }
    // A fetch that broke off must end the save: the rows not reached would look to the merge as if
    // another user had removed them.
    if (query.lastError().isValid())
        return failed(statementFailed(query));

    // Fields, items and stored rows all use the same field order. The row numbers in the result
    // (conflicts, taken, after and the item of a write) are rows of the list.
    const TGridMerge merge = mergeColumns(listed.fields, itemsOf(list, state, listed.columns), stored, choice);
    for (const qsizetype row : merge.conflicts)
        result.conflicts << list.value(int(row), QStringLiteral("ColumnName")).toString().trimmed();
    // Conflicts stop the save under Ask alone. With another choice the merge has settled them, and
    // their names remain in the result for the caller.
    if (merge.hasConflicts() && choice == TMergeChoice::Ask) {
        // Whoever saved the grid since it was loaded made the changes met.
        if (savedBy != state.savedBy && !savedBy.editman.toString().trimmed().isEmpty()) {
            // Filled in when the stamp differs from the one last seen and holds a name. Otherwise
            // the conflict is reported without a user, as when the rows were changed by a way that
            // leaves no stamp.
            result.savedBy = savedBy.editman.toString().trimmed();
            result.savedAt = savedBy.editTime;
        }
        result.outcome = TGridSaveResult::TOutcome::Conflicts;
        return result;
    }
    QSqlQuery write(FDb);
    for (const TGridColumnWrite& column : merge.writes)
        if (QString reason =
                writeColumn(write, list, int(column.item), listed.fields, column, input.formId, read, changes);
            !reason.isEmpty())
            return failed(reason);
    // The edits of unused fields belong to the same transaction as the columns. They stay pending
    // in the model until acceptCachedChanges below, and the loop that follows still needs them for
    // the history.
    if (QString reason = unused.writeCachedChanges(FDb, TStoreTables::GridColumns, QStringLiteral("id")); !reason.isEmpty())
        return failed(reason);
    for (const TBatchUpdateModel::TCachedEdit& edit : unused.cachedEdits(QStringLiteral("id"))) {
        const qlonglong id = edit.key.toLongLong();
        const auto field = std::find_if(listed.fields.cbegin(), listed.fields.cend(), [&](const TGridField& f) {
            return f.name.compare(edit.column, Qt::CaseInsensitive) == 0;
        });
        // As the save read it where it reads that column, otherwise as loaded.
        const QVariant before = field == listed.fields.cend() ? edit.loaded
                                                               : read.values.value(id).value(field - listed.fields.cbegin());
        // An edit that ends at the value the store already had is left out. For an edit of
        // caption, field position 1, the old value is the second of the raw values read for that
        // id.
        if (!TDesignValue::same(before, edit.value))
            changes << TRowChange{{}, TStoreTables::GridColumns, read.names.value(id), TRowChange::TKind::Changed,
                                  {{edit.column, before, edit.value}}};
    }
    // Appended before the commit, so that a failing history entry fails the save with it.
    if (QString reason = TDesignHistory::append(FDb, FDesignCode, TDesignHistory::GridKind, note, changes).error;
        !reason.isEmpty())
        return failed(reason);
    if (QString reason = execBoundInTransaction(write,
                                   QStringLiteral("update SD_FormGrid_Main set editman=?, editTime=%1\n"
                                                  "where designCode=?")
                                       .arg(dialect.currentTimeExpression()),
                                   {input.userName, FDesignCode});
        !reason.isEmpty())
        return failed(reason);
    if (write.numRowsAffected() == 0)
        return failed(RowGoneReason());
    // The stamp as written, with the time as the server wrote it.
    if (QString reason = execBoundInTransaction(query, SelectSavedBy, {FDesignCode}); !reason.isEmpty())
        return failed(reason);
    // Read back before the commit, while the stamp is still this save's own. Kept in the state, it
    // stops the next save from taking this one for another user's.
    const TGridSavedBy written = savedByOf(query);
    if (QString reason = transaction.commit(); !reason.isEmpty())
        return failed(reason);
    // From here on the store has the changes, so the model may drop its pending edits. Done before
    // the commit, a failing commit would lose them.
    unused.acceptCachedChanges();
    state.savedBy = written;

    for (const qsizetype row : merge.taken)
        result.taken << int(row);
    // A row without a value in merge.after keeps its state as it was. For the others, after is in
    // field order while the state is indexed by list column, hence the step through
    // listed.columns.
    for (int row = 0; row < list.rowCount(); ++row) {
        if (!merge.after.at(row))
            continue;
        for (int i = 0; i < listed.columns.size(); ++i) {
            const int column = listed.columns.at(i);
            // If the list has width 100 and the row was taken from a user who saved 120, stored
            // and loaded both become 120. The list itself is not changed here; result.taken tells
            // the caller which rows to show anew.
            state.stored[row][column] = merge.after.at(row)->at(i);
            // A column kept as the other user saved it is shown as such.
            state.loaded[row][column] = result.taken.contains(row) ? merge.after.at(row)->at(i) : list.value(row, column);
        }
    }
    result.outcome = TGridSaveResult::TOutcome::Saved;
    return result;
}

// Writes one column of the merge in one of three ways: by id; without an id, by name into a row
// that now has that name; or as a new row. What it changes is added to changes with the old values
// from read, which has to date from the same transaction. column.values must hold at least one
// pair, since the assignments are built from it.
QString TGridDesignStore::writeColumn(QSqlQuery& write, const TClientTable& list, int row,
                                      const QList<TGridField>& fields, const TGridColumnWrite& column, int formId,
                                      const TReadRows& read, QList<TRowChange>& changes) const
{
    QStringList names;
    QVariantList values;
    for (const auto& [field, value] : column.values) {
        names << fields.at(field).name;
        values << value;
    }
    const QString columnName = list.value(row, QStringLiteral("ColumnName")).toString().trimmed();
    // What the write changes in the row read with that id.
    const auto changedRow = [&](qlonglong id, bool madeValid) {
        TRowChange change{{}, TStoreTables::GridColumns, read.names.value(id), TRowChange::TKind::Changed, {}};
        // A change of valid is recorded where the write sets it and the row read didn't have 1
        // already. The update by id doesn't touch valid and passes false.
        if (madeValid && !TDesignValue::same(read.valid.value(id), 1))
            change.columns << TColumnChange{QStringLiteral("valid"), read.valid.value(id), 1};
        for (const auto& [field, value] : column.values) {
            const QVariant before = read.values.value(id).value(field);
            if (!TDesignValue::same(before, value))
                change.columns << TColumnChange{fields.at(field).name, before, value};
        }
        // A row that already held the values written leaves no trace in the history.
        if (!change.columns.isEmpty())
            changes << change;
    };
    // The names caption and width give "caption=?, width=?". The values are bound in the same
    // order, with those of the condition after them.
    const QString assignments = names.join(QStringLiteral("=?, ")) + QStringLiteral("=?");
    // A null id in the write marks a row that can't be updated by id and is looked for by name
    // instead.
    if (!column.id.isNull()) {
        if (QString reason = execBoundInTransaction(write, QStringLiteral("update SD_FormGrid_Design\nset %1\nwhere id=?").arg(assignments),
                                       values + QVariantList{column.id});
            !reason.isEmpty())
            return reason;
        if (write.numRowsAffected() == 0)
            return RowGoneReason();
        changedRow(column.id.toLongLong(), false);
        return {};
    }
    // The row was removed since the list was loaded. A row that holds its
    // name now takes the values; otherwise it is added again as a used column.
    if (QString reason = execBoundInTransaction(write,
                                   QStringLiteral("update SD_FormGrid_Design\nset valid=1, %1\n"
                                                  "where designCode=?\nand ColumnName=?")
                                       .arg(assignments),
                                   values + QVariantList{FDesignCode, columnName});
        !reason.isEmpty())
        return reason;
    if (write.numRowsAffected() > 0) {
        // The update reports how many rows it wrote but not which ones. They are looked up among
        // the rows read, by trimmed name and without case, and since several may share the name,
        // each match gets its own change.
        for (auto it = read.names.cbegin(); it != read.names.cend(); ++it)
            if (it.value().trimmed().compare(columnName, Qt::CaseInsensitive) == 0)
                changedRow(it.key(), true);
        return {};
    }
    // The fixed columns go in front of the fields, and the values below must be put in front in
    // the same order, because the two lists are paired by position. Two fields give 8 names, 8
    // values and 8 marks.
    names = QStringList{QStringLiteral("formId"), QStringLiteral("designCode"), QStringLiteral("ColumnName"),
                        QStringLiteral("oldCaption"), QStringLiteral("IsOrder"), QStringLiteral("valid")}
            + names;
    // The caption in the list becomes oldCaption of the new row, whether or not caption is among
    // the fields written.
    values = QVariantList{formId,
                          FDesignCode,
                          columnName,
                          list.value(row, QStringLiteral("caption")).toString().trimmed(),
                          1,
                          1}
             + values;
    QStringList marks;
    TRowChange added{{}, TStoreTables::GridColumns, columnName, TRowChange::TKind::Added, {}};
    // Builds the marks and the history entry in one pass. designCode is left out of the entry,
    // which is appended under that code anyway.
    for (qsizetype i = 0; i < names.size(); ++i) {
        marks << QStringLiteral("?");
        if (names.at(i) != u"designCode")
            added.columns << TColumnChange{names.at(i), {}, values.at(i)};
    }
    changes << added;
    return execBoundInTransaction(write,
                                  QStringLiteral("insert into SD_FormGrid_Design\n(%1)\nvalues (%2)")
                                      .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                  values);
}

// Gives the list columns that a save compares and writes, in the order of SavedFields and without
// those the list lacks.
QList<int> TGridDesignStore::savedColumns(const TClientTable& list)
{
    return fieldsOf(list).columns;
}

// An empty description without a reason means that nothing was found or that the text is blank. Of
// several rows, the first one counts.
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
