// The store file under the library changing during a session: deleted,
// replaced, made read-only, locked by a second writer; and the Chinese reasons
// that a failed statement gives on each backend.
#include "TOwnerPermissions.h"
#include "TTestStore.h"

#include "store/TBoundStatement.h"
#include "store/TStoreConnection.h"
#include "store/TStoreReason.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The name under which init() opens the connection and db() looks it up. The tests hold the name
// and not a lasting QSqlDatabase, so cleanup() can remove the connection.
const QString Connection = QStringLiteral("faults");
// This text and the next two are compared in full, both with what real faults give and with the
// table in reasons_data(), so a change of wording in the store must be made here too.
const QString Moved = QStringLiteral("设计库文件已被删除、移走或替换，修改没有写入");
const QString Busy = QStringLiteral("设计库正忙：另一个用户或程序正在写入，请稍后再试");
const QString ReadOnly = QStringLiteral("设计库是只读的，无法写入");

} // namespace

// Three tests bring about a fault on a real store file and one locks a store on each backend; they
// compare what update() returns. The other two feed prepared errors and texts to StoreReason and
// UserReason. Qt Test calls init() and cleanup() around every data row, so a file deleted or
// replaced in one row is not missed by the next.
class tst_StoreFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeToAFileThatIsGoneIsRefused_data();
    void writeToAFileThatIsGoneIsRefused();
    void replacedFileStaysIntact();
    void readOnlyStoreListsAndRefusesWrites();
    void lockedStoreIsReportedBusy_data() { TTestStore::addBackendRows(); }
    void lockedStoreIsReportedBusy();
    void reasons_data();
    void reasons();
    void usersReadNoDriverText_data();
    void usersReadNoDriverText();

private:
    // Returns an empty string when the write went through, otherwise the reason.
    QString update();
    // The false keeps Qt from opening a closed connection again when it is looked up, which would
    // hide the very faults tested here.
    QSqlDatabase db() const { return QSqlDatabase::database(Connection, false); }

    std::unique_ptr<TTestStore> FStore;
};

void tst_StoreFaults::init()
{
    FStore = std::make_unique<TTestStore>();
    // The row that update() changes; its design code must stay F1 to match.
    FStore->addControl(TTestStore::controlRow(QStringLiteral("F1"), QStringLiteral("edtA"), QStringLiteral("TEdit")));
    QCOMPARE(TStoreConnection::open(Connection, FStore->connectionString()), QString());
}

void tst_StoreFaults::cleanup()
{
    // The connection goes first, while the store it was opened on still exists.
    TStoreConnection::remove(Connection);
    FStore.reset();
}

// One write as the windows make it.
QString tst_StoreFaults::update()
{
    QSqlQuery query(db());
    return execBound(query, QStringLiteral("update SD_FormControl_Design_sub set Caption=? where designCode=?"),
                     {QStringLiteral("新"), QStringLiteral("F1")});
}

void tst_StoreFaults::writeToAFileThatIsGoneIsRefused_data()
{
    QTest::addColumn<QString>("journalMode");
    QTest::addColumn<bool>("transaction");
    QTest::newRow("rollback journal") << QStringLiteral("delete") << false;
    // Stores that earlier versions switched to write-ahead logging stay so.
    QTest::newRow("write-ahead log") << QStringLiteral("wal") << false;
    // Within a transaction the refusal comes at the commit and not at the statement, so this row
    // takes a different path through the test.
    QTest::newRow("write-ahead log, in a transaction") << QStringLiteral("wal") << true;
}

