/*
 * Gives each object a database of its own, offers SQL helpers on it and removes it again on
 * destruction. SQLite gets a file in a temporary folder, and both server backends get a uniquely
 * named copy of a template database. The helpers go through run(), which ends the test program on
 * an SQL error, so callers check nothing. The connection lives in Qt's registry and is looked up
 * by its unique name each time. A store whose server is not configured stays closed with the
 * reason in FWhy, so isOpen() comes before any other use.
 */
#include "TTestStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

namespace {

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    // Without values the text runs as it is: PostgreSQL cannot prepare a DO block.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            qFatal("exec failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return query;
    }
    if (!query.prepare(sql))
        qFatal("prepare failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    // Bound by position, so the values must come in the order of the question marks.
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("exec failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query;
}

// The statements of a file of the source tree, comment lines dropped.
QStringList statementsOf(const QString& file, const QString& separator)
{
    // Comment lines go before the text is split, so a separator inside one cannot cut a statement
    // in two. The split knows nothing of SQL quoting: a separator within a string literal or a
    // trigger body does end the statement, and the caller has to choose one that does not occur
    // there.
    QFile sql(QStringLiteral(VELLMARK_SOURCE_DIR) + file);
    if (!sql.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(sql.fileName()));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(sql.readAll()).split(u'\n'))
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            lines << line;
    QStringList statements;
    for (const QString& statement : lines.join(u'\n').split(separator))
        if (!statement.trimmed().isEmpty())
            statements << statement;
    return statements;
}

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

// A connection string value in quotes when it needs them.
QString quoted(const QString& value)
{
    // A plain value, also an empty one, passes unchanged. One with a semicolon, a quote or outer
    // blanks is wrapped and its double quotes are doubled, so a"b becomes "a""b".
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') && value.trimmed() == value)
        return value;
    QString inner = value;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// Only registers the connection. The caller opens it, decides what a failure means and removes the
// name again.
QSqlDatabase serverConnection(const QString& name, const QString& database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(env("VELLMARK_TEST_PGHOST"));
    db.setPort(env("VELLMARK_TEST_PGPORT").toInt());
    db.setUserName(env("VELLMARK_TEST_PGUSER"));
    db.setPassword(env("VELLMARK_TEST_PGPASSWORD"));
    db.setDatabaseName(database);
    return db;
}

} // namespace

TTestStore::TTestStore(TTestBackend backend, TContent content)
    : FBackend(backend)
    , FConnectionName(QStringLiteral("TTestStore-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    if (backend == TTestBackend::Sqlite) {
        createSqlite(content);
        // createSqlite() has already run the schema for this content. Splitting at a semicolon
        // with a line break keeps semicolons in the middle of a line of demo text. On a server the
        // demo rows come with the copied database instead.
        if (content == TContent::Demo)
            for (const QString& statement : statementsOf(QStringLiteral("/sql/sqlite/demo.sql"), QStringLiteral(";\n")))
                run(db(), statement, {});
        return;
    }
    createOnServer(content);
}

