/*
 * Writes the values from before a revision back to the store and records that as a new revision.
 * Inside one transaction, run reads the revision, walks its rows from last to first and hands each
 * to revertRow, which compares the stored row with what the revision left and then updates,
 * inserts or deletes it. Conflicts and inverse changes gather in two lists shared by these calls.
 * They are judged after the loop, so rows may already be written when an error is returned, and
 * the transaction has to undo them.
 */
#include "TDesignRevert.h"

#include "TDesignSet.h"

#include "store/TDesignHistory.h"
#include "store/TDesignValue.h"
#include "store/TStoreReason.h"
#include "store/TStoreTransaction.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace {

const QString Absent = QStringLiteral("absent");

// A query without a driver is reported as an unknown database kind, since asking a null driver for
// its type would crash.
QString reason(const QSqlQuery& query)
{
    return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
}

// Ignores case, as the name comes from recorded history. The pointer leads into the static list of
// TDesignTable::all() and stays valid; null means that the table holds no part of a design.
const TDesignTable* tableNamed(const QString& name)
{
    for (const TDesignTable& table : TDesignTable::all())
        if (table.table.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

// Replaces values with what the placeholders need, in their order: the design code, then the key.
// A table with one row per design ignores the key, so its rows are found by the code alone.
QString whereOf(const TDesignTable& table, const QString& designCode, const QString& key, QVariantList& values)
{
    values = {designCode};
    if (table.single())
        return QStringLiteral("designCode = ?");
    values << key;
    return QStringLiteral("designCode = ? and %1 = ?").arg(table.keyColumn);
}

// The row as it is now, or none.
QString readRow(const QSqlDatabase& db, const TDesignTable& table, const QString& designCode, const QString& key,
                std::optional<TDesignRow>& row)
{
    QVariantList values;
    const QStringList columns = TDesignSet::columns(db, table.table);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // whereOf fills values while the statement text is being built, so the binding below has to
    // come after this call.
    if (!query.prepare(QStringLiteral("select %1 from %2 where %3")
                           .arg(columns.join(QStringLiteral(", ")), table.table, whereOf(table, designCode, key, values))))
        return reason(query);
    for (const QVariant& value : std::as_const(values))
        query.addBindValue(value);
    if (!query.exec())
        return reason(query);
    // Cleared before the first fetch, so a row that is not found leaves none behind and is no
    // error.
    row.reset();
    if (!query.next())
        return {};
    TDesignRow found;
    for (qsizetype i = 0; i < columns.size(); ++i)
        found.insert(columns.at(i), query.value(int(i)));
    row = found;
    // A second match means that the key does not single out one row. An update or delete by that
    // key would hit both, so the revert stops here.
    if (query.next())
        return QStringLiteral("the store holds the %1 %2 of %3 twice: resolve that first").arg(table.rowNoun, key, designCode);
    return {};
}

QString exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return reason(query);
    // A null is bound as a null string, so that the driver gets a typed value and not an invalid
    // variant.
    for (const QVariant& value : values)
        query.addBindValue(value.isNull() ? QVariant(QMetaType::fromType<QString>()) : value);
    return query.exec() ? QString() : reason(query);
}

// Makes the row what target says: the columns given set, a missing row
// inserted; no target: the row deleted.
QString writeRow(const QSqlDatabase& db, const TDesignTable& table, const QString& designCode, const QString& key,
                 bool exists, const std::optional<TDesignRow>& target)
{
    QVariantList whereValues;
    const QString where = whereOf(table, designCode, key, whereValues);
    // Deleting a row that is not there counts as done and runs no statement.
    if (!target)
        return exists ? exec(db, QStringLiteral("delete from %1 where %2").arg(table.table, where), whereValues) : QString();
    QStringList columns;
    QVariantList values;
    for (auto it = target->cbegin(); it != target->cend(); ++it) {
        columns << it.key();
        values << it.value();
    }
    if (exists) {
        QStringList sets;
        for (const QString& column : std::as_const(columns))
            sets << column + QStringLiteral(" = ?");
        // Values are bound by position: first those of the set list, then those of the where
        // clause. With two columns and a keyed table that is value, value, design code, key.
        return exec(db, QStringLiteral("update %1 set %2 where %3").arg(table.table, sets.join(QStringLiteral(", ")), where),
                    values + whereValues);
    }
    // One mark more than there are columns, for the design code, which is not part of a TDesignRow
    // and is put in front here.
    QStringList marks(columns.size() + 1, QStringLiteral("?"));
    return exec(db, QStringLiteral("insert into %1 (designCode, %2) values (%3)")
                        .arg(table.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                QVariantList{designCode} + values);
}

// Takes one row of the revision back: checks that it is as the revision left
// it, then writes what it was before. Adds to conflicts, and to undo the
// change it makes for the new revision.
QString revertRow(const QSqlDatabase& db, const QString& designCode, const TRowChange& change, bool force,
                  QList<TRevertConflict>& conflicts, QList<TRowChange>& undo)
{
    const TDesignTable* table = tableNamed(change.table);
    if (!table)
        return QStringLiteral("the revision changed table %1, which holds no design").arg(change.table);
    std::optional<TDesignRow> now;
    if (QString problem = readRow(db, *table, designCode, change.rowKey, now); !problem.isEmpty())
        return problem;
    // An empty column name stands for the whole row. Recording a conflict does not stop the work
    // by itself; that is decided by clean and force below.
    const auto conflict = [&](const QString& column, const QString& expected, const QString& current) {
        conflicts << TRevertConflict{designCode, change.table, change.rowKey, column, expected, current};
    };
    // Left without a value, target means that the row is to be deleted. The Added case relies on
    // this and never sets it.
    std::optional<TDesignRow> target;
    bool clean = true;
    switch (change.kind) {
    case TRowChange::TKind::Removed: // back it comes, unless someone made it again
        if (now) {
            conflict({}, Absent, QStringLiteral("present"));
            clean = false;
        }
        // Built from every recorded column. If the row exists again and force is set, these values
        // are written over it by an update.
        target = TDesignRow();
        for (const TColumnChange& column : change.columns)
            target->insert(column.column, column.before);
        break;
    case TRowChange::TKind::Added: // away it goes, unless changed since
        if (!now) {
            conflict({}, QStringLiteral("present"), Absent);
            return {}; // already gone
        }
        // Only the recorded columns are compared, each against the value the revision gave it.
        for (const TColumnChange& column : change.columns)
            if (!TDesignValue::same(now->value(column.column), column.after)) {
                conflict(column.column, TDesignValue::toText(column.after), TDesignValue::toText(now->value(column.column)));
                clean = false;
            }
        break;
    case TRowChange::TKind::Changed:
        if (!now) {
            conflict({}, QStringLiteral("present"), Absent);
            return {}; // nothing left to change back
        }
        target = TDesignRow();
        // Say a width went from 80 to 100 in the revision. If it is 100 now, 80 becomes the target
        // with no conflict. If it is 120 now, a conflict with expected 100 and current 120 is
        // noted, and 80 is written only with force. Columns the revision did not touch stay out of
        // target and keep their present values.
        for (const TColumnChange& column : change.columns) {
            if (!TDesignValue::same(now->value(column.column), column.after)) {
                conflict(column.column, TDesignValue::toText(column.after), TDesignValue::toText(now->value(column.column)));
                clean = false;
            }
            target->insert(column.column, column.before);
        }
        break;
    }
    // Without force a conflicting row is left alone but gives no error here, so the caller's loop
    // goes on and the user gets the conflicts of all chosen rows in one go.
    if (!clean && !force)
        return {};

    // The inverse is taken from the row as it is now, not from the old revision, so that reverting
    // the new revision also restores values that force wrote over.
    TRowChange inverse{designCode, table->table, change.rowKey, TRowChange::TKind::Changed, {}};
    if (!target) {
        inverse.kind = TRowChange::TKind::Removed;
        for (auto it = now->cbegin(); it != now->cend(); ++it)
            inverse.columns << TColumnChange{it.key(), it.value(), {}};
    } else if (!now) {
        inverse.kind = TRowChange::TKind::Added;
        for (auto it = target->cbegin(); it != target->cend(); ++it)
            inverse.columns << TColumnChange{it.key(), {}, it.value()};
    } else {
        // Columns that already hold the target value are left out of the record. If a width is
        // already back at 80, nothing remains, and the row is neither written nor counted.
        for (auto it = target->cbegin(); it != target->cend(); ++it)
            if (!TDesignValue::same(now->value(it.key()), it.value()))
                inverse.columns << TColumnChange{it.key(), now->value(it.key()), it.value()};
        if (inverse.columns.isEmpty())
            return {};
    }
    undo << inverse;
    return writeRow(db, *table, designCode, change.rowKey, now.has_value(), target);
}

} // namespace

namespace TDesignRevert {

// A text returned from the lambda becomes result.error. Conflicts stay in the result either way:
// next to an error without force, and next to a successful write with force.
TRevertResult run(const QSqlDatabase& db, qint64 revision, const TRevertOptions& options)
{
    TRevertResult result;
    result.error = writeInTransaction(db, [&]() -> QString {
        const TDesignHistory::TRevisionRead read = TDesignHistory::read(db, revision);
        if (!read.error.isEmpty())
            return read.error;
        if (!read.found)
            return QStringLiteral("there is no revision %1").arg(revision);
        QList<TRowChange> undo;
        QStringList touched;
        // The rows are taken back newest first, so that a row the revision
        // both removed and added comes back as it was.
        for (qsizetype i = read.revision.rows.size() - 1; i >= 0; --i) {
            const TRowChange& change = read.revision.rows.at(i);
            if (!options.rowKeys.isEmpty()
                && std::none_of(options.rowKeys.cbegin(), options.rowKeys.cend(), [&](const QString& key) {
                       return key.compare(change.rowKey, Qt::CaseInsensitive) == 0;
                   }))
                continue;
            // Noted before the row is tried, so a key whose row is in conflict still counts as
            // changed by the revision in the check below.
            touched << change.rowKey;
            // A row that names no design of its own belongs to the design of the revision.
            const QString designCode = change.designCode.isEmpty() ? read.revision.designCode : change.designCode;
            if (QString problem = revertRow(db, designCode, change, options.force, result.conflicts, undo);
                !problem.isEmpty())
                return problem;
        }
        // One requested key that the revision did not change fails the whole call, even if the
        // other keys matched.
        for (const QString& key : options.rowKeys)
            if (!touched.contains(key, Qt::CaseInsensitive))
                return QStringLiteral("revision %1 did not change %2").arg(revision).arg(key);
        if (!result.conflicts.isEmpty() && !options.force)
            return QStringLiteral("%1 value(s) changed again after revision %2; nothing was written (--force writes "
                                  "over them)")
                .arg(result.conflicts.size())
                .arg(revision);
        TRevision written{0, read.revision.designCode, read.revision.designKind, options.user, {}, QStringLiteral("revert"),
                          options.rowKeys.isEmpty()
                              ? QStringLiteral("revert of revision %1").arg(revision)
                              : QStringLiteral("revert of revision %1 for %2").arg(revision).arg(options.rowKeys.join(QStringLiteral(", "))),
                          undo};
        // Appended in the same transaction as the rows, so that the change and its record stand or
        // fall together.
        const TDesignHistory::TAppended appended = TDesignHistory::append(db, written);
        result.revisionId = appended.id;
        result.rowsWritten = int(undo.size());
        return appended.error;
    });
    // The lambda may have set these before a later step failed, so they are cleared to keep the
    // promise that 0 means nothing was written.
    if (!result.error.isEmpty()) {
        result.revisionId = 0;
        result.rowsWritten = 0;
    }
    return result;
}

} // namespace TDesignRevert
