// A fresh design store for one test, on one of the backends: an SQLite file
// built from sql/sqlite/schema.sql, or a new database on the PostgreSQL server
// that scripts/test.sh starts (reached directly or through its ODBC driver),
// copied from a database that holds sql/postgresql/schema.sql.
//
// The server is described by environment variables:
//   VELLMARK_TEST_PGHOST, VELLMARK_TEST_PGPORT, VELLMARK_TEST_PGUSER,
//   VELLMARK_TEST_PGPASSWORD   where and as whom (the role may create databases)
//   VELLMARK_TEST_PGTEMPLATE   the database with the schema, copied per test
//   VELLMARK_TEST_PGDEMO       the database with the schema and the demo rows
//   VELLMARK_TEST_ODBC_DRIVER  the ODBC driver of PostgreSQL ("PostgreSQL Unicode")
//   VELLMARK_TEST_PGCTL        a command taking stop, start or restart
//   VELLMARK_TEST_REQUIRE_SERVER  set: a missing server fails a test instead of skipping it
//   VELLMARK_TEST_BACKEND      the backend of stores made without naming one: sqlite (the
//                              default), postgresql or odbc-postgresql; CTest runs the window
//                              tests once per backend this way (vellmark_add_backend_variants)
//
// Store-touching tests take the backend from a _data() row:
//   void t_data() { QTest::addColumn<TTestBackend>("backend"); for (b : TTestStore::backends()) QTest::newRow(TTestStore::name(b)) << b; }
//   void t() { QFETCH(TTestBackend, backend); VELLMARK_TEST_STORE(store, backend); ... }
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

enum class TTestBackend { Sqlite, PostgreSql, Odbc };
Q_DECLARE_METATYPE(TTestBackend)

class TTestStore
{
public:
    // Empty: a database without any table (an SQLite file that is a database
    // all the same), for the store tool's init and for stores of older releases.
    enum class TContent { Schema, Demo, Empty };

    explicit TTestStore(TTestBackend backend = defaultBackend(), TContent content = TContent::Schema);
    ~TTestStore();
    Q_DISABLE_COPY_MOVE(TTestStore)

    // VELLMARK_TEST_BACKEND's backend, SQLite without it.
    static TTestBackend defaultBackend();
    // Every backend, SQLite first.
    static QList<TTestBackend> backends();
    static const char* name(TTestBackend backend);
    // Adds the column "backend" and one row per backend.
    static void addBackendRows();
    // Whether a missing server fails the test rather than skipping it.
    static bool serverRequired();

    TTestBackend backend() const { return FBackend; }
    // False when the backend's server is not configured; why() says so.
    bool isOpen() const { return FOpen; }
    QString why() const { return FWhy; }

    // The connection string a host would pass for this store.
    QString connectionString() const;
    // The SQLite file; empty on a server.
    QString path() const { return FPath; }
    // What a file holds byte for byte, to tell afterwards that nothing wrote
    // it; empty when it cannot be read.
    static QByteArray fileBytes(const QString& path);

    // Runs one statement with bound values; fails the test on an error.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Every row as a list of its values.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});

    // Inserts one control row; columns not given stay null.
    void addControl(const QVariantMap& columns);
    // A visible control row at 30,40, 120 x 24; more adds or replaces columns.
    static QVariantMap controlRow(const QString& designCode, const QString& name, const QString& controlClass,
                                  const QVariantMap& more = {});
    void insert(const QString& table, const QVariantMap& columns);
    // Gives a column of a business table a description where the backend
    // keeps them: a row of SD_ColumnDescription, or a COMMENT ON COLUMN.
    void describeColumn(const QString& table, const QString& column, const QString& description);

    // Makes the store refuse some writes, as a trigger of a real database
    // would: refusal reads "BEFORE UPDATE ON table", optionally followed by
    // " WHEN condition" on OLD or NEW columns. allow() lifts it again.
    void refuse(const QString& name, const QString& refusal);
    void allow(const QString& name);
    // Another program holding the store so that nobody can even read it: the
    // embedded file under an exclusive lock, on a server the design tables
    // locked against every access. Held until the object goes.
    class TReadLock
    {
    public:
        explicit TReadLock(const TTestStore& store);
        ~TReadLock();
        Q_DISABLE_COPY_MOVE(TReadLock)

    private:
        QString FConnectionName;
    };

    // The names of everything the store's schema holds (tables, indexes,
    // triggers, views), lower-cased and sorted.
    QStringList objectNames();

    // The test's own connection to the store (QSQLITE or QPSQL).
    QSqlDatabase db() const;

    static QString sourceDir();

private:
    void createSqlite(TContent content);
    void createOnServer(TContent content);

    TTestBackend FBackend;
    QTemporaryDir FDir;
    QString FPath;
    QString FDatabase; // on the server
    QString FConnectionName;
    bool FOpen = false;
    QHash<QString, QString> FRefusals; // name -> table
    QString FWhy;
};

// Declares store on backend; skips the test when the server is not configured
// and the run does not require it, fails it when it does.
#define VELLMARK_TEST_STORE(store, backend, ...)                                                                      \
    TTestStore store(backend __VA_OPT__(, ) __VA_ARGS__);                                                              \
    do {                                                                                                               \
        if (!store.isOpen()) {                                                                                         \
            if (TTestStore::serverRequired())                                                                          \
                QFAIL(qPrintable(store.why()));                                                                        \
            QSKIP(qPrintable(store.why()));                                                                            \
        }                                                                                                              \
    } while (false)