TTestStore::~TTestStore()
{
    {
        // The false keeps Qt from opening a closed connection just to close it. The inner block
        // ends the handle's life before removeDatabase(), which otherwise warns that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
    // Empty for SQLite and for a server store that was never created. The SQLite file goes with
    // FDir, which is destroyed after this body and so after the connection is closed.
    if (FDatabase.isEmpty())
        return;
    const QString admin = FConnectionName + QStringLiteral("-admin");
    {
        // PostgreSQL does not drop the database a session is connected to, so the command is sent
        // from the maintenance database. Unlike in createOnServer(), a failure here does not end
        // the run.
        QSqlDatabase db = serverConnection(admin, QStringLiteral("postgres"));
        // Whatever the library still holds open on it goes with it.
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(FDatabase));
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
}

void TTestStore::createSqlite(TContent content)
{
    FPath = FDir.filePath(QStringLiteral("store.sqlite"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
    db.setDatabaseName(FPath);
    if (!db.open())
        qFatal("cannot create the test store: %s", qPrintable(db.lastError().text()));

    if (content == TContent::Empty) {
        // SQLite writes its header with the first table.
        run(db, QStringLiteral("CREATE TABLE vellmark_empty (x)"), {});
        run(db, QStringLiteral("DROP TABLE vellmark_empty"), {});
    } else {
        for (const QString& statement : statementsOf(QStringLiteral("/sql/sqlite/schema.sql"), QStringLiteral(";")))
            run(db, statement, {});
    }
    FOpen = true;
}

void TTestStore::createOnServer(TContent content)
{
    const QString source = content == TContent::Empty ? QStringLiteral("template0")
                           : env(content == TContent::Demo ? "VELLMARK_TEST_PGDEMO" : "VELLMARK_TEST_PGTEMPLATE");
    // The port and the schema template are required for every content. An empty store, copied from
    // template0, needs no more than these two, while a demo store also needs VELLMARK_TEST_PGDEMO.
    if (env("VELLMARK_TEST_PGPORT").isEmpty() || env("VELLMARK_TEST_PGTEMPLATE").isEmpty() || source.isEmpty()) {
        FWhy = QStringLiteral("no PostgreSQL server for the tests (VELLMARK_TEST_PG* not set; scripts/test.sh starts one)");
        // A whole test run on this backend has nothing to run on: CTest counts
        // the exit code 77 as a skip.
        if (!serverRequired() && !env("VELLMARK_TEST_BACKEND").isEmpty() && FBackend == defaultBackend()) {
            // Reached only when VELLMARK_TEST_BACKEND selects this very backend and no server is
            // required. In other cases the store just stays closed, and VELLMARK_TEST_STORE skips
            // or fails the single test.
            std::fprintf(stderr, "%s\n", qPrintable(FWhy));
            std::exit(77);
        }
        return;
    }
    if (FBackend == TTestBackend::Odbc && env("VELLMARK_TEST_ODBC_DRIVER").isEmpty()) {
        FWhy = QStringLiteral("no ODBC driver for the tests (VELLMARK_TEST_ODBC_DRIVER not set)");
        return;
    }
    // Set only after the checks above, because the destructor takes a name here as a database to
    // drop. Id128 gives 32 hex digits without hyphens, so the name has 35 characters and stays
    // below PostgreSQL's limit of 63 bytes.
    FDatabase = QStringLiteral("vt_") + QUuid::createUuid().toString(QUuid::Id128);
    const QString admin = FConnectionName + QStringLiteral("-admin");
    {
        // Connected to neither the source nor the new database: the server refuses to copy a
        // database while other sessions are using it.
        QSqlDatabase db = serverConnection(admin, QStringLiteral("postgres"));
        if (!db.open())
            qFatal("cannot reach the test server: %s", qPrintable(db.lastError().text()));
        QSqlQuery create(db);
        // Identifiers cannot be bound; both names are ours.
        if (!create.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(FDatabase, source)))
            qFatal("cannot create a test database: %s", qPrintable(create.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
    QSqlDatabase db = serverConnection(FConnectionName, FDatabase);
    if (!db.open())
        qFatal("cannot open the test database: %s", qPrintable(db.lastError().text()));
    FOpen = true;
}

TTestBackend TTestStore::defaultBackend()
{
    // Compared exactly, case included: "postgresql" selects PostgreSql, while "PostgreSQL" ends
    // the run instead of quietly testing on SQLite.
    const QString chosen = env("VELLMARK_TEST_BACKEND");
    for (TTestBackend backend : backends())
        if (chosen == QLatin1String(name(backend)))
            return backend;
    if (!chosen.isEmpty())
        qFatal("VELLMARK_TEST_BACKEND=%s names no backend", qPrintable(chosen));
    return TTestBackend::Sqlite;
}

QList<TTestBackend> TTestStore::backends()
{
    return {TTestBackend::Sqlite, TTestBackend::PostgreSql, TTestBackend::Odbc};
}

const char* TTestStore::name(TTestBackend backend)
{
    // These names serve both as values of VELLMARK_TEST_BACKEND and as test row names, so changing
    // one changes both. With no default label, a compiler can warn when a new backend is not
    // handled here.
    switch (backend) {
    case TTestBackend::Sqlite: return "sqlite";
    case TTestBackend::PostgreSql: return "postgresql";
    case TTestBackend::Odbc: return "odbc-postgresql";
    }
    return "";
}

void TTestStore::addBackendRows()
{
    QTest::addColumn<TTestBackend>("backend");
    for (TTestBackend backend : backends())
        QTest::newRow(name(backend)) << backend;
}

bool TTestStore::serverRequired()
{
    return !env("VELLMARK_TEST_REQUIRE_SERVER").isEmpty();
}

QString TTestStore::connectionString() const
{
    switch (FBackend) {
    case TTestBackend::Sqlite: return QStringLiteral("Provider=SQLite;Data Source=") + FPath;
    case TTestBackend::PostgreSql:
    case TTestBackend::Odbc: break;
    }
    // One arg() call fills all the places in a single pass, so a password that contains %1 is not
    // expanded again. Host and port share one entry, as in Data Source=localhost,5433.
    const QString server = QStringLiteral("Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=%5")
                               .arg(env("VELLMARK_TEST_PGHOST"), env("VELLMARK_TEST_PGPORT"), FDatabase,
                                    quoted(env("VELLMARK_TEST_PGUSER")), quoted(env("VELLMARK_TEST_PGPASSWORD")));
    if (FBackend == TTestBackend::PostgreSql)
        return QStringLiteral("Provider=PostgreSQL;") + server;
    return QStringLiteral("Provider=ODBC;Driver=%1;").arg(quoted(env("VELLMARK_TEST_ODBC_DRIVER"))) + server;
}

QSqlDatabase TTestStore::db() const
{
    return QSqlDatabase::database(FConnectionName);
}

void TTestStore::exec(const QString& sql, const QVariantList& values)
{
    run(db(), sql, values);
}

QVariant TTestStore::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = run(db(), sql, values);
    return query.next() ? query.value(0) : QVariant();
}

QList<QVariantList> TTestStore::rows(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = run(db(), sql, values);
    QList<QVariantList> result;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

void TTestStore::insert(const QString& table, const QVariantMap& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // keys() and values() of a map both follow the key order, so each question mark meets its own
    // column. Table and column names are spliced in as they are, since only values can be bound.
    exec(QStringLiteral("insert into %1 (%2) values (%3)")
             .arg(table, columns.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         columns.values());
}

void TTestStore::addControl(const QVariantMap& columns)
{
    insert(QStringLiteral("SD_FormControl_Design_sub"), columns);
}

QVariantMap TTestStore::controlRow(const QString& designCode, const QString& name, const QString& controlClass,
                                   const QVariantMap& more)
{
    QVariantMap row{{QStringLiteral("designCode"), designCode},
                    {QStringLiteral("controlName"), name},
                    {QStringLiteral("controlClass"), controlClass},
                    {QStringLiteral("controlLeft"), 30},
                    {QStringLiteral("controlTop"), 40},
                    {QStringLiteral("controlWidth"), 120},
                    {QStringLiteral("controlHeight"), 24},
                    {QStringLiteral("Visible"), 1}};
    // Replaces a default where the key is the same: controlLeft 50 wins over 30. Keys differ by
    // case, so "visible" would not replace "Visible" but name the column a second time.
    row.insert(more);
    return row;
}

void TTestStore::describeColumn(const QString& table, const QString& column, const QString& description)
{
    if (FBackend == TTestBackend::Sqlite) {
        insert(QStringLiteral("SD_ColumnDescription"), {{QStringLiteral("tableName"), table},
                                                        {QStringLiteral("columnName"), column},
                                                        {QStringLiteral("description"), description}});
        return;
    }
    // Names as unquoted DDL leaves them (lower case); the values bound, then
    // spliced by the server itself.
    exec(QStringLiteral("select set_config('vellmark.t', ?, false), set_config('vellmark.c', ?, false), "
                        "set_config('vellmark.d', ?, false)"),
         {table.toLower(), column.toLower(), description});
    exec(QStringLiteral(
        "DO $$BEGIN\n"
        "EXECUTE format('CREATE TABLE IF NOT EXISTS %I (id integer)', current_setting('vellmark.t'));\n"
        "EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %I text', current_setting('vellmark.t'), "
        "current_setting('vellmark.c'));\n"
        "EXECUTE format('COMMENT ON COLUMN %I.%I IS %L', current_setting('vellmark.t'), current_setting('vellmark.c'), "
        "current_setting('vellmark.d'));\n"
        "END$$"));
}

void TTestStore::refuse(const QString& name, const QString& refusal)
{
    static const QRegularExpression form(QStringLiteral("^(BEFORE \\w+ ON (\\w+))(?: WHEN (.+))?$"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    // For "BEFORE UPDATE ON t WHEN OLD.id = 1" the parts are "BEFORE UPDATE ON t", "t" and "OLD.id
    // = 1". Only a single word fits between BEFORE and ON, so a form such as "UPDATE OF x" ends
    // the run.
    const QRegularExpressionMatch parts = form.match(refusal.trimmed());
    if (!parts.hasMatch())
        qFatal("not a refusal: %s", qPrintable(refusal));
    // Kept for allow(), because PostgreSQL needs the table to drop a trigger.
    FRefusals.insert(name, parts.captured(2));
    const QString when = parts.captured(3);
    if (FBackend == TTestBackend::Sqlite) {
        exec(QStringLiteral("CREATE TRIGGER %1 %2 %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(name, parts.captured(1), when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when));
        return;
    }
    // Replaced rather than created, as all refusals on a server share this function and allow()
    // leaves it in place.
    exec(QStringLiteral("CREATE OR REPLACE FUNCTION vellmark_refuse() RETURNS trigger LANGUAGE plpgsql "
                        "AS $$BEGIN RAISE EXCEPTION 'refused'; END$$"));
    // FOR EACH ROW is needed for conditions on OLD and NEW. PostgreSQL also demands parentheses
    // around the condition, which SQLite does not.
    exec(QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW %3 EXECUTE FUNCTION vellmark_refuse()")
             .arg(name, parts.captured(1), when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when)));
}

void TTestStore::allow(const QString& name)
{
    // Trigger names are unique per database in SQLite but only per table in PostgreSQL. The name
    // must be one given to refuse() before, or there is no table to put into the statement.
    if (FBackend == TTestBackend::Sqlite)
        exec(QStringLiteral("DROP TRIGGER %1").arg(name));
    else
        exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, FRefusals.value(name)));
    FRefusals.remove(name);
}

TTestStore::TReadLock::TReadLock(const TTestStore& store)
    : FConnectionName(store.FConnectionName + QStringLiteral("-lock"))
{
    // A second connection is needed because a lock does not shut out the session that holds it.
    // The clone takes over the settings but still has to be opened.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(store.FConnectionName, FConnectionName);
    if (!db.open())
        qFatal("cannot open a second connection to the test store: %s", qPrintable(db.lastError().text()));
    if (store.backend() == TTestBackend::Sqlite) {
        run(db, QStringLiteral("BEGIN EXCLUSIVE"), {});
        return;
    }
    // PostgreSQL accepts LOCK TABLE only inside a transaction and holds the lock until that ends.
    // The tables named must exist, so an empty server store cannot be locked this way.
    run(db, QStringLiteral("BEGIN"), {});
    run(db, QStringLiteral("LOCK TABLE SD_FormControl_Design, SD_FormControl_Design_sub, SD_FormControl_Default, "
                           "SD_FormGrid_Main, SD_FormGrid_Design IN ACCESS EXCLUSIVE MODE"),
        {});
}

TTestStore::TReadLock::~TReadLock()
{
    {
        // Ending the transaction releases the lock. On a server this object must go before its
        // store: the store's forced drop would cut the connection, and the ROLLBACK would then end
        // the run.
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        run(db, QStringLiteral("ROLLBACK"), {});
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
}

QStringList TTestStore::objectNames()
{
    // pg_class covers tables, indexes, views and sequences. Triggers have a catalog of their own,
    // where the internal ones that enforce constraints are left out. On SQLite the list also holds
    // entries the engine makes itself, such as automatic indexes.
    const QString sql = FBackend == TTestBackend::Sqlite
                            ? QStringLiteral("select lower(name) from sqlite_master order by 1")
                            : QStringLiteral("select lower(relname) from pg_catalog.pg_class "
                                             "where relnamespace = 'public'::regnamespace "
                                             "union all select lower(tgname) from pg_catalog.pg_trigger "
                                             "where not tgisinternal order by 1");
    QStringList names;
    for (const QVariantList& row : rows(sql))
        names << row.value(0).toString();
    return names;
}

QString TTestStore::sourceDir()
{
    return QStringLiteral(VELLMARK_SOURCE_DIR);
}

QByteArray TTestStore::fileBytes(const QString& path)
{
    QFile file(path);
    // A file of no bytes and one that cannot be opened give the same result, so a before and after
    // comparison needs a first reading that is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
