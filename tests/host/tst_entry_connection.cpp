// GetDllForm as a host calls it: who may call, and how the shared connection
// is opened. One process, so the cases run in order: failures first, then the
// first connection that succeeds and stays.
#include "THostLibrary.h"
#include "TModalResponder.h"
#include "TTestStore.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTcpServer>
#include <QTest>

// Drives the library's entry point through one shared THostLibrary and checks the result, message
// boxes and dialogs that a TModalResponder records during the call. The library keeps its
// connection between calls, so the cases rely on the order of their declaration, which Qt Test
// follows. Up to blankHostStringUsesTheSettings no connection may be open;
// laterCallWithWorkingStringConnects opens one to FStore, and the cases after it run with that one
// in place. The connection string travels in TCall, and when it is blank an INI file next to the
// test program supplies the settings instead.
class tst_EntryConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void foreignApplicationOpensNothing_data();
    void foreignApplicationOpensNothing();
    void unreachableStoreShowsOneBox();
    void blankHostStringUsesTheSettings_data();
    void blankHostStringUsesTheSettings();
    void laterCallWithWorkingStringConnects();
    void openConnectionIsKept();
    void laterStringStillBecomesTheSessionString();
    void unknownKindOpensNothing();

private:
    static QString iniPath();
    static void verifyOneConnectionBox(const TModalResponder& responder);

    THostLibrary FHost;
    TTestStore FStore;
};

QString tst_EntryConnection::iniPath()
{
    // The library runs inside this process, so the application directory seen here is the one it
    // sees too.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI"));
}

