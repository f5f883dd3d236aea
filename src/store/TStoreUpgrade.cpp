/*
 * Compares a store's catalog with the schema for its dialect, turns the differences into an
 * ordered list of SQL steps, and can run that list or fill an empty store. planOn() does the
 * comparing for both plan() and upgrade(); it only reads, gathering problems, blockers and steps.
 * The order of the steps matters, since later ones build on earlier ones: collations, then tables
 * and columns, then duplicates and keys, then the version row. upgrade() plans and runs inside one
 * write transaction, which a blocker or a failing statement rolls back. init() shares run() and
 * the transaction but takes its statements straight from the schema.
 */
#include "TStoreUpgrade.h"

#include "TDialect.h"
#include "TSchemaDefinition.h"
#include "TStoreCatalog.h"
#include "TStoreReason.h"
#include "TStoreTransaction.h"
#include "TStoreVersion.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// query.driver() can be null, and the reason is then worded for an unknown DBMS.
QString reason(const QSqlQuery& query)
{
    return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
}

// DDL runs as it is: a server cannot prepare it.
QString run(const QSqlDatabase& db, const TUpgradeStatement& statement)
{
    QSqlQuery query(db);
    if (statement.values.isEmpty())
        return query.exec(statement.sql) ? QString() : reason(query);
    if (!query.prepare(statement.sql))
        return reason(query);
    // Values bind by position, so their order must be that of the question marks in the SQL.
    for (const QVariant& value : statement.values)
        query.addBindValue(value);
    return query.exec() ? QString() : reason(query);
}

// The embedded store cannot add a key column to a table: the table is made
// again under its current definition and its rows copied in their order, so
// that the new ids follow the order in which the rows were written.
TUpgradeStep rebuildTable(const TSchemaTable& table, const TStoreCatalog& catalog)
{
    const QString copy = table.name + QStringLiteral("_upgrade");
    QString create = table.createSql;
    // Swaps the table's name for the copy's: "CREATE TABLE IF NOT EXISTS T (" becomes "CREATE
    // TABLE T_upgrade (". Dropping IF NOT EXISTS makes a leftover T_upgrade fail the step instead
    // of taking the rows. The definition must begin with this head and an unquoted name, or the
    // replacement does not happen.
    static const QRegularExpression head(QStringLiteral("^CREATE TABLE (?:IF NOT EXISTS )?\\w+"),
                                         QRegularExpression::CaseInsensitiveOption);
    create.replace(head, QStringLiteral("CREATE TABLE ") + copy);
    QStringList kept;
    // Only columns that both the definition and the store have are copied. The missing key is left
    // out of the INSERT, so SQLite numbers it; other missing columns get their defaults.
    for (const TSchemaColumn& column : table.columns)
        if (catalog.hasColumn(table.name, column.name))
            kept << column.name;
    const QString columns = kept.join(QStringLiteral(", "));
    // The old table must be gone before the copy can take its name. Dropping it takes its indexes
    // along, which is why planOn() notes the table as rebuilt and creates its keys again.
    return {QStringLiteral("rebuild table %1 to add its key column").arg(table.name),
            {{create, {}},
             {QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(copy, columns, table.name), {}},
             {QStringLiteral("DROP TABLE %1").arg(table.name), {}},
             {QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, table.name), {}}}};
}

// Joins a second reading of the table, under alias, to the row at hand: for columns a and b of T
// and alias n it gives "n.a = T.a and n.b = T.b". The outer statement must therefore use the table
// without an alias of its own.
QString keyCondition(const TSchemaIndex& index, const QString& alias)
{
    QStringList parts;
    for (const QString& column : index.columns)
        parts << QStringLiteral("%1.%2 = %3.%2").arg(alias, column, index.table);
    return parts.join(QStringLiteral(" and "));
}

// Needed in each duplicate statement because GROUP BY puts nulls into one group, which would
// report rows that the key accepts.
QString notNull(const TSchemaIndex& index)
{
    QStringList parts;
    for (const QString& column : index.columns)
        parts << column + QStringLiteral(" is not null");
    return parts.join(QStringLiteral(" and "));
}

