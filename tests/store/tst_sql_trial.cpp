// The trial run of a typed statement: its own connection, its time limit, the
// user's cancel, and what SQLite refuses whatever the statement looks like.
#include "TTestStore.h"

#include "store/TSqlTrial.h"
#include "store/TStoreConnection.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Runs typed SQL through TSqlTrial and checks the outcome: Accepted, Refused, TimedOut or
// Cancelled. init opens the connection "shared" on a new store before each test, and cleanup
// removes it before the store is dropped. A trial receives that connection but works on one of its
// own, so several tests query shared() afterwards to see that nothing changed. The options set the
// time limit and the keepGoing callback, through which the user cancels.
const QString Connection = QStringLiteral("shared");
// The recursion has no end condition, and count(*) cannot give its row before the recursion ends.
// The statement therefore never returns by itself, and only a limit or a cancel stops it.
const QString Runaway = QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r) "
                                       "select count(*) from r");

} // namespace

// Lets an outcome be stored in a QVariant, which the outcome column of a data table needs.
Q_DECLARE_METATYPE(TSqlTrial::TOutcome)

class tst_SqlTrial : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void plainSelectIsAccepted();
    void otherFilesAreOutOfReach_data();
    void otherFilesAreOutOfReach();
    void settingPragmasIsRefused();
    void runawayStopsAtTheTimeLimit();
    void userCancelsARunaway_data();
    void userCancelsARunaway();
    void oneLongStepIsNoSuccess_data();
    void oneLongStepIsNoSuccess();
    void sharedConnectionIsUntouched();

private:
    // With false, the lookup returns the connection as it is and does not try to reopen it.
    QSqlDatabase shared() const { return QSqlDatabase::database(Connection, false); }

    std::unique_ptr<TTestStore> FStore;
};

void tst_SqlTrial::init()
{
    FStore = std::make_unique<TTestStore>();
    QCOMPARE(TStoreConnection::open(Connection, FStore->connectionString()), QString());
}

void tst_SqlTrial::cleanup()
{
    // The connection is closed first, while the store behind it still exists.
    TStoreConnection::remove(Connection);
    FStore.reset();
}

void tst_SqlTrial::plainSelectIsAccepted()
{
    TSqlTrial trial(shared(), {});
    QCOMPARE(trial.run(QStringLiteral("select controlName from SD_FormControl_Design_sub")).outcome,
             TSqlTrial::TOutcome::Accepted);
    // The same trial object takes another statement; a refusal is an outcome with a reason.
    const TSqlTrial::TResult refused = trial.run(QStringLiteral("select * from NoSuchTable"));
    QCOMPARE(refused.outcome, TSqlTrial::TOutcome::Refused);
    QCOMPARE(refused.reason, QStringLiteral("设计库缺少数据表 NoSuchTable"));
}

void tst_SqlTrial::otherFilesAreOutOfReach_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("attach") << QStringLiteral("ATTACH DATABASE '%1' AS other");
    // A check that only searches the text for "select" would let this one through.
    QTest::newRow("attach behind a select word") << QStringLiteral("attach '%1' as selected");
    QTest::newRow("vacuum into") << QStringLiteral("VACUUM INTO '%1'");
}

void tst_SqlTrial::otherFilesAreOutOfReach()
{
    QFETCH(QString, sql);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("created.sqlite"));
    TSqlTrial trial(shared(), {});
    // Any outcome but Accepted will do; what matters is that no file appears and nothing is
    // attached.
    QVERIFY(trial.run(sql.arg(target)).outcome != TSqlTrial::TOutcome::Accepted);
    QVERIFY(!QFileInfo::exists(target));
    QSqlQuery databases(QStringLiteral("PRAGMA database_list"), shared());
    int count = 0;
    while (databases.next())
        ++count;
    QCOMPARE(count, 1);
}

