// A server that restarts under an open connection: the next read reopens the
// connection and succeeds; a write is not repeated behind the user's back.
#include "TTestStore.h"

#include "store/TFormDesignStore.h"
#include "store/TStoreConnection.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QTest>

// Who the writes of these tests are recorded as.
static const TRevisionNote TestNote{QStringLiteral("tester"), QStringLiteral("test"), {}};

class tst_StoreReconnect : public QObject
{
    Q_OBJECT

private slots:
    void restartedServer_data();
    void restartedServer();

private:
    static void restartServer();
    static QString storedCaption(TTestStore& store, const QString& control);
};

void tst_StoreReconnect::restartedServer_data()
{
    QTest::addColumn<TTestBackend>("backend");
    QTest::addColumn<bool>("firstWriteCutOff");
    // A file does not drop a connection. A write begins its transaction before
    // it sends anything: where the drop shows there, the transaction begins
    // again on the reopened connection. Through ODBC it shows only at the first
    // statement: that write fails whole, and the connection is back for the next.
    QTest::newRow("postgresql") << TTestBackend::PostgreSql << false;
    QTest::newRow("odbc-postgresql") << TTestBackend::Odbc << true;
}

void tst_StoreReconnect::restartServer()
{
    const QString command = qEnvironmentVariable("VELLMARK_TEST_PGCTL");
    if (command.isEmpty())
        QFAIL("VELLMARK_TEST_PGCTL is not set");
    QProcess control;
    control.start(command, {QStringLiteral("restart")});
    QVERIFY(control.waitForFinished(60000));
    QCOMPARE(control.exitCode(), 0);
}

void tst_StoreReconnect::restartedServer()
{
    QFETCH(TTestBackend, backend);
    QFETCH(bool, firstWriteCutOff);
    VELLMARK_TEST_STORE(store, backend);
    const QString code = QStringLiteral("W");
    store.addControl(TTestStore::controlRow(code, QStringLiteral("edt_A"), QStringLiteral("TEdit")));
    const QString name = QStringLiteral("reconnect");
    const QString problem = TStoreConnection::open(name, store.connectionString());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    {
        TFormDesignStore design(QSqlDatabase::database(name, false));
        QList<TControlRow> rows;
        QCOMPARE(design.readControls(code, rows), QString());

        restartServer();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(design.readControls(code, rows), QString());
        QCOMPARE(rows.size(), 1);

        restartServer();
        if (QTest::currentTestFailed())
            return;
        const QVariant stored = rows.first().stored[lcCaption];
        const auto write = [&] {
            return design.writeControlColumn(code, rows.first(), lcCaption, QStringLiteral("kept"), stored, TestNote);
        };
        const TWriteOutcome first = write();
        if (firstWriteCutOff) {
            // Reported, and not repeated behind the user's back.
            QCOMPARE(first.result, TWriteOutcome::TResult::Failed);
            QVERIFY(!first.reason.isEmpty());
            QCOMPARE(storedCaption(store, QStringLiteral("edt_A")), stored.toString());
            QCOMPARE(write().result, TWriteOutcome::TResult::Written);
        } else {
            QCOMPARE(first.result, TWriteOutcome::TResult::Written);
        }
        QVERIFY(QSqlDatabase::database(name, false).isOpen());
    }
    TStoreConnection::remove(name);
    QCOMPARE(storedCaption(store, QStringLiteral("edt_A")), QStringLiteral("kept"));
}

QString tst_StoreReconnect::storedCaption(TTestStore& store, const QString& control)
{
    // The fixture's own connection goes down with the server too.
    QSqlDatabase fixture = store.db();
    fixture.close();
    if (!fixture.open())
        return QStringLiteral("(the fixture cannot reconnect)");
    return store.scalar(QStringLiteral("select Caption from SD_FormControl_Design_sub where controlName = ?"), {control})
        .toString();
}

QTEST_GUILESS_MAIN(tst_StoreReconnect)
#include "tst_store_reconnect.moc"