// The groups of rows that the unique index would refuse. Rows with a null in
// the key never collide.
QString readDuplicates(const QSqlDatabase& db, const TSchemaIndex& index, QList<TDuplicateGroup>& groups)
{
    const QString columns = index.columns.join(QStringLiteral(", "));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The result holds the key columns first, then the count and the greatest id. With a key of
    // two columns these are values 2 and 3, which is what the reads after the loop over the
    // columns rely on.
    if (!query.exec(QStringLiteral("select %1, count(*), max(id) from %2 where %3 group by %1 having count(*) > 1 "
                                   "order by %1")
                        .arg(columns, index.table, notNull(index))))
        return reason(query);
    while (query.next()) {
        TDuplicateGroup group{index.table, index.name, {}, 0, 0, {}};
        for (qsizetype i = 0; i < index.columns.size(); ++i)
            group.key << QStringLiteral("%1=%2").arg(index.columns.at(i), query.value(int(i)).toString());
        group.rows = query.value(int(index.columns.size())).toInt();
        group.newestId = query.value(int(index.columns.size()) + 1).toLongLong();
        groups << group;
    }
    QSqlQuery older(db);
    older.setForwardOnly(true);
    // Picks each row that has a twin with a greater id, so the newest of a group is not listed. Of
    // ids 3, 7 and 9 sharing a key, the group has 3 rows, newestId 9 and olderIds 3 and 7. The
    // DELETE in planOn() uses the same condition and must stay in step with this one.
    if (!older.exec(QStringLiteral("select id, %1 from %2 where %3 and exists (select 1 from %2 n where %4 and n.id > "
                                   "%2.id) order by id")
                        .arg(columns, index.table, notNull(index), keyCondition(index, QStringLiteral("n")))))
        return reason(older);
    // Groups and rows pair up by key as the database compares it (without
    // regard to case), which the newest id of the group settles.
    while (older.next()) {
        const qint64 id = older.value(0).toLongLong();
        for (TDuplicateGroup& group : groups) {
            bool same = group.table == index.table;
            // section() returns everything after the first equals sign, so a value that contains
            // one stays whole: "name=a=b" compares as "a=b". The row's values start at 1 because
            // its id is at 0.
            for (qsizetype i = 0; same && i < index.columns.size(); ++i)
                same = group.key.at(i).section(u'=', 1).compare(older.value(int(i) + 1).toString(),
                                                                 Qt::CaseInsensitive) == 0;
            if (same) {
                group.olderIds << id;
                break;
            }
        }
    }
    return {};
}

QString idList(const QList<qint64>& ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return texts.join(QStringLiteral(", "));
}