void tst_SqlTrial::settingPragmasIsRefused()
{
    TSqlTrial trial(shared(), {});
    // The second statement would lift the trial's own write guard, and the first would change the
    // store file lastingly.
    for (const QString& sql : {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA query_only=0"),
                               QStringLiteral("PRAGMA writable_schema=ON")})
        QCOMPARE(trial.run(sql).outcome, TSqlTrial::TOutcome::Refused);
    QCOMPARE(trial.run(QStringLiteral("PRAGMA user_version")).outcome, TSqlTrial::TOutcome::Accepted);
    QSqlQuery mode(QStringLiteral("PRAGMA journal_mode"), shared());
    QVERIFY(mode.next());
    QCOMPARE(mode.value(0).toString(), QStringLiteral("delete"));
}

void tst_SqlTrial::runawayStopsAtTheTimeLimit()
{
    TSqlTrial::TOptions options;
    options.timeLimitMs = 200;
    TSqlTrial trial(shared(), options);
    QCOMPARE(trial.run(Runaway).outcome, TSqlTrial::TOutcome::TimedOut);
    // After a timeout the trial remains usable, so the stop must not leave its connection
    // interrupted.
    QCOMPARE(trial.run(QStringLiteral("select 1")).outcome, TSqlTrial::TOutcome::Accepted);
}

void tst_SqlTrial::userCancelsARunaway_data()
{
    TTestStore::addBackendRows();
}

void tst_SqlTrial::userCancelsARunaway()
{
    QFETCH(TTestBackend, backend);
    // Uses a local store instead of FStore because each row may name a different backend.
    VELLMARK_TEST_STORE(store, backend);
    const QString connection = QStringLiteral("cancelled");
    QCOMPARE(TStoreConnection::open(connection, store.connectionString()), QString());
    {
        int asked = 0;
        TSqlTrial::TOptions options;
        // Only the cancel ends the statement before this limit.
        options.timeLimitMs = 30 * 1000;
        // Answers true on the first two calls and false on the third, when asked reaches 3.
        options.keepGoing = [&asked] { return ++asked < 3; };
        // The trial and its handle end with this block, before the connection is removed by name.
        TSqlTrial trial(QSqlDatabase::database(connection, false), options);
        QCOMPARE(trial.run(Runaway).outcome, TSqlTrial::TOutcome::Cancelled);
        // Exactly 3 also means that the callback is not asked again once it has said no.
        QCOMPARE(asked, 3);
    }
    TStoreConnection::remove(connection);
}

void tst_SqlTrial::oneLongStepIsNoSuccess_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<TSqlTrial::TOutcome>("outcome");
    // Built whole in one step: refused before it is built, rather than
    // holding the window.
    QTest::newRow("a value too large to build") << QStringLiteral("select length(randomblob(100000000))") << 5000
                                                << TSqlTrial::TOutcome::Refused;
    // Few steps, but one of them outlasts the limit.
    QTest::newRow("a step past the limit") << QStringLiteral("select length(randomblob(8000000))") << 1
                                           << TSqlTrial::TOutcome::TimedOut;
}

void tst_SqlTrial::oneLongStepIsNoSuccess()
{
    QFETCH(QString, sql);
    QFETCH(int, timeLimitMs);
    QFETCH(TSqlTrial::TOutcome, outcome);
    TSqlTrial::TOptions options;
    options.timeLimitMs = timeLimitMs;
    TSqlTrial trial(shared(), options);
    QCOMPARE(trial.run(sql).outcome, outcome);
}

void tst_SqlTrial::sharedConnectionIsUntouched()
{
    // The trial's guards (query_only, its transaction) live on its own connection.
    QVERIFY(shared().transaction());
    {
        TSqlTrial trial(shared(), {});
        QCOMPARE(trial.run(QStringLiteral("select 1")).outcome, TSqlTrial::TOutcome::Accepted);
    }
    QSqlQuery write(shared());
    // Were query_only set on the shared connection, this insert would fail; had the trial ended
    // the transaction there, the commit below would fail.
    QVERIFY(write.exec(QStringLiteral("insert into SD_FormControl_Design (designCode) values ('T1')")));
    QVERIFY(shared().commit());
    // Counted through the store, which shows that the row was really committed.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design where designCode='T1'")).toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_SqlTrial)
#include "tst_sql_trial.moc"
