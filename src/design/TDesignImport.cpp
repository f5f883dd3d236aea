/*
 * Brings chosen designs of a parsed file into the store and records the write as one revision.
 * run() picks the designs, compare() turns each into a TDesignDiff of added, changed, removed and
 * kept rows, write() makes one SQL statement of a row's diff, and revisionOf() builds the history
 * entry from the same diffs. A dry run stops after the comparison, so its result lists what would
 * be written. The helpers that can fail return a text: empty is success, anything else is passed
 * up and ends the work.
 */
#include "TDesignImport.h"

#include "store/TDesignHistory.h"
#include "store/TDesignValue.h"
#include "store/TStoreReason.h"
#include "store/TStoreTransaction.h"

#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Returns an empty text on success, else the reason for the failure. Values are bound by position,
// so their order must be that of the question marks in sql.
QString exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (query.exec())
        return {};
    return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
}

// Binds a null that every driver takes for any column.
QVariant bindable(const QVariant& value)
{
    return value.isNull() ? QVariant(QMetaType::fromType<QString>()) : value;
}

// Describes a row that exists on one side only. The other side of each field is an invalid
// QVariant: before for an added row, after for a removed or kept one.
QList<TFieldChange> wholeRow(const TDesignRow& row, bool added)
{
    QList<TFieldChange> fields;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        fields << (added ? TFieldChange{it.key(), {}, it.value()} : TFieldChange{it.key(), it.value(), {}});
    return fields;
}

// What differs between the store's design (none when it has none) and the file's.
QString compare(const TStoredDesign* stored, const TStoredDesign& file, bool prune, TDesignDiff& diff)
{
    diff = {file.designCode, file.kind, {}};
    for (const TDesignTable& table : TDesignTable::all()) {
        if (table.kind != file.kind)
            continue;
        const QList<TDesignRow> theirs = stored ? stored->rowsOf(table.table) : QList<TDesignRow>();
        QHash<QString, qsizetype> byKey;
        for (qsizetype i = 0; i < theirs.size(); ++i) {
            const QString key = TDesignSet::keyOf(table, theirs.at(i));
            // With two stored rows under one key there is no telling which of them the file's row
            // describes, so the comparison gives up rather than pick one.
            if (byKey.contains(key))
                return QStringLiteral("the store holds the %1 %2 of %3 twice: resolve that first")
                    .arg(table.rowNoun, theirs.at(i).value(table.keyColumn).toString(), file.designCode);
            byKey.insert(key, i);
        }
        QSet<QString> inFile;
        for (const TDesignRow& row : file.rowsOf(table.table)) {
            const QString key = TDesignSet::keyOf(table, row);
            inFile << key;
            const QString shownKey = row.value(table.keyColumn).toString();
            // For a design the store does not have, byKey is empty and each of its rows comes out
            // as Added.
            if (!byKey.contains(key)) {
                diff.rows << TRowDiff{&table, shownKey, TRowDiff::TKind::Added, wholeRow(row, true)};
                continue;
            }
            const TDesignRow& current = theirs.at(byKey.value(key));
            QList<TFieldChange> fields;
            // Goes through the file's columns only, so a stored column that the file's row leaves
            // out is no change. With 10 and 80 stored and 10 and 90 in the file, fields holds just
            // the second column, 80 to 90, and the update sets nothing else.
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                if (!TDesignValue::same(current.value(it.key()), it.value()))
                    fields << TFieldChange{it.key(), current.value(it.key()), it.value()};
            // The key is taken from the stored row, whose spelling may differ from the file's,
            // because write() finds the row by it.
            if (!fields.isEmpty())
                diff.rows << TRowDiff{&table, current.value(table.keyColumn).toString(), TRowDiff::TKind::Changed, fields};
        }
        // Stored rows the file lacks enter the diff even without prune, as Kept, so that the
        // result can show them; write() and revisionOf() pass over those.
        for (const TDesignRow& row : theirs)
            if (!inFile.contains(TDesignSet::keyOf(table, row)))
                diff.rows << TRowDiff{&table, row.value(table.keyColumn).toString(),
                                      prune ? TRowDiff::TKind::Removed : TRowDiff::TKind::Kept, wholeRow(row, false)};
    }
    return {};
}

