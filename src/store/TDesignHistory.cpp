/*
 * Records design writes as one SD_Design_Revision row plus one SD_Design_Change row per changed
 * column, and reads them back. append must run inside the caller's open transaction: it inserts
 * the head, uses the id the database returns for the change rows, and announces the designs last.
 * read joins the column rows into TRowChange values again, which relies on the order in which
 * append wrote them. prune opens a transaction of its own. Failures travel as texts, an empty one
 * meaning success.
 */
#include "TDesignHistory.h"

#include "TDesignValue.h"
#include "TDialect.h"
#include "TSchemaDefinition.h"
#include "TStoreReason.h"
#include "TStoreTransaction.h"

#include <QHash>
#include <QJsonValue>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString reason(const QSqlQuery& query)
{
    // A query without a driver is reported as an unknown database instead of reading through a
    // null pointer.
    return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
}

// Values are bound by position, so their order must be that of the placeholders in sql. An empty
// text means success.
QString exec(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql))
        return reason(query);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() ? QString() : reason(query);
}

// The insert of a revision that hands back its new id.
QString insertRevisionSql(const TDialect& dialect)
{
    const QString columns = QStringLiteral("designCode, designKind, userName, revisionTime, writeKind, summary");
    // The time is an expression the database evaluates, not a bound value, so the six columns take
    // only five parameters.
    const QString values = QStringLiteral("?, ?, ?, %1, ?, ?").arg(dialect.currentTimeExpression());
    // SQL Server hands back the id through "output", placed before the values; the other databases
    // get "returning" at the end. Either way the insert yields a row that append fetches with
    // next().
    if (dialect.kind() == TDialect::TKind::SqlServer)
        return QStringLiteral("insert into SD_Design_Revision (%1) output inserted.id values (%2)").arg(columns, values);
    return QStringLiteral("insert into SD_Design_Revision (%1) values (%2) returning id").arg(columns, values);
}

QVariant text(const QString& value)
{
    // A null text is bound as a null that still has the type of a text, while an empty text stays
    // empty.
    return value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

// The schema's spelling of a table's column: a driver may hand back the names
// of "select *" folded (PostgreSQL), and a revert finds columns by this spelling.
QString schemaSpelling(const TSchemaTable* table, const QString& column)
{
    if (table)
        for (const TSchemaColumn& each : table->columns)
            if (each.name.compare(column, Qt::CaseInsensitive) == 0)
                return each.name;
    return column;
}

// Announces the revision's designs to the listeners of ChangeChannel; they
// hear of it when the transaction commits. Each code is a bound value.
QString announce(const QSqlDatabase& db, const TRevision& revision)
{
    if (TDialect::forDatabase(db).kind() != TDialect::TKind::PostgreSql)
        return {};
    QSqlQuery notify(db);
    if (!notify.prepare(QStringLiteral("select pg_notify(?, ?)")))
        return reason(notify);
    // changedDesigns names each design once, so a revision of fifty rows in one window sends one
    // notification.
    for (const QString& design : TDesignHistory::changedDesigns(revision)) {
        notify.bindValue(0, TDesignHistory::ChangeChannel);
        notify.bindValue(1, design);
        if (!notify.exec())
            return reason(notify);
    }
    return {};
}

// Yields a null QVariant in three cases: the column is null, its text cannot be read as a stored
// value, or it holds a JSON null. Other texts go through TDesignValue::fromJson.
QVariant storedValue(const QVariant& text)
{
    QJsonValue json;
    if (text.isNull() || !TDesignValue::fromText(text.toString(), json))
        return {};
    const QVariant value = TDesignValue::fromJson(json);
    return json.isNull() ? QVariant() : value;
}

} // namespace