void tst_StoreFaults::writeToAFileThatIsGoneIsRefused()
{
    QFETCH(QString, journalMode);
    QFETCH(bool, transaction);
    QSqlQuery(db()).exec(QStringLiteral("PRAGMA journal_mode=") + journalMode);
    // A first write must succeed in the chosen journal mode. The refusal further down can then be
    // put down to the missing file alone.
    QCOMPARE(update(), QString());

    // On POSIX systems an open file can be unlinked and stays usable through its descriptor.
    // Without a check, writes would go on into a file that nobody can open any more.
    QVERIFY(QFile::remove(FStore->path()));
    if (transaction) {
        QVERIFY(db().transaction());
        // The update itself reports success here, so a caller that ignores the result of commit()
        // would believe the change was stored.
        QCOMPARE(update(), QString());
        QVERIFY(!db().commit());
        QCOMPARE(StoreReason(db().lastError(), QSqlDriver::SQLite), Moved);
    } else {
        QCOMPARE(update(), Moved);
    }
    // The refused write must not have made a new file at the old path either.
    QVERIFY(!QFile::exists(FStore->path()));
}

void tst_StoreFaults::replacedFileStaysIntact()
{
    // Another database moved over the store's path, as a restore from a backup does.
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.sqlite"));
    {
        // The inner block ends the life of make before removeDatabase() is called; Qt warns about
        // a connection still in use while a QSqlDatabase refers to it.
        QSqlDatabase make = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        make.setDatabaseName(other);
        QVERIFY(make.open());
        QVERIFY(QSqlQuery(make).exec(QStringLiteral("create table kept (x int)")));
        QVERIFY(QSqlQuery(make).exec(QStringLiteral("insert into kept values (7)")));
        make.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Read after the connection is closed, so that the bytes are final before they are compared.
    const QByteArray before = TTestStore::fileBytes(other);
    QVERIFY(!before.isEmpty());
    // QFile::rename() does not overwrite an existing file, so the store's own file has to go
    // first.
    QVERIFY(QFile::remove(FStore->path()));
    QVERIFY(QFile::rename(other, FStore->path()));

    QCOMPARE(update(), Moved);
    // Refusing the write is not enough: the database now at this path must be unchanged to the
    // byte.
    QCOMPARE(TTestStore::fileBytes(FStore->path()), before);
}

void tst_StoreFaults::readOnlyStoreListsAndRefusesWrites()
{
    // init() opened the store while it was writable. That connection is dropped so that the one
    // below meets the read-only file from the start.
    TStoreConnection::remove(Connection);
    QVERIFY(QFile::setPermissions(FStore->path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Mode bits alone do not hold back a process running as root. The test goes no further unless
    // active() answers true.
    const TOwnerPermissions permissions;
    QVERIFY(permissions.active());

    // Opening and listing must work on a read-only store; only the write at the end is refused.
    QCOMPARE(TStoreConnection::open(Connection, FStore->connectionString()), QString());
    QSqlQuery list(db());
    QVERIFY(list.exec(QStringLiteral("select controlName from SD_FormControl_Design_sub")));
    QVERIFY(list.next());
    QCOMPARE(list.value(0).toString(), QStringLiteral("edtA"));
    // Ends the select, and with it the read lock, before the write is tried.
    list.finish();
    QCOMPARE(update(), ReadOnly);
    TStoreConnection::remove(Connection);
    QFile::setPermissions(FStore->path(), QFile::ReadOwner | QFile::WriteOwner);
}

void tst_StoreFaults::lockedStoreIsReportedBusy()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    store.addControl(TTestStore::controlRow(QStringLiteral("F1"), QStringLiteral("edtA"), QStringLiteral("TEdit")));
    // init() has already opened this name on FStore. Opening it on the backend's store makes
    // update() write where the lock is held.
    QCOMPARE(TStoreConnection::open(Connection, store.connectionString()), QString());
    // A second writer (another host) holds the store's write lock, or on a
    // server the rows, and keeps its transaction open: the write waits a
    // little, then gives up as busy rather than freezing the window.
    const QString writer = QStringLiteral("writer");
    QCOMPARE(TStoreConnection::open(writer, store.connectionString()), QString());
    {
        // other and hold live in this block only, so no handle to the writer's connection is left
        // when it is removed.
        QSqlDatabase other = QSqlDatabase::database(writer, false);
        QSqlQuery hold(other);
        if (backend == TTestBackend::Sqlite) {
            // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would take none until
            // the first write and would block nobody here.
            QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        } else {
            // Row locks last until the transaction ends. Without one, the locks of the select
            // would be gone as soon as it finished.
            QVERIFY(other.transaction());
            QVERIFY(hold.exec(QStringLiteral("select * from SD_FormControl_Design_sub for update")));
        }
        QCOMPARE(update(), Busy);
        // Ends the statement before the transaction is rolled back.
        hold.finish();
        if (backend == TTestBackend::Sqlite)
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
        else
            QVERIFY(other.rollback());
    }
    TStoreConnection::remove(writer);
    // The same write now succeeds, so the lock was the only obstacle and the connection is still
    // usable after having been refused.
    QCOMPARE(update(), QString());
}

void tst_StoreFaults::reasons_data()
{
    // The two enum values travel as int and are cast back in reasons().
    QTest::addColumn<int>("dbms");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("reason");
    const int statement = QSqlError::StatementError;
    QTest::newRow("SQLite missing table") << int(QSqlDriver::SQLite) << QStringLiteral("1")
                                          << QStringLiteral("no such table: SD_FormGrid_Main") << statement
                                          << QStringLiteral("设计库缺少数据表 SD_FormGrid_Main");
    QTest::newRow("SQLite missing column") << int(QSqlDriver::SQLite) << QStringLiteral("1")
                                           << QStringLiteral("no such column: id") << statement
                                           << QStringLiteral("设计库缺少字段 id");
    // SQLite's extended codes carry the primary code in the low byte: 517 is 2 * 256 + 5, and 5 is
    // SQLITE_BUSY. Comparing with 5 alone would miss it.
    QTest::newRow("SQLite busy snapshot") << int(QSqlDriver::SQLite) << QStringLiteral("517")
                                          << QStringLiteral("database is locked") << statement << Busy;
    QTest::newRow("SQLite read-only") << int(QSqlDriver::SQLite) << QStringLiteral("8")
                                      << QStringLiteral("attempt to write a readonly database") << statement << ReadOnly;
    // 1032 is 4 * 256 + 8, so its low byte is the read-only code of the row above, and the text is
    // the same as well. Only the full code tells a moved file from a read-only one, so it has to
    // be looked at before the low byte.
    QTest::newRow("SQLite file moved") << int(QSqlDriver::SQLite) << QStringLiteral("1032")
                                       << QStringLiteral("attempt to write a readonly database") << statement << Moved;
    QTest::newRow("PostgreSQL missing table")
        << int(QSqlDriver::PostgreSQL) << QStringLiteral("42P01")
        << QStringLiteral("ERROR:  relation \"sd_formgrid_main\" does not exist") << statement
        << QStringLiteral("设计库缺少数据表 sd_formgrid_main");
    QTest::newRow("PostgreSQL read-only") << int(QSqlDriver::PostgreSQL) << QStringLiteral("25006")
                                          << QStringLiteral("cannot execute UPDATE in a read-only transaction")
                                          << statement << ReadOnly;
    QTest::newRow("PostgreSQL lock timeout") << int(QSqlDriver::PostgreSQL) << QStringLiteral("55P03")
                                             << QStringLiteral("canceling statement due to lock timeout")
                                             << statement << Busy;
    QTest::newRow("PostgreSQL terminated") << int(QSqlDriver::PostgreSQL) << QStringLiteral("57P01")
                                           << QStringLiteral("terminating connection due to administrator command")
                                           << statement << QStringLiteral("与设计库的连接已断开");
    // There is no code to go by here; the error's type, ConnectionError, marks the lost
    // connection.
    QTest::newRow("PostgreSQL server gone") << int(QSqlDriver::PostgreSQL) << QString()
                                            << QStringLiteral("server closed the connection unexpectedly")
                                            << int(QSqlError::ConnectionError) << QStringLiteral("与设计库的连接已断开");
    // Qt's ODBC driver gives psqlODBC's own error number and the server's message.
    QTest::newRow("PostgreSQL through ODBC, lock timeout")
        << int(QSqlDriver::PostgreSQL) << QStringLiteral("1")
        << QStringLiteral("ERROR: canceling statement due to lock timeout;\nError while executing the query")
        << statement << Busy;
    // Through ODBC the code is 1 for a lock timeout, a missing table and a read-only transaction
    // alike, so the cause must be found in the message. SQLite uses 1 too, which is why the kind
    // of database is passed along.
    QTest::newRow("PostgreSQL through ODBC, missing table")
        << int(QSqlDriver::PostgreSQL) << QStringLiteral("1")
        << QStringLiteral("ERROR: relation \"sd_formgrid_main\" does not exist;\nError while executing the query")
        << statement << QStringLiteral("设计库缺少数据表 sd_formgrid_main");
    QTest::newRow("PostgreSQL through ODBC, read-only")
        << int(QSqlDriver::PostgreSQL) << QStringLiteral("1")
        << QStringLiteral("ERROR: cannot execute UPDATE in a read-only transaction;\nError while executing the query")
        << statement << ReadOnly;
    QTest::newRow("SQL Server invalid object")
        << int(QSqlDriver::MSSqlServer) << QStringLiteral("208")
        << QStringLiteral("[FreeTDS][SQL Server]Invalid object name 'SD_FormGrid_Main'.") << statement
        << QStringLiteral("设计库缺少数据表 SD_FormGrid_Main");
    // A deadlock victim can simply try again, so it gets the same reason as a busy store.
    QTest::newRow("SQL Server deadlock") << int(QSqlDriver::MSSqlServer) << QStringLiteral("1205")
                                         << QStringLiteral("Transaction was deadlocked") << statement << Busy;
    // An error that matches no known case keeps the database's own text after a general sentence.
    // usersReadNoDriverText() covers how that text is cut off for users.
    QTest::newRow("anything else keeps the database's account")
        << int(QSqlDriver::SQLite) << QStringLiteral("19") << QStringLiteral("UNIQUE constraint failed: t.x")
        << statement << QStringLiteral("数据库语句执行失败：UNIQUE constraint failed: t.x");
}

void tst_StoreFaults::reasons()
{
    QFETCH(int, dbms);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, reason);
    // The text goes in as the database's part of the error, and the driver's part stays empty.
    const QSqlError error(QString(), text, QSqlError::ErrorType(type), code);
    QCOMPARE(StoreReason(error, QSqlDriver::DbmsType(dbms)), reason);
}

void tst_StoreFaults::usersReadNoDriverText_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("shown");
    // Reasons that the store words itself must pass through UserReason() unchanged.
    QTest::newRow("busy") << Busy << Busy;
    QTest::newRow("file moved") << Moved << Moved;
    QTest::newRow("missing table")
        << QStringLiteral("设计库缺少数据表 SD_FormGrid_Main") << QStringLiteral("设计库缺少数据表 SD_FormGrid_Main");
    QTest::newRow("row gone") << RowGoneReason() << RowGoneReason();
    const QString failed = QStringLiteral("数据库语句执行失败");
    // Built with StoreReason() and not written out, so the row follows the real form of that text.
    // Only the part before the colon may be shown.
    QTest::newRow("the database's own account")
        << StoreReason(QSqlError(QString(), QStringLiteral("UNIQUE constraint failed: t.x"), QSqlError::StatementError,
                                 QStringLiteral("19")),
                       QSqlDriver::SQLite)
        << failed;
    // Text that is not one of the store's reasons is replaced as a whole, and so is an empty one
    // in the next row.
    QTest::newRow("a driver's text") << QStringLiteral("[unixODBC][FreeTDS][SQL Server]Unable to connect") << failed;
    QTest::newRow("nothing said") << QString() << failed;
}

void tst_StoreFaults::usersReadNoDriverText()
{
    QFETCH(QString, reason);
    // QTEST compares with the "shown" column of the current row, so that column needs no QFETCH.
    QTEST(UserReason(reason), "shown");
}

// Defines main(), as the backend tests do, so the two files have to be built as separate programs.
QTEST_GUILESS_MAIN(tst_StoreFaults)
#include "tst_store_faults.moc"