// Table and column names go into the SQL text, as a placeholder can stand only for a value. They
// come from TDesignTable and from the file's rows, whose columns parse() checks against the known
// list.
QString write(const QSqlDatabase& db, const TDesignDiff& diff, const TRowDiff& row)
{
    const TDesignTable& table = *row.table;
    QString where = QStringLiteral("designCode = ?");
    QVariantList whereValues{diff.designCode};
    if (!table.single()) {
        where += QStringLiteral(" and %1 = ?").arg(table.keyColumn);
        whereValues << row.key;
    }
    switch (row.kind) {
    case TRowDiff::TKind::Added: {
        // designCode comes from the diff, while the key column is already among row.fields, since
        // rowFromJson refuses a keyed row without it. A row of two fields thus gives three
        // columns, three marks and three values.
        QStringList columns{QStringLiteral("designCode")};
        QStringList marks{QStringLiteral("?")};
        QVariantList values{diff.designCode};
        for (const TFieldChange& field : row.fields) {
            columns << field.column;
            marks << QStringLiteral("?");
            values << bindable(field.after);
        }
        return exec(db, QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(table.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    values);
    }
    case TRowDiff::TKind::Changed: {
        QStringList sets;
        QVariantList values;
        for (const TFieldChange& field : row.fields) {
            sets << field.column + QStringLiteral(" = ?");
            values << bindable(field.after);
        }
        // The set values go before the where values, as their marks do in the statement.
        return exec(db, QStringLiteral("update %1 set %2 where %3").arg(table.table, sets.join(QStringLiteral(", ")), where),
                    values + whereValues);
    }
    case TRowDiff::TKind::Removed:
        return exec(db, QStringLiteral("delete from %1 where %2").arg(table.table, where), whereValues);
    case TRowDiff::TKind::Kept: break;
    }
    return {};
}

// Kept has no counterpart here and would fall to Changed; revisionOf() skips such rows before it
// calls this.
TRowChange::TKind historyKind(TRowDiff::TKind kind)
{
    switch (kind) {
    case TRowDiff::TKind::Added: return TRowChange::TKind::Added;
    case TRowDiff::TKind::Removed: return TRowChange::TKind::Removed;
    default: break;
    }
    return TRowChange::TKind::Changed;
}

TRevision revisionOf(const QList<TDesignDiff>& designs, const QString& user)
{
    TRevision revision;
    revision.user = user;
    revision.writeKind = QStringLiteral("import");
    QStringList summary;
    QList<const TDesignDiff*> written;
    for (const TDesignDiff& design : designs) {
        int added = 0, changed = 0, removed = 0;
        for (const TRowDiff& row : design.rows) {
            if (row.kind == TRowDiff::TKind::Kept)
                continue;
            // A true comparison adds 1, so each row that gets here raises exactly one of the three
            // counts.
            added += row.kind == TRowDiff::TKind::Added;
            changed += row.kind == TRowDiff::TKind::Changed;
            removed += row.kind == TRowDiff::TKind::Removed;
            QList<TColumnChange> columns;
            for (const TFieldChange& field : row.fields)
                columns << TColumnChange{field.column, field.before, field.after};
            revision.rows << TRowChange{design.designCode, row.table->table, row.key, historyKind(row.kind), columns};
        }
        // A design with nothing but kept rows stays out of the summary and of written. If two
        // designs are imported and only one has changes, the revision is therefore filed under
        // that one.
        if (added + changed + removed > 0) {
            summary << QStringLiteral("%1: %2 added, %3 changed, %4 removed")
                           .arg(design.designCode)
                           .arg(added)
                           .arg(changed)
                           .arg(removed);
            written << &design;
        }
    }
    // A revision of one design is that design's; of several, its rows name theirs.
    if (written.size() == 1) {
        revision.designCode = written.first()->designCode;
        revision.designKind = written.first()->kind;
    }
    revision.summary = QStringLiteral("import ") + summary.join(QStringLiteral("; "));
    return revision;
}

} // namespace

namespace TDesignImport {

TImportResult run(const QSqlDatabase& db, const QList<TStoredDesign>& file, const TImportOptions& options)
{
    TImportResult result;
    QList<TStoredDesign> chosen;
    QStringList codes;
    for (const TStoredDesign& design : file) {
        // An empty designCodes takes the whole file. A code is matched without regard to kind, so
        // it can choose several designs that share it.
        const bool wanted = options.designCodes.isEmpty()
                            || std::any_of(options.designCodes.cbegin(), options.designCodes.cend(), [&](const QString& code) {
                                   return code.compare(design.designCode, Qt::CaseInsensitive) == 0;
                               });
        if (wanted) {
            chosen << design;
            codes << design.designCode;
        }
    }
    // Checked before the store is read: a single code missing from the file refuses the whole
    // import, including the codes that were found.
    for (const QString& code : options.designCodes)
        if (!std::any_of(chosen.cbegin(), chosen.cend(), [&](const TStoredDesign& d) {
                return d.designCode.compare(code, Qt::CaseInsensitive) == 0;
            })) {
            result.error = QStringLiteral("the file has no design %1").arg(code);
            return result;
        }
    if (chosen.isEmpty())
        return result;

    // Fills result.designs, which is both what the caller gets and what the transaction writes
    // from. Clearing it first keeps a repeated call from doubling the list.
    const auto compareAll = [&]() -> QString {
        const TDesignSet::TRead stored = TDesignSet::read(db, codes);
        if (!stored.error.isEmpty())
            return stored.error;
        result.designs.clear();
        for (const TStoredDesign& design : std::as_const(chosen)) {
            // The kind is compared too, since designs of different kinds may share a code.
            const auto same = std::find_if(stored.designs.cbegin(), stored.designs.cend(), [&](const TStoredDesign& s) {
                return s.kind == design.kind && s.designCode.compare(design.designCode, Qt::CaseInsensitive) == 0;
            });
            TDesignDiff diff;
            if (QString problem = compare(same == stored.designs.cend() ? nullptr : &*same, design, options.prune, diff);
                !problem.isEmpty())
                return problem;
            result.designs << diff;
        }
        return {};
    };
    if (options.dryRun) {
        result.error = compareAll();
        return result;
    }
    result.error = writeInTransaction(db, [&]() -> QString {
        // Compared inside the transaction, so that what it writes is what it found.
        if (QString problem = compareAll(); !problem.isEmpty())
            return problem;
        for (const TDesignDiff& design : std::as_const(result.designs))
            for (const TRowDiff& row : design.rows)
                if (QString problem = write(db, design, row); !problem.isEmpty())
                    return QStringLiteral("%1 %2 %3: %4").arg(design.designCode, row.table->rowNoun, row.key, problem);
        // Appended inside the same transaction as the rows, and built from the very diffs that
        // were just written.
        const TDesignHistory::TAppended appended = TDesignHistory::append(db, revisionOf(result.designs, options.user));
        result.revisionId = appended.id;
        return appended.error;
    });
    // The lambda sets the id before it returns appended.error, so the id is put back to 0 here and
    // a failed run reports no revision.
    if (!result.error.isEmpty())
        result.revisionId = 0;
    return result;
}

} // namespace TDesignImport