void tst_EntryConnection::verifyOneConnectionBox(const TModalResponder& responder)
{
    // The count comes first because constFirst needs a non-empty list, and a failed QCOMPARE
    // leaves the function before that line.
    QCOMPARE(responder.messages.size(), 1);
    const TModalResponder::TMessage& box = responder.messages.constFirst();
    QCOMPARE(box.title, QStringLiteral("错误"));
    QCOMPARE(box.text, QStringLiteral("数据库连接失败！"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(responder.dialogs.isEmpty());
}

void tst_EntryConnection::initTestCase()
{
    // A file left by an interrupted run would feed its settings to the first cases.
    QFile::remove(iniPath());
}

void tst_EntryConnection::cleanup()
{
    QFile::remove(iniPath());
    // A window that outlives its case fails that case here instead of disturbing the next one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_EntryConnection::foreignApplicationOpensNothing_data()
{
    QTest::addColumn<bool>("null");
    QTest::newRow("null") << true;
    QTest::newRow("not the application") << false;
}

void tst_EntryConnection::foreignApplicationOpensNothing()
{
    QFETCH(bool, null);
    TModalResponder responder;
    // Its address is a valid non-null pointer to something that is no application, so this row
    // fails if the library merely tests for null.
    int notAnApplication = 0;
    THostLibrary::TCall call;
    call.kind = dfkControlList;
    // Opening this store would show a box, as unreachableStoreShowsOneBox proves, so an empty
    // message list means that the caller was refused before any attempt to connect.
    call.connectionString = QStringLiteral("Provider=SQLite;Data Source=/nonexistent/store.sqlite");
    call.hostApplication = null ? nullptr : &notAnApplication;
    QCOMPARE(FHost.call(call), 0);
    QVERIFY(responder.messages.isEmpty());
    QVERIFY(responder.dialogs.isEmpty());
}

void tst_EntryConnection::unreachableStoreShowsOneBox()
{
    TModalResponder responder;
    THostLibrary::TCall call;
    call.kind = dfkControlList;
    call.connectionString = QStringLiteral("Provider=SQLite;Data Source=/nonexistent/store.sqlite");
    // The result is 0 here as it is after success, so only the box tells the two apart.
    QCOMPARE(FHost.call(call), 0);
    verifyOneConnectionBox(responder);
    // Below the text, why.
    QCOMPARE(responder.messages.constFirst().informativeText,
             QStringLiteral("设计库文件不存在：/nonexistent/store.sqlite"));
}

void tst_EntryConnection::blankHostStringUsesTheSettings_data()
{
    QTest::addColumn<QString>("hostString");
    QTest::addColumn<bool>("null");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks") << QStringLiteral("   \t ") << false;
    // Same string as the "empty" row; only the flag differs, which makes the call pass a null
    // pointer.
    QTest::newRow("null") << QString() << true;
}

void tst_EntryConnection::blankHostStringUsesTheSettings()
{
    QFETCH(QString, hostString);
    QFETCH(bool, null);
    // The settings name a SQL Server on a loopback port that never answers:
    // the attempt arriving there shows which string was used.
    QTcpServer probe;
    // Without a port argument the system picks a free one, so parallel runs do not collide.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    QFile ini(iniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // SQL Server takes the port after a comma: with port 50000 the server value ends in ",50000".
    ini.write(QStringLiteral("[Connection]\nServer=127.0.0.1,%1\nCatalog=design\nUserID=sa\n").arg(port).toUtf8());
    // Closing flushes the buffer, so the library finds the whole file when it is called.
    ini.close();

    TModalResponder responder;
    THostLibrary::TCall call;
    call.kind = dfkControlList;
    call.connectionString = hostString;
    call.nullConnectionString = null;
    QCOMPARE(FHost.call(call), 0);
    verifyOneConnectionBox(responder);
    // The attempt may already have been taken in while the call ran; if not, it waits in the
    // system's queue and is fetched here, within a second.
    QVERIFY(probe.hasPendingConnections() || probe.waitForNewConnection(1000));
}

void tst_EntryConnection::laterCallWithWorkingStringConnects()
{
    TModalResponder responder;
    THostLibrary::TCall call;
    call.kind = dfkControlList;
    // Blanks on both sides must not keep a good string from working.
    call.connectionString = QStringLiteral("  ") + FStore.connectionString() + QStringLiteral("  ");
    QCOMPARE(FHost.call(call), 0);
    QVERIFY(responder.messages.isEmpty());
    QCOMPARE(responder.dialogs, QStringList{QStringLiteral("frmContainerCtrlList")});
}

void tst_EntryConnection::openConnectionIsKept()
{
    // The open connection serves requests for its own store only: a request
    // naming a store that cannot be reached opens nothing.
    TModalResponder responder;
    THostLibrary::TCall call;
    call.kind = dfkControlList;
    call.connectionString = QStringLiteral("Provider=SQLite;Data Source=/nonexistent/store.sqlite");
    QCOMPARE(FHost.call(call), 0);
    verifyOneConnectionBox(responder);

    call.connectionString = FStore.connectionString();
    QCOMPARE(FHost.call(call), 0);
    // Still the one box of the first call, so the second call added none.
    QCOMPARE(responder.messages.size(), 1);
    QCOMPARE(responder.dialogs, QStringList{QStringLiteral("frmContainerCtrlList")});
}

void tst_EntryConnection::laterStringStillBecomesTheSessionString()
{
    // The form designer opens its own connection with the request's string.
    TTestStore other;
    // This control exists in no other store, so finding it on the window proves that the designer
    // read from here and not from FStore.
    other.addControl(TTestStore::controlRow(QStringLiteral("W"), QStringLiteral("edtOnlyInOther"), QStringLiteral("TEdit")));
    THostMainWindow host;
    host.show();
    TModalResponder responder;
    THostLibrary::TCall call;
    call.kind = dfkFormDesigner;
    call.connectionString = other.connectionString();
    call.designCode = QStringLiteral("W");
    QCOMPARE(FHost.call(call), 0);
    QVERIFY(responder.messages.isEmpty());
    QVERIFY(host.findChild<QWidget*>(QStringLiteral("edtOnlyInOther")));
    // Closes the designer while the host, the responder and its store still exist.
    host.mdiArea()->closeAllSubWindows();
}

void tst_EntryConnection::unknownKindOpensNothing()
{
    TModalResponder responder;
    THostLibrary::TCall call;
    call.kind = 5;
    // The string is known to work, so the empty lists below come from the kind alone.
    call.connectionString = FStore.connectionString();
    QCOMPARE(FHost.call(call), 0);
    QVERIFY(responder.messages.isEmpty());
    QVERIFY(responder.dialogs.isEmpty());
}

QTEST_MAIN(tst_EntryConnection)
#include "tst_entry_connection.moc"
