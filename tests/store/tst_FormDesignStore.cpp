// The form layout designer's writes on a real store: all or nothing, the
// first save of a window by two designers, rows read in insertion order, and
// writes that find no row failing.
#include "TTestStore.h"

#include "store/TFormDesignStore.h"
#include "store/TSqliteHandle.h"
#include "store/TStoreConnection.h"

#include <QSemaphore>
#include <QSet>
#include <QSqlDatabase>
#include <QThread>
#include <QTest>

#include <memory>
#include <sqlite3.h>

// Who the writes of these tests are recorded as.
static const TRevisionNote TestNote{QStringLiteral("tester"), QStringLiteral("test"), {}};

namespace {

const QString Code = QStringLiteral("FRM_STORE");

QVariantMap control(const QString& name, const QString& cls = QStringLiteral("TEdit"), const QVariantMap& more = {})
{
    return TTestStore::controlRow(Code, name, cls, more);
}

// Everything a save may touch, to see that a failed one touched nothing.
QList<QVariantList> dump(TTestStore& store)
{
    // Header rows come first, then the control rows by id, so two dumps are equal only if no
    // listed value, row or order changed.
    return store.rows(QStringLiteral("select designCode, ParentHeight, Createman, editman from SD_FormControl_Design "
                                     "order by designCode"))
           + store.rows(QStringLiteral("select controlName, controlLeft, controlTop, controlWidth, controlHeight, "
                                       "Caption from SD_FormControl_Design_sub order by id"));
}

TSaveBasis changedOf(const std::optional<THeaderRow>& header, const QList<TControlRow>& rows)
{
    // The basis names the header as the designer last read it and the rows it is about to change.
    // A save can compare this header with the stored one to see whether another save came between.
    TSaveBasis basis{header, {}, {}, false};
    for (const TControlRow& row : rows)
        basis.addChanged(row);
    return basis;
}

TLayoutWrites moveEvery(const QList<TControlRow>& rows, int left)
{
    // One write per row, each setting only the left position. parentHeight stays unset, so a
    // caller that wants the height written has to add it.
    TLayoutWrites writes;
    for (const TControlRow& row : rows)
        writes.controls << TControlWrite{row, {{lcLeft, left}}};
    return writes;
}

// The busy handler of an SQLite connection that says when it first has to
// wait for another connection's lock, then waits as the store's own would.
int noteWaiting(void* waits, int attempt)
{
    // SQLite passes 0 on the first call for a lock, so the semaphore is released once for each
    // wait and not for every retry.
    if (attempt == 0)
        static_cast<QSemaphore*>(waits)->release();
    sqlite3_sleep(1);
    // A nonzero result makes SQLite try again. After 3000 pauses of at least a millisecond each,
    // roughly three seconds or more, the 0 makes the waiting call fail as busy.
    return attempt < 3000 ? 1 : 0;
}

} // namespace

// Each test gets a fresh store from init. FStore prepares and inspects the data on its own
// connection, while the stores returned by open() work on separate named connections, as different
// designers would.
class TstFormDesignStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsRowsInInsertionOrder();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void twoFirstSavesOfOneWindow();
    void twoFirstSavesAtOnce();
    void givenUpSaveChangesNothing();
    void readsChangedRowsUntilAnotherSave_data();
    void readsChangedRowsUntilAnotherSave();
    void columnWriteChecksWhatWasRead_data();
    void columnWriteChecksWhatWasRead();
    void rowsFoundByStoredNameWithoutIdentity();

private:
    TFormDesignStore& open(const QString& connection);
    // Whether a second connection came to wait for a lock another holds
    // (on SQLite, sqliteWaits is released by its busy handler).
    bool waitUntilBlocked(QSemaphore& sqliteWaits);

    std::unique_ptr<TTestStore> FStore;
    QStringList FConnections;
    // Shared pointers keep each store at a fixed address, so a reference returned by open() stays
    // valid when a later call makes the list grow.
    QList<std::shared_ptr<TFormDesignStore>> FStores;
};

