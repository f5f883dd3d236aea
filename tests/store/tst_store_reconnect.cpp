// A server that restarts under an open connection: the next read reopens the
// connection and succeeds; a write is not repeated behind the user's back.
#include "TTestStore.h"

#include "store/TFormDesignStore.h"
#include "store/TStoreConnection.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QTest>

class tst_StoreReconnect : public QObject
{
    Q_OBJECT

private slots:
    void restartedServer_data();
    void restartedServer();

private:
    static void restartServer();
};

void tst_StoreReconnect::restartedServer_data()
{
    QTest::addColumn<TTestBackend>("backend");
    // A file does not drop a connection.
    QTest::newRow("postgresql") << TTestBackend::PostgreSql;
    QTest::newRow("odbc-postgresql") << TTestBackend::Odbc;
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
        // A write begins its transaction before it sends anything: where the
        // drop shows there, the transaction begins again on the reopened
        // connection. Through ODBC it shows only at the first statement: that
        // write fails whole, and the connection is back for the next one.
        const auto write = [&] {
            return design
                .writeControlColumn(code, rows.first(), lcCaption, QStringLiteral("kept"), rows.first().stored[lcCaption])
                .result;
        };
        TWriteOutcome::TResult result = write();
        if (backend == TTestBackend::Odbc && result == TWriteOutcome::TResult::Failed)
            result = write();
        QCOMPARE(result, TWriteOutcome::TResult::Written);
        QVERIFY(QSqlDatabase::database(name, false).isOpen());
    }
    TStoreConnection::remove(name);
    // The fixture's own connection went down with the server too.
    QSqlDatabase fixture = store.db();
    fixture.close();
    QVERIFY(fixture.open());
    QCOMPARE(store.scalar(QStringLiteral("select Caption from SD_FormControl_Design_sub where controlName = ?"),
                          {QStringLiteral("edt_A")})
                 .toString(),
             QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(tst_StoreReconnect)
#include "tst_store_reconnect.moc"