// Builds the plan from one catalog reading taken at the start. Steps are not run here, so later
// parts still see the store as it was and use the rebuilt set to know which tables the steps will
// replace. A read failure returns early with error set and the plan incomplete.
TStorePlan planOn(const QSqlDatabase& db, const TUpgradeOptions& options)
{
    TStorePlan plan;
    TStoreCatalog catalog;
    if (plan.error = readStoreCatalog(db, catalog); !plan.error.isEmpty())
        return plan;
    const TStoreVersion::TReading version = TStoreVersion::read(db, catalog);
    if (plan.error = version.error; !plan.error.isEmpty())
        return plan;
    plan.version = version.version;
    // An empty or a newer store returns before the schema is compared, so the caller gets one
    // blocker and not a list of every missing table. A store at the current version goes on, since
    // it may still be damaged.
    if (plan.version == TStoreVersion::Empty) {
        plan.blockers << QStringLiteral("the store holds no design store tables: create them with init");
        return plan;
    }
    if (plan.version > TStoreVersion::Current) {
        plan.blockers << QStringLiteral("the store is at version %1, newer than this tool (version %2): use the "
                                        "vellmark-store of the release that made it")
                             .arg(plan.version)
                             .arg(TStoreVersion::Current);
        return plan;
    }
    if (plan.version < TStoreVersion::Current)
        plan.problems << QStringLiteral("the store is at version %1, older than the current %2")
                             .arg(TStoreVersion::name(plan.version))
                             .arg(TStoreVersion::Current);

    const TDialect::TKind kind = TDialect::forDatabase(db).kind();
    const TSchemaDefinition& schema = TSchemaDefinition::current(kind);
    // Collations come first so that the table and key definitions after them can refer to them.
    for (const TSchemaObject& object : schema.objects)
        if (!catalog.collations.contains(object.name.toLower())) {
            plan.problems << QStringLiteral("collation %1 is missing").arg(object.name);
            plan.steps << TUpgradeStep{QStringLiteral("create collation %1").arg(object.name), {{object.createSql, {}}}};
        }

    // Lower-case names of the tables that the steps create or make again. Whatever index the
    // catalog shows for them no longer counts.
    QSet<QString> rebuilt;
    for (const TSchemaTable& table : schema.tables) {
        if (!catalog.hasTable(table.name)) {
            plan.problems << QStringLiteral("table %1 is missing").arg(table.name);
            plan.steps << TUpgradeStep{QStringLiteral("create table %1").arg(table.name), {{table.createSql, {}}}};
            rebuilt << table.name.toLower();
            continue;
        }
        // Held back until all columns are seen: if the table turns out to need a rebuild these are
        // dropped, because the new definition already brings every column.
        QList<TUpgradeStep> additions;
        bool rebuild = false;
        for (const TSchemaColumn& column : table.columns) {
            if (catalog.hasColumn(table.name, column.name))
                continue;
            plan.problems << QStringLiteral("table %1 lacks column %2").arg(table.name, column.name);
            // The numbered key (id) is the only key a store can be given afterwards.
            if (column.required) {
                plan.blockers << QStringLiteral("table %1 lacks its key column %2, which no upgrade can fill in")
                                     .arg(table.name, column.name);
            } else if (column.primaryKey && kind == TDialect::TKind::Sqlite) {
                rebuild = true;
            } else {
                additions << TUpgradeStep{
                    QStringLiteral("add column %1.%2").arg(table.name, column.name),
                    {{QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table.name, column.name, column.addDefinition), {}}}};
            }
        }
        QStringList unknown;
        // Columns the schema does not know matter only to a rebuild, which copies the schema's
        // columns alone and would lose them. ALTER TABLE leaves them where they are.
        for (const QString& column : catalog.columns.value(table.name.toLower())) {
            bool known = false;
            for (const TSchemaColumn& ours : table.columns)
                known = known || ours.name.compare(column, Qt::CaseInsensitive) == 0;
            if (!known)
                unknown << column;
        }
        unknown.sort();
        if (rebuild && !unknown.isEmpty()) {
            plan.blockers << QStringLiteral("table %1 must be made again to add its key column, which would lose its "
                                            "own columns %2: copy them elsewhere and drop them first")
                                 .arg(table.name, unknown.join(QStringLiteral(", ")));
        } else if (rebuild) {
            plan.steps << rebuildTable(table, catalog);
            rebuilt << table.name.toLower();
        } else {
            plan.steps << additions;
        }
    }

    for (const TSchemaIndex& index : schema.indexes) {
        // A table made or made again has none of its indexes yet.
        if (catalog.hasIndex(index.name) && !rebuilt.contains(index.table.toLower()))
            continue;
        // A missing table, or one without its numbered key, was reported above, so its keys are
        // not listed as further problems.
        if (catalog.hasTable(index.table) && !rebuilt.contains(index.table.toLower()))
            plan.problems << QStringLiteral("key %1 on %2 is missing").arg(index.name, index.table);
        // A table still to be created has no rows to collide. One that is to be rebuilt does, and
        // its copied rows must fit the key as well.
        if (index.unique && catalog.hasTable(index.table)) {
            QList<TDuplicateGroup> groups;
            if (plan.error = readDuplicates(db, index, groups); !plan.error.isEmpty())
                return plan;
            for (const TDuplicateGroup& group : std::as_const(groups))
                plan.problems << QStringLiteral("%1 rows of %2 share %3 (newest id %4), which blocks key %5")
                                     .arg(group.rows)
                                     .arg(group.table, group.key.join(QStringLiteral(", ")))
                                     .arg(group.newestId)
                                     .arg(group.index);
            plan.duplicates << groups;
            if (!groups.isEmpty() && !options.keepNewest)
                plan.blockers << QStringLiteral("duplicate rows block key %1: resolve them, or keep the newest row "
                                                "of each with --keep-newest")
                                     .arg(index.name);
            QList<qint64> older;
            for (const TDuplicateGroup& group : std::as_const(groups))
                older << group.olderIds;
            // Placed ahead of the step that creates the key, which would fail on the duplicates.
            // The newest row of a group has no greater id beside it, so it survives and the older
            // ones still find it: ids 3, 7 and 9 leave 9.
            if (!groups.isEmpty() && options.keepNewest)
                plan.steps << TUpgradeStep{
                    QStringLiteral("remove the older duplicate rows of %1 (ids %2)").arg(index.table, idList(older)),
                    {{QStringLiteral("DELETE FROM %1 WHERE %2 AND EXISTS (SELECT 1 FROM %1 n WHERE %3 AND n.id > %1.id)")
                          .arg(index.table, notNull(index), keyCondition(index, QStringLiteral("n"))),
                      {}}}};
        }
        plan.steps << TUpgradeStep{QStringLiteral("create key %1 on %2").arg(index.name, index.table),
                                   {{index.createSql, {}}}};
    }

    // Last, so the version is recorded only after the other steps succeeded. This is the one step
    // with a value to bind; the time is an SQL expression of the dialect and goes into the text.
    // Repairing a store already at the current version adds no row.
    if (plan.version < TStoreVersion::Current) {
        TDialect dialect = TDialect::forDatabase(db);
        plan.steps << TUpgradeStep{
            QStringLiteral("record version %1").arg(TStoreVersion::Current),
            {{QStringLiteral("INSERT INTO SD_Store_Version (version, appliedTime) VALUES (?, %1)")
                  .arg(dialect.currentTimeExpression()),
              {TStoreVersion::Current}}}};
    }
    return plan;
}

} // namespace