void TstFormDesignStore::init()
{
    FStore = std::make_unique<TTestStore>();
}

void TstFormDesignStore::cleanup()
{
    // The stores hold the database connections, so they go first; then the connections are removed
    // by name, and at last the test store itself.
    FStores.clear();
    for (const QString& connection : std::as_const(FConnections))
        TStoreConnection::remove(connection);
    FConnections.clear();
    FStore.reset();
}

TFormDesignStore& TstFormDesignStore::open(const QString& connection)
{
    // The function returns a reference and cannot leave through a checking macro, so a failed open
    // ends the program. The name is recorded only after success, for cleanup to remove.
    const QString problem = TStoreConnection::open(connection, FStore->connectionString());
    if (!problem.isEmpty())
        qFatal("cannot open %s: %s", qPrintable(connection), qPrintable(problem));
    FConnections << connection;
    FStores << std::make_shared<TFormDesignStore>(QSqlDatabase::database(connection));
    return *FStores.last();
}

void TstFormDesignStore::readsRowsInInsertionOrder()
{
    // The host built the group box first and the check box on it: an index
    // on the names would return the check box first.
    FStore->addControl(control(QStringLiteral("zGroup"), QStringLiteral("tcxgroupbox")));
    FStore->addControl(control(QStringLiteral("aCheck"), QStringLiteral("TCheckBox")));
    FStore->addControl(control(QStringLiteral("mEdit")));
    // Rewrites the row that was added first. PostgreSQL stores an updated row as a new version, so
    // a query without an ordering could now return zGroup last.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set controlLeft = 1 where controlName = 'zGroup'"));

    TFormDesignStore& store = open(QStringLiteral("reader"));
    QList<TControlRow> rows;
    QCOMPARE(store.readControls(Code, rows), QString());
    QStringList names;
    for (const TControlRow& row : rows)
        names << row.controlName;
    // Sorted by name the answer would be aCheck, mEdit, zGroup, so this order cannot come from an
    // index on the names.
    QCOMPARE(names, (QStringList{"zGroup", "aCheck", "mEdit"}));
}

void TstFormDesignStore::failedSaveChangesNothing_data()
{
    // table names the table whose updates a trigger refuses, and when narrows the trigger to one
    // row. An empty table name selects the other case, where a row is deleted after it was read.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("when");
    const QString controls = QStringLiteral("SD_FormControl_Design_sub");
    QTest::newRow("first control") << controls << QStringLiteral("OLD.controlName = 'a1'");
    QTest::newRow("third control") << controls << QStringLiteral("OLD.controlName = 'a3'");
    QTest::newRow("header after the controls") << QStringLiteral("SD_FormControl_Design") << QString();
    // A write that finds no row fails as well.
    QTest::newRow("a row that is gone") << QString() << QString();
}

void TstFormDesignStore::failedSaveChangesNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, when);
    // The header exists beforehand, so the save has to update it, and a trigger on updates can
    // refuse that.
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), Code}, {QStringLiteral("ParentHeight"), 250},
                    {QStringLiteral("Createman"), QStringLiteral("张三")}});
    for (const char* name : {"a1", "a2", "a3", "a4"})
        FStore->addControl(control(QLatin1String(name)));
    TFormDesignStore& store = open(QStringLiteral("writer"));
    // Read before the delete or the trigger below. In the deleted case the save therefore still
    // tries to write a3.
    QList<TControlRow> rows;
    QCOMPARE(store.readControls(Code, rows), QString());
    if (table.isEmpty())
        FStore->exec(QStringLiteral("delete from SD_FormControl_Design_sub where controlName = 'a3'"));
    else
        FStore->refuse(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE ON ") + table
                                                     + (when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when));
    // Taken after the delete, so the comparison at the end measures the save alone.
    const QList<QVariantList> before = dump(*FStore);

    TStoredLayout now;
    // All four controls would move to 99. With a3 refused or gone, a write of a1 or a2 that had
    // gone through already would show in the dump unless it is rolled back.
    const auto result = store.saveLayout(
        Code, QStringLiteral("李四"), 300, {}, [&](const TStoredLayout&) { return std::optional(moveEvery(rows, 99)); },
        now, TestNote);
    QCOMPARE(result.result, TSaveOutcome::TResult::Failed);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(dump(*FStore), before);
}