namespace TDesignHistory {

QString kindName(TRowChange::TKind kind)
{
    // These names are stored in changeKind and matched by kindFromName, so renaming one would make
    // read fail on revisions already written.
    switch (kind) {
    case TRowChange::TKind::Added: return QStringLiteral("added");
    case TRowChange::TKind::Removed: return QStringLiteral("removed");
    case TRowChange::TKind::Changed: break;
    }
    return QStringLiteral("changed");
}

bool kindFromName(const QString& name, TRowChange::TKind& kind)
{
    // Asks kindName for each kind, so the two directions cannot drift apart. The match is exact in
    // case, and kind is left untouched when no name fits.
    for (TRowChange::TKind each : {TRowChange::TKind::Added, TRowChange::TKind::Removed, TRowChange::TKind::Changed})
        if (kindName(each) == name) {
            kind = each;
            return true;
        }
    return false;
}

TAppended append(const QSqlDatabase& db, const TRevision& revision)
{
    if (revision.rows.isEmpty())
        return {};
    // Checked for the whole revision before the first insert, so a row without a design is refused
    // while nothing has been written.
    for (const TRowChange& row : revision.rows)
        if (row.designCode.isEmpty() && revision.designCode.isEmpty())
            return {0, QStringLiteral("a changed row of table %1 names no design").arg(row.table)};
    QSqlQuery insert(db);
    if (QString problem = exec(insert, insertRevisionSql(TDialect::forDatabase(db)),
                               {text(revision.designCode), text(revision.designKind), text(revision.user),
                                revision.writeKind,
                                text(revision.summary)});
        !problem.isEmpty())
        return {0, problem};
    if (!insert.next())
        return {0, QStringLiteral("the new revision's id was not returned")};
    const qint64 id = insert.value(0).toLongLong();
    // The id is copied out first, then the result is released before further statements run on the
    // connection.
    insert.finish();

    const TSchemaDefinition& schema = TSchemaDefinition::current(TDialect::forDatabase(db).kind());
    // One statement prepared once for all the changed columns: a save of
    // every control of a large window records thousands of them.
    QSqlQuery change(db);
    if (!change.prepare(QStringLiteral("insert into SD_Design_Change (revisionId, designCode, tableName, rowKey, "
                                       "changeKind, columnName, beforeValue, afterValue) values (?, ?, ?, ?, ?, ?, ?, ?)")))
        return {0, reason(change)};
    for (const TRowChange& row : revision.rows) {
        const TSchemaTable* table = schema.table(row.table);
        const bool added = row.kind == TRowChange::TKind::Added;
        const bool removed = row.kind == TRowChange::TKind::Removed;
        // A row is stored only through its columns, so one with an empty list would leave no
        // change row. TControlSettingsStore::save returns before append in that case.
        for (const TColumnChange& column : row.columns) {
            change.bindValue(0, id);
            // The row's own code wins over the revision's; the check at the top ensures that one
            // of them is filled.
            change.bindValue(1, row.designCode.isEmpty() ? revision.designCode : row.designCode);
            change.bindValue(2, table ? table->name : row.table);
            // The key of a table with one row per design is stored as an empty text, not as null.
            change.bindValue(3, row.rowKey.isNull() ? QStringLiteral("") : row.rowKey);
            change.bindValue(4, kindName(row.kind));
            change.bindValue(5, schemaSpelling(table, column.column));
            // An added row has no earlier value, so beforeValue is a database null. For the other
            // kinds a null value goes through toText like any other. storedValue reads a database
            // null back as null. The next line does the same for afterValue of a removed row.
            change.bindValue(6, added ? text({}) : QVariant(TDesignValue::toText(column.before)));
            change.bindValue(7, removed ? text({}) : QVariant(TDesignValue::toText(column.after)));
            // The head and earlier changes may already be inserted here, so the caller has to roll
            // back on an error; nothing is undone in this function.
            if (!change.exec())
                return {0, reason(change)};
        }
    }
    if (QString problem = announce(db, revision); !problem.isEmpty())
        return {0, problem};
    return {id, {}};
}

TAppended append(const QSqlDatabase& db, const QString& designCode, const QString& designKind, const TRevisionNote& note,
                 const QList<TRowChange>& rows)
{
    // Returns before summarize is called, so that function never gets an empty list.
    if (rows.isEmpty())
        return {};
    // The id and the time are left blank because the database supplies both. Without a summarize
    // function the summary is a null text.
    return append(db, TRevision{0, designCode, designKind, note.user, {}, note.writeKind,
                                note.summarize ? note.summarize(rows) : QString(), rows});
}

namespace {

// The revisions of listed, narrowed by the condition of values when it is
// not empty.
TRevisions listWhere(const QSqlDatabase& db, const QString& designCode, const QString& condition,
                     const QVariantList& values, int limit)
{
    TRevisions result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The parentheses hold the two design tests together, so that a condition added after them
    // narrows both. Its values are bound after the two design codes. The second test finds
    // revisions of several designs, whose own designCode is empty.
    if (result.error = exec(query,
                            QStringLiteral("select id, designCode, designKind, userName, revisionTime, writeKind, "
                                           "summary from SD_Design_Revision where (designCode = ? "
                                           "or id in (select revisionId from SD_Design_Change where designCode = ?))%1 "
                                           "order by id desc")
                                .arg(condition),
                            QVariantList{designCode, designCode} + values);
        !result.error.isEmpty())
        return result;
    // The limit is applied while fetching, which keeps the statement free of dialect syntax. With
    // limit 2 the third next() may still fetch a row, but the size test then ends the loop and the
    // row is dropped.
    while (query.next() && (limit <= 0 || result.revisions.size() < limit))
        result.revisions << TRevision{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                                      query.value(3).toString(),   query.value(4).toDateTime(), query.value(5).toString(),
                                      query.value(6).toString(),   {}};
    return result;
}

} // namespace

TRevisions list(const QSqlDatabase& db, const QString& designCode, int limit)
{
    return listWhere(db, designCode, {}, {}, limit);
}

TRevisions list(const QSqlDatabase& db, const QString& designCode, const QString& designKind, int limit)
{
    // coalesce treats a null kind like an empty one. For "form" the condition lets through null,
    // '' and 'form' but not 'grid', so revisions of several designs stay in the list.
    return listWhere(db, designCode, QStringLiteral(" and coalesce(designKind, '') in ('', ?)"), {designKind}, limit);
}

QStringList changedDesigns(const TRevision& revision)
{
    QStringList designs;
    QSet<QString> folded;
    const auto add = [&](const QString& design) {
        // Codes are compared folded but returned as first met: "Main" followed by "MAIN" gives
        // just "Main".
        const QString key = design.toCaseFolded();
        if (design.isEmpty() || folded.contains(key))
            return;
        folded.insert(key);
        designs << design;
    };
    // The revision's own design goes first. Rows with an empty code stand for it, and add skips
    // them.
    add(revision.designCode);
    for (const TRowChange& row : revision.rows)
        add(row.designCode);
    return designs;
}

TRevisionRead read(const QSqlDatabase& db, qint64 id)
{
    TRevisionRead result;
    QSqlQuery head(db);
    head.setForwardOnly(true);
    // An id that does not exist returns with found false and an empty error, so a caller has to
    // look at both.
    if (result.error = exec(head, QStringLiteral("select id, designCode, designKind, userName, revisionTime, writeKind, "
                                                 "summary from SD_Design_Revision where id = ?"),
                            {id});
        !result.error.isEmpty() || !head.next())
        return result;
    result.found = true;
    result.revision = TRevision{head.value(0).toLongLong(), head.value(1).toString(), head.value(2).toString(),
                                head.value(3).toString(),   head.value(4).toDateTime(), head.value(5).toString(),
                                head.value(6).toString(),   {}};
    QSqlQuery changes(db);
    changes.setForwardOnly(true);
    if (result.error = exec(changes, QStringLiteral("select designCode, tableName, rowKey, changeKind, columnName, "
                                                    "beforeValue, afterValue from SD_Design_Change where revisionId = ? "
                                                    "order by id"),
                            {id});
        !result.error.isEmpty())
        return result;
    QList<TRowChange>& rows = result.revision.rows;
    while (changes.next()) {
        const QString design = changes.value(0).toString();
        const QString table = changes.value(1).toString();
        const QString key = changes.value(2).toString();
        TRowChange::TKind kind = TRowChange::TKind::Changed;
        // An unknown kind ends the read with an error while found is already true and rows may be
        // partly filled, so error has to be checked before the revision is used.
        if (!kindFromName(changes.value(3).toString(), kind)) {
            result.error =
                QStringLiteral("revision %1 holds a change of unknown kind %2").arg(id).arg(changes.value(3).toString());
            return result;
        }
        // Neighbouring changes with the same design, table, key and kind belong to one row.
        // Caption and tabOrder of control A followed by Caption of control B give two rows, the
        // first with two columns. "order by id" keeps the columns of a row together, as append
        // writes them row after row.
        if (rows.isEmpty() || rows.last().designCode != design || rows.last().table != table
            || rows.last().rowKey != key || rows.last().kind != kind)
            rows << TRowChange{design, table, key, kind, {}};
        rows.last().columns << TColumnChange{changes.value(4).toString(), storedValue(changes.value(5)),
                                             storedValue(changes.value(6))};
    }
    return result;
}

TPruned prune(const QSqlDatabase& db, int keep)
{
    TPruned result;
    result.error = writeInTransaction(db, [&]() -> QString {
        QSqlQuery designs(db);
        designs.setForwardOnly(true);
        // One line per pair of revision and design, newest revision first; the counting below
        // depends on that order.
        if (QString problem = exec(designs, QStringLiteral("select distinct revisionId, designCode from SD_Design_Change "
                                                           "order by revisionId desc"),
                                   {});
            !problem.isEmpty())
            return problem;
        QHash<QString, int> newer; // by folded design code
        QSet<qint64> kept;
        QList<qint64> order;
        while (designs.next()) {
            const qint64 id = designs.value(0).toLongLong();
            // The lines of one revision follow each other, so comparing with the last id is enough
            // to list it once.
            if (order.isEmpty() || order.last() != id)
                order << id;
            // A design not met before starts at 0. With keep 2 and a design changed in revisions
            // 9, 7 and 4, the counts 0 and 1 keep 9 and 7, and 4 is kept only if another of its
            // designs still has room. With keep 0 nothing is kept.
            int& count = newer[designs.value(1).toString().toCaseFolded()];
            if (count++ < keep)
                kept << id;
        }
        // Released before the deletes, which use the same connection and the same table.
        designs.finish();
        QSqlQuery remove(db);
        for (qint64 id : std::as_const(order)) {
            if (kept.contains(id))
                continue;
            // The changes go before their revision, so no change row is left pointing to a head
            // already deleted.
            for (const QString& sql : {QStringLiteral("delete from SD_Design_Change where revisionId = ?"),
                                       QStringLiteral("delete from SD_Design_Revision where id = ?")})
                if (QString problem = exec(remove, sql, {id}); !problem.isEmpty())
                    return problem;
            ++result.removed;
        }
        return {};
    });
    // The count grew as the deletes ran; on a failure they are rolled back, so it returns to 0.
    if (!result.error.isEmpty())
        result.removed = 0;
    return result;
}

} // namespace TDesignHistory