namespace TStoreUpgrade {

TStorePlan plan(const QSqlDatabase& db, const TUpgradeOptions& options)
{
    // Runs outside a write transaction, so the result describes the store at this moment only;
    // upgrade() does not accept it but plans afresh.
    return planOn(db, options);
}

TStorePlan upgrade(const QSqlDatabase& db, const TUpgradeOptions& options)
{
    TStorePlan done;
    const QString problem = writeInTransaction(db, [&]() -> QString {
        // Planned inside the transaction, so that what it found still holds
        // when it writes.
        done = planOn(db, options);
        // Returning text, even for a mere blocker, is what makes writeInTransaction() roll back. A
        // plan without steps runs through and commits nothing.
        if (!done.canUpgrade())
            return done.error.isEmpty() ? done.blockers.join(u'\n') : done.error;
        for (const TUpgradeStep& step : std::as_const(done.steps))
            for (const TUpgradeStatement& statement : step.statements)
                if (QString failed = run(db, statement); !failed.isEmpty())
                    return QStringLiteral("%1: %2").arg(step.description, failed);
        return {};
    });
    // With neither error nor blockers in the plan, the failure came from beginning the
    // transaction, from a step or from the commit. The steps stay listed although they were
    // undone, so callers must look at error first. Blockers are not repeated in error.
    if (!problem.isEmpty() && done.error.isEmpty() && done.blockers.isEmpty())
        done.error = problem;
    return done;
}

QString init(const QSqlDatabase& db)
{
    return writeInTransaction(db, [&]() -> QString {
        TStoreCatalog catalog;
        // Read inside the transaction, so that the check for existing tables still holds when the
        // statements run.
        if (QString problem = readStoreCatalog(db, catalog); !problem.isEmpty())
            return problem;
        const TSchemaDefinition& schema = TSchemaDefinition::current(TDialect::forDatabase(db).kind());
        QStringList present;
        for (const TSchemaTable& table : schema.tables)
            if (catalog.hasTable(table.name))
                present << table.name;
        // One table of the schema is enough to refuse: a partly filled store is a matter for
        // upgrade(), which adds only what is lacking.
        if (!present.isEmpty())
            return QStringLiteral("the store already holds design store tables (%1): use check and upgrade")
                .arg(present.join(QStringLiteral(", ")));
        for (const QString& statement : schema.statements)
            if (QString problem = run(db, {statement, {}}); !problem.isEmpty())
                return problem;
        return {};
    });
}

} // namespace TStoreUpgrade