void TstFormDesignStore::twoFirstSavesOfOneWindow()
{
    // The two saves follow one another here; twoFirstSavesAtOnce covers the case where they
    // overlap.
    FStore->addControl(control(QStringLiteral("a1")));
    TFormDesignStore& first = open(QStringLiteral("first"));
    TFormDesignStore& second = open(QStringLiteral("second"));
    QList<TControlRow> rows;
    QCOMPARE(second.readControls(Code, rows), QString());
    // Both designers read the window while it had no header row.
    std::optional<THeaderRow> header;
    QCOMPARE(first.readFormRecord(Code, header), QString());
    QVERIFY(!header);
    QCOMPARE(second.readFormRecord(Code, header), QString());
    QVERIFY(!header);

    TStoredLayout now;
    // Returns writes that hold nothing, which still makes a save: it creates the header row.
    // Returning no writes at all would give the save up.
    const auto nothing = [](const TStoredLayout&) { return std::optional(TLayoutWrites{}); };
    QCOMPARE(first.saveLayout(Code, QStringLiteral("张三"), 250, {}, nothing, now, TestNote).result, TSaveOutcome::TResult::Saved);
    QCOMPARE(now.header->Createman.toString(), QStringLiteral("张三"));

    // The second finds the first's header, names its creator, and edits it.
    QVariant creator;
    QCOMPARE(second.saveLayout(
                 Code, QStringLiteral("李四"), 320, {},
                 [&](const TStoredLayout& stored) {
                     // The callback sees the layout as stored at the time of the save, so it gets
                     // the header that the first designer made, although the second had read none.
                     creator = stored.header ? stored.header->Createman : QVariant();
                     TLayoutWrites writes = moveEvery(rows, 5);
                     // Needed for the height to change: the 320 passed as an argument does not
                     // alter a header that already exists, as the 250 left in twoFirstSavesAtOnce
                     // shows.
                     writes.parentHeight = 320;
                     return std::optional(writes);
                 },
                 now, TestNote).result,
             TSaveOutcome::TResult::Saved);
    QCOMPARE(creator.toString(), QStringLiteral("张三"));
    // One row only: the creator stays the first designer, while the editor and the height come
    // from the second.
    QCOMPARE(FStore->rows(QStringLiteral("select Createman, editman, ParentHeight from SD_FormControl_Design")),
             (QList<QVariantList>{{"张三", "李四", 320}}));
    QCOMPARE(FStore->scalar(QStringLiteral("select controlLeft from SD_FormControl_Design_sub")).toInt(), 5);
}

