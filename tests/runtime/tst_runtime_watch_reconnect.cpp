// A design watcher whose server stops under it: it says the connection is
// lost, opens it again once the server is back, and tells of a save made
// around that time.
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "store/TFormDesignStore.h"
#include "vellmark/Runtime.h"

#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString FormCode = QStringLiteral("FRM_WATCH");
constexpr int Timeout = 60000;

// Runs the command named by the environment variable with the action as its one argument and
// expects exit code 0. A failure leaves only this helper, so callers check
// QTest::currentTestFailed() before going on.
void controlServer(const QString& action)
{
    const QString command = qEnvironmentVariable("VELLMARK_TEST_PGCTL");
    if (command.isEmpty())
        QFAIL("VELLMARK_TEST_PGCTL is not set");
    QProcess control;
    control.start(command, {action});
    QVERIFY(control.waitForFinished(Timeout));
    QCOMPARE(control.exitCode(), 0);
}

} // namespace

class TstRuntimeWatchReconnect : public QObject
{
    Q_OBJECT

private slots:
    void lostConnectionIsReportedAndOpenedAgain_data();
    void lostConnectionIsReportedAndOpenedAgain();
};

void TstRuntimeWatchReconnect::lostConnectionIsReportedAndOpenedAgain_data()
{
    // Only backends with a server appear here; an SQLite store is a file and has nothing to stop.
    QTest::addColumn<TTestBackend>("backend");
    QTest::newRow("postgresql") << TTestBackend::PostgreSql;
    QTest::newRow("odbc-postgresql") << TTestBackend::Odbc;
}

void TstRuntimeWatchReconnect::lostConnectionIsReportedAndOpenedAgain()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("edtName"));
    // The window has one named edit, which is why exactly one control row is expected after the
    // restart.
    const vellmark::RuntimeReport registered = vellmark::registerForm(&window, FormCode, store.connectionString());
    QVERIFY2(registered.ok, qPrintable(registered.error));

    vellmark::DesignWatcher watcher(store.connectionString());
    QVERIFY2(watcher.ok(), qPrintable(watcher.error()));
    watcher.watch(FormCode);
    QSignalSpy told(&watcher, &vellmark::DesignWatcher::designChanged);

    controlServer(QStringLiteral("stop"));
    if (QTest::currentTestFailed())
        return;
    // Runs the event loop until the watcher notices the loss. The server is started again only
    // after that, so the lost state is sure to be seen.
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.ok(), Timeout);
    QVERIFY(!watcher.error().isEmpty());
    controlServer(QStringLiteral("start"));
    if (QTest::currentTestFailed())
        return;

    // Saved before or after the watcher is back: told either way.
    TLibraryConnection designer(store);
    QVERIFY2(designer.problem().isEmpty(), qPrintable(designer.problem()));
    TFormDesignStore design(designer.db());
    QList<TControlRow> rows;
    QCOMPARE(design.readControls(FormCode, rows), QString());
    QCOMPARE(rows.size(), 1);
    // The new caption comes first, then the caption as just read. The write counts as Written only
    // if the stored value has not changed in between.
    const TWriteOutcome written = design.writeControlColumn(FormCode, rows.first(), lcCaption, QStringLiteral("名称"),
                                                            rows.first().stored[lcCaption],
                                                            TRevisionNote{QStringLiteral("李四"), QStringLiteral("caption"), {}});
    QCOMPARE(written.result, TWriteOutcome::TResult::Written);
    QVERIFY2(told.wait(Timeout), qPrintable(watcher.error()));
    // Looks at the first signal alone, so a repeated signal for the same design would not fail
    // this test.
    QCOMPARE(told.first().first().toString(), FormCode);
    QVERIFY2(watcher.ok(), qPrintable(watcher.error()));
}

QTEST_MAIN(TstRuntimeWatchReconnect)
#include "tst_runtime_watch_reconnect.moc"