void TstFormDesignStore::twoFirstSavesAtOnce()
{
    // The second save starts on another connection while the first holds the
    // window, before it has committed its new header row, and the first goes
    // on only once the second waits for it: a save that looked for the header
    // and then inserted one would have found none and inserted a second.
    FStore->addControl(control(QStringLiteral("a1")));
    TFormDesignStore& first = open(QStringLiteral("first"));
    const QString connectionString = FStore->connectionString();
    // Released by noteWaiting when the second connection first meets a lock. On a server backend
    // it stays unused and waitUntilBlocked asks the server.
    QSemaphore secondWaits;
    TSaveOutcome secondResult;
    // The connection is opened, used and removed inside the thread, because Qt allows a database
    // connection to be used only by the thread that made it.
    std::unique_ptr<QThread> second(QThread::create([&] {
        {
            // Leaving here means that no second save ever waits, so waitUntilBlocked runs into its
            // deadline and the check of waited reports it.
            if (!TStoreConnection::open(QStringLiteral("second"), connectionString).isEmpty())
                return;
            const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("second"));
            // The handle is null on other backends. SQLite keeps one busy handler per connection,
            // so this replaces the one in force and has to come after the open.
            if (sqlite3* handle = SqliteHandle(db))
                sqlite3_busy_handler(handle, noteWaiting, &secondWaits);
            TFormDesignStore store(db);
            TStoredLayout now;
            secondResult = store.saveLayout(
                Code, QStringLiteral("李四"), 320, {}, [](const TStoredLayout&) { return std::optional(TLayoutWrites{}); },
                now, TestNote);
        }
        // Stands outside the inner block, so that db and the store built on it are gone before the
        // connection is removed.
        TStoreConnection::remove(QStringLiteral("second"));
    }));

    bool waited = false;
    TStoredLayout now;
    QCOMPARE(first.saveLayout(Code, QStringLiteral("张三"), 250, {},
                              [&](const TStoredLayout&) {
                                  // Started from within the first save's callback, while its
                                  // transaction is still open. Starting the thread earlier would
                                  // let the second save win the race.
                                  second->start();
                                  // Must not wait for the second save to finish: it cannot until
                                  // this callback returns and the first save commits.
                                  waited = waitUntilBlocked(secondWaits);
                                  return std::optional(TLayoutWrites{});
                              },
                              now, TestNote).result,
             TSaveOutcome::TResult::Saved);
    // The thread has to end before secondResult is read, since it writes that variable and nothing
    // else guards it.
    QVERIFY(second->wait(QDeadlineTimer(60000)));
    QVERIFY2(waited, "the second save never waited for the first");
    QVERIFY2(secondResult.result == TSaveOutcome::TResult::Saved, qPrintable(secondResult.reason));
    // A single row shows that the second save found the first's header. Its height is still 250
    // because the second returned no writes.
    QCOMPARE(FStore->rows(QStringLiteral("select Createman, editman, ParentHeight from SD_FormControl_Design")),
             (QList<QVariantList>{{"张三", "李四", 250}}));
}

bool TstFormDesignStore::waitUntilBlocked(QSemaphore& sqliteWaits)
{
    // The handler releases the semaphore at the first blocked attempt, so this normally returns
    // long before the 30 seconds are over.
    if (FStore->backend() == TTestBackend::Sqlite)
        return sqliteWaits.tryAcquire(1, 30000);
    // On the server: a session of this database waits for a lock.
    const QDeadlineTimer deadline(30000);
    // Asks through the test store's own connection, which takes no part in the two saves and so is
    // not blocked by them. Restricting the count to the current database keeps sessions elsewhere
    // on the server out of it.
    while (!deadline.hasExpired()) {
        if (FStore->scalar(QStringLiteral("select count(*) from pg_stat_activity "
                                          "where datname = current_database() and wait_event_type = 'Lock'"))
                .toInt()
            > 0)
            return true;
        QThread::msleep(5);
    }
    return false;
}

void TstFormDesignStore::givenUpSaveChangesNothing()
{
    // No header is inserted, so one that the save created before giving up would show as an extra
    // row in the dump.
    FStore->addControl(control(QStringLiteral("a1")));
    TFormDesignStore& store = open(QStringLiteral("writer"));
    const QList<QVariantList> before = dump(*FStore);
    TStoredLayout now;
    // A callback that returns no writes ends the save as GivenUp, which callers can tell from
    // Failed.
    QCOMPARE(store.saveLayout(Code, QStringLiteral("张三"), 250, {},
                              [](const TStoredLayout&) { return std::optional<TLayoutWrites>(); }, now, TestNote).result,
             TSaveOutcome::TResult::GivenUp);
    // Not even the header row that the save made sure of is left.
    QCOMPARE(dump(*FStore), before);
}

void TstFormDesignStore::readsChangedRowsUntilAnotherSave_data()
{
    QTest::addColumn<int>("changed");
    // Rows are asked for by a few hundred identities at a time.
    QTest::newRow("one") << 1;
    // 1100 identities do not fit one request of a few hundred, so the results of several requests
    // have to add up to the full set.
    QTest::newRow("more than fit one statement") << 1100;
}

void TstFormDesignStore::readsChangedRowsUntilAnotherSave()
{
    QFETCH(int, changed);
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), Code}, {QStringLiteral("ParentHeight"), 250},
                    {QStringLiteral("Createman"), QStringLiteral("张三")}});
    // Inserted before the others, so it comes first in insertion order and takeFirst below removes
    // exactly this row.
    FStore->exec(QStringLiteral("insert into SD_FormControl_Design_sub (designCode, controlName, controlClass, "
                                "controlLeft, Visible) values ('FRM_STORE', 'untouched', 'TEdit', 30, 1)"));
    // One transaction around the inserts, so that up to 1100 rows do not each cost a commit of
    // their own.
    QVERIFY(FStore->db().transaction());
    for (int i = 0; i < changed; ++i)
        FStore->addControl(control(QStringLiteral("c%1").arg(i)));
    QVERIFY(FStore->db().commit());
    TFormDesignStore& store = open(QStringLiteral("writer"));
    std::optional<THeaderRow> header;
    QList<TControlRow> rows;
    QCOMPARE(store.readFormRecord(Code, header), QString());
    QCOMPARE(store.readControls(Code, rows), QString());
    // From here on rows holds the changed controls only, and untouched is kept aside for the last
    // comparison.
    const TControlRow untouched = rows.takeFirst();
    QCOMPARE(untouched.controlName, QStringLiteral("untouched"));

    QSet<qlonglong> read;
    // Starts as true, so the first check for false can pass only if the callback really ran. The
    // second save then has to turn it back to true.
    bool allRows = true;
    const auto remember = [&](const TStoredLayout& stored) {
        allRows = stored.allRows;
        // The callback serves both saves; without clearing, the rows of the first would hide gaps
        // in the second.
        read.clear();
        for (const TControlRow& row : stored.controls)
            read << row.id.toLongLong();
        return std::optional(TLayoutWrites{});
    };
    QSet<qlonglong> wanted;
    for (const TControlRow& row : std::as_const(rows))
        wanted << row.id.toLongLong();

    // Another designer's write of one column stamps no header: the save
    // reads only the rows it was asked for.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set controlLeft = 5 where controlName = 'untouched'"));
    TStoredLayout now;
    // The basis carries the header as it is still stored, so the save trusts what was read and
    // fetches only the changed rows.
    QCOMPARE(store.saveLayout(Code, QStringLiteral("李四"), 250, changedOf(header, rows), remember, now, TestNote).result,
             TSaveOutcome::TResult::Saved);
    QVERIFY(!allRows);
    // The row named untouched is not in the set although its left position was changed, because
    // that write left the header alone.
    QCOMPARE(read, wanted);

    // Another save stamps it: every row is read.
    FStore->exec(QStringLiteral("update SD_FormControl_Design set editman = '王五'"));
    // Taken from the result of the save just made, so that this designer's own stamp does not
    // count as another's. Copied, since now is passed again as the place for the next result.
    const std::optional<THeaderRow> known = now.header;
    QCOMPARE(store.saveLayout(Code, QStringLiteral("李四"), 250, changedOf(known, rows), remember, now, TestNote).result,
             TSaveOutcome::TResult::Saved);
    QVERIFY(allRows);
    QCOMPARE(read, wanted + QSet<qlonglong>{untouched.id.toLongLong()});
}

void TstFormDesignStore::columnWriteChecksWhatWasRead_data()
{
    // meanwhile is run between the read and the write. result is held as an int so that the column
    // needs no registered enum type, and an invalid stored means that null or no row is expected.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariant>("stored");
    using R = TWriteOutcome::TResult;
    QTest::newRow("unchanged since read") << QString() << QVariant(0) << int(R::Written) << QVariant(0);
    // The control was read with a Visible of 1 and another writer made it null. The write must
    // report Changed and leave the null in place.
    QTest::newRow("changed by another") << QStringLiteral("update SD_FormControl_Design_sub set Visible = null")
                                        << QVariant(0) << int(R::Changed) << QVariant();
    // The stored 0 no longer matches the 1 that was read, but it equals the value to write, so
    // this counts as Written and not as a conflict.
    QTest::newRow("already what is written") << QStringLiteral("update SD_FormControl_Design_sub set Visible = 0")
                                             << QVariant(0) << int(R::Written) << QVariant(0);
    QTest::newRow("row gone") << QStringLiteral("delete from SD_FormControl_Design_sub") << QVariant(0)
                              << int(R::Failed) << QVariant();
}

void TstFormDesignStore::columnWriteChecksWhatWasRead()
{
    QFETCH(QString, meanwhile);
    QFETCH(QVariant, value);
    QFETCH(int, result);
    QFETCH(QVariant, stored);
    // A name with blanks around it: the row is found as stored.
    FStore->addControl(control(QStringLiteral(" padded ")));
    TFormDesignStore& store = open(QStringLiteral("writer"));
    QList<TControlRow> rows;
    QCOMPARE(store.readControls(Code, rows), QString());
    if (!meanwhile.isEmpty())
        FStore->exec(meanwhile);

    // Passes the value from the earlier read as the expected one, not the current one, since the
    // difference between the two is what the rows of data vary.
    QCOMPARE(int(store.writeControlColumn(Code, rows.first(), lcVisible, value, rows.first().stored[lcVisible], TestNote).result),
             result);
    const QVariant now = FStore->scalar(QStringLiteral("select Visible from SD_FormControl_Design_sub"));
    // Covers both the null column and the deleted row, where the query has no value to return.
    QCOMPARE(now.isNull(), !stored.isValid());
    if (stored.isValid())
        QCOMPARE(now.toInt(), stored.toInt());
}

void TstFormDesignStore::rowsFoundByStoredNameWithoutIdentity()
{
    // A store whose control table has no row identity: rows are found by
    // their names exactly as stored, blanks included.
    FStore->exec(QStringLiteral("create table plain as select designCode, controlName, controlClass, controlLeft, "
                                "controlTop, controlWidth, controlHeight, Visible, Caption, tabOrder "
                                "from SD_FormControl_Design_sub"));
    FStore->exec(QStringLiteral("drop table SD_FormControl_Design_sub"));
    // The copied table carries the columns but no id. All of this happens before the writer opens
    // the store, so it meets the table in this shape.
    FStore->exec(QStringLiteral("alter table plain rename to SD_FormControl_Design_sub"));
    FStore->addControl(control(QStringLiteral(" padded ")));
    FStore->addControl(control(QStringLiteral("padded")));

    TFormDesignStore& store = open(QStringLiteral("writer"));
    QList<TControlRow> rows;
    QCOMPARE(store.readControls(Code, rows), QString());
    QCOMPARE(rows.size(), 2);
    // Without an identity column the id stays invalid, which leaves the stored name as the only
    // way to tell the rows apart.
    QVERIFY(!rows.first().id.isValid());
    TStoredLayout now;
    QStringList read;
    // With no ids to give, the basis asks for the row by its name, with the blanks as they were
    // read.
    QCOMPARE(store.saveLayout(Code, QStringLiteral("张三"), 250, {{}, {}, {rows.first().controlName}, false},
                              [&](const TStoredLayout& stored) {
                                  for (const TControlRow& row : stored.controls)
                                      read << row.controlName;
                                  return std::optional(TLayoutWrites{{TControlWrite{rows.first(), {{lcLeft, 7}}}}, {}});
                              },
                              now, TestNote).result,
             TSaveOutcome::TResult::Saved);
    // Had the names been trimmed before comparing, the row named padded would have been read as
    // well.
    QCOMPARE(read, QStringList{QStringLiteral(" padded ")});
    // Only the row with blanks moved to 7; its neighbour keeps the 30 it was added with. Ordering
    // by the left position puts the moved row first.
    QCOMPARE(FStore->rows(QStringLiteral("select controlName, controlLeft from SD_FormControl_Design_sub "
                                         "order by controlLeft")),
             (QList<QVariantList>{{" padded ", 7}, {"padded", 30}}));
}

QTEST_GUILESS_MAIN(TstFormDesignStore)
#include "tst_FormDesignStore.moc"

