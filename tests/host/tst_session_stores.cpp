// Each GetDllForm request works on the store its connection string names, on
// every backend, through the library as a host loads it: its windows, their
// dialogs and what they write.
#include "THostWindowFixture.h"
#include "TMouse.h"
#include "TTestStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Searches the whole widget tree and returns null if there is no such button. Callers click the
// result at once, so they check the window itself first.
QToolButton* toolButton(QWidget* window, const char* name)
{
    return window->findChild<QToolButton*>(QLatin1String(name));
}

} // namespace

// QObject has to be the first base for moc. The fixture supplies FHost, FResponder and FLibrary,
// which init() and cleanup() set up and take down around each data row.
class tst_SessionStores : public QObject, THostWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogWritesTheStoreOfItsRequest_data() { TTestStore::addBackendRows(); }
    void dialogWritesTheStoreOfItsRequest();
    void laterRequestOnABrokenStoreOpensNothing();
    void storeOfAnotherVersionIsRefusedByName_data();
    void storeOfAnotherVersionIsRefusedByName();
    void designSessionSaves_data() { TTestStore::addBackendRows(); }
    void designSessionSaves();
    void gridDesignerSaves_data() { TTestStore::addBackendRows(); }
    void gridDesignerSaves();

private:
    int32_t open(int kind, const TTestStore& store, const QString& code, const QString& user = QStringLiteral("tester"));
};

void tst_SessionStores::init()
{
    // Called for each data row, so the counts of dialogs and messages below start from nothing.
    initHost();
}

void tst_SessionStores::cleanup()
{
    cleanupHost();
}

int32_t tst_SessionStores::open(int kind, const TTestStore& store, const QString& code, const QString& user)
{
    return openWindow(kind, store.connectionString(), code, user);
}

void tst_SessionStores::dialogWritesTheStoreOfItsRequest()
{
    QFETCH(TTestBackend, backend);
    // Both stores use the same backend and get the same form and control, so only the connection
    // string tells them apart. A write to the wrong one would succeed without any error and show
    // up only in the reads at the end.
    VELLMARK_TEST_STORE(first, backend);
    VELLMARK_TEST_STORE(second, backend);
    const QString code = QStringLiteral("W");
    for (TTestStore* store : {&first, &second})
        store->addControl(TTestStore::controlRow(code, QStringLiteral("edt_Name"), QStringLiteral("TEdit")));

    // The control list on the first store, then the designer on the second.
    open(dfkControlList, first, code);
    // The first request has run its dialog and left the library with a connection to the first
    // store. Its entry is number 0, which is why the next dialog is looked up as number 1.
    QCOMPARE(FResponder->dialogs, QStringList{QStringLiteral("frmContainerCtrlList")});
    open(dfkFormDesigner, second, code);
    // The designer is not modal: the call has returned and the window is found inside the host's.
    QWidget* designer = FHost->findChild<QWidget*>(QStringLiteral("frmDesignForm"));
    QVERIFY(designer);
    toolButton(designer, "TBegin")->click();

    // The handler has to be in place before the double click, because the dialog opens and closes
    // within that click and nothing after it could reach the dialog.
    FResponder->handleNextDialog([](QDialog* dialog) {
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("DefaultValue"))->setPlainText(QStringLiteral("第二个库"));
        dialog->findChild<QToolButton*>(QStringLiteral("TEndDs"))->click();
    });
    TMouse::doubleClick(designer->findChild<QWidget*>(QStringLiteral("edt_Name")));
    // value() gives an empty string when no second dialog came, so the comparison fails cleanly
    // where an index would assert.
    QCOMPARE(FResponder->dialogs.value(1), QStringLiteral("frmContrlSet"));
    QVERIFY2(FResponder->messages.isEmpty(), qPrintable(FResponder->texts().join(u'\n')));

    const QString select = QStringLiteral("select DefaultValue from SD_FormControl_Design_sub where controlName = ?");
    // The pair of reads decides the test: the text is in the second store, and the first still has
    // the null its row started with.
    QCOMPARE(second.scalar(select, {QStringLiteral("edt_Name")}).toString(), QStringLiteral("第二个库"));
    QVERIFY(first.scalar(select, {QStringLiteral("edt_Name")}).isNull());
    toolButton(designer, "TunSave")->click();
}

void tst_SessionStores::laterRequestOnABrokenStoreOpensNothing()
{
    // A connection open to another store is no stand-in for the one named.
    TTestStore store;
    open(dfkControlList, store, QStringLiteral("W"));
    QCOMPARE(FResponder->dialogs.size(), 1);
    // Built by hand because open() takes a TTestStore. SQLite creates a missing database file but
    // not a missing directory, so this path cannot be opened.
    THostLibrary::TCall call;
    call.kind = dfkControlList;
    call.connectionString = QStringLiteral("Provider=SQLite;Data Source=/nonexistent/store.sqlite");
    FLibrary.call(call);
    // The count is still the 1 of the first request, so the second opened no dialog and gave only
    // the message.
    QCOMPARE(FResponder->dialogs.size(), 1);
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("数据库连接失败！")});
}

void tst_SessionStores::storeOfAnotherVersionIsRefusedByName_data()
{
    QTest::addColumn<TTestBackend>("backend");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    // The texts name both versions: a store without a version table counts as version 1, one with
    // a row of 3 as version 3, against the 2 this library needs.
    const QString older = QStringLiteral("设计库的版本为 1，本程序需要版本 2。请管理员运行 vellmark-store upgrade 升级设计库。");
    const QString newer =
        QStringLiteral("设计库的版本为 3，比本程序需要的版本 2 新。请使用与设计库相配的新版本程序。");
    for (const TTestBackend backend : TTestStore::backends()) {
        // The store of the first release had no version table.
        QTest::addRow("%s without version table", TTestStore::name(backend))
            << backend << QStringLiteral("drop table SD_Store_Version") << older;
        // The new row stands beside those already there, and the store then counts as version 3.
        // Taking that row out again is enough to bring it back to 2.
        QTest::addRow("%s newer", TTestStore::name(backend))
            << backend << QStringLiteral("insert into SD_Store_Version (version) values (3)") << newer;
    }
}

void tst_SessionStores::storeOfAnotherVersionIsRefusedByName()
{
    QFETCH(TTestBackend, backend);
    QFETCH(QString, change);
    QFETCH(QString, message);
    VELLMARK_TEST_STORE(store, backend);
    store.exec(change);
    open(dfkControlList, store, QStringLiteral("W"));
    QCOMPARE(FResponder->dialogs.size(), 0);
    QCOMPARE(FResponder->texts(), QStringList{message});
    // Refused, the connection is not kept: back at this version, the store opens.
    if (change.startsWith(QLatin1String("drop")))
        return;
    // Only the "newer" rows get here, since a dropped table does not come back by deleting a row.
    // The same connection string is used again, so a refusal remembered for it would show.
    store.exec(QStringLiteral("delete from SD_Store_Version where version = 3"));
    open(dfkControlList, store, QStringLiteral("W"));
    QCOMPARE(FResponder->dialogs, QStringList{QStringLiteral("frmContainerCtrlList")});
}

void tst_SessionStores::designSessionSaves()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend, TTestStore::TContent::Demo);
    const QString code = QStringLiteral("SO_ORDER_EDIT");
    // The user name differs from the default "tester", so the editman read at the end can only
    // have come from this request.
    open(dfkFormDesigner, store, code, QStringLiteral("王五"));
    QWidget* designer = FHost->findChild<QWidget*>(QStringLiteral("frmDesignForm"));
    QVERIFY(designer);
    QWidget* edit = designer->findChild<QWidget*>(QStringLiteral("edt_BillNo"));
    QVERIFY(edit);
    toolButton(designer, "TBegin")->click();
    // The control is moved directly, without the mouse: one at 100,40 would go to 116,48. The move
    // comes after TBegin and before TEndDs, which saves it.
    edit->move(edit->x() + 16, edit->y() + 8);
    toolButton(designer, "TEndDs")->click();
    QVERIFY2(FResponder->messages.isEmpty(), qPrintable(FResponder->texts().join(u'\n')));

    // Comparing the complete result also catches a missing or a doubled row, not just wrong
    // coordinates.
    QCOMPARE(store.rows(QStringLiteral("select controlLeft, controlTop from SD_FormControl_Design_sub "
                                       "where designCode = ? and controlName = ?"),
                        {code, QStringLiteral("edt_BillNo")}),
             (QList<QVariantList>{{edit->x(), edit->y()}}));
    QCOMPARE(store.scalar(QStringLiteral("select editman from SD_FormControl_Design where designCode = ?"), {code})
                 .toString(),
             QStringLiteral("王五"));
}

void tst_SessionStores::gridDesignerSaves()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend, TTestStore::TContent::Demo);
    const QString code = QStringLiteral("SO_ORDER_GRID");
    // Gives the columns a known width before the designer loads them, so that the values written
    // back can be recognised.
    store.exec(QStringLiteral("update SD_FormGrid_Design set width = 10 where designCode = ?"), {code});
    // The answer and the handler are both queued before open(), which for the modal designer
    // returns only after the dialog has closed. TEndDs brings up the question, Ok answers it, and
    // reject() then closes the dialog.
    FResponder->answerNext(QMessageBox::Ok); // "确定要保存当前修改吗?"
    FResponder->handleNextDialog([](QDialog* dialog) {
        dialog->findChild<QToolButton*>(QStringLiteral("TEndDs"))->click();
        dialog->reject();
    });
    open(dfkGridDesignerModal, store, code);
    QCOMPARE(FResponder->dialogs, QStringList{QStringLiteral("frmFormGridDesign")});
    // Exactly one question: after the save, closing the dialog does not ask again.
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("确定要保存当前修改吗?")});
    // The save writes every used column back, width included.
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_FormGrid_Design "
                                         "where designCode = ? and valid = 1 and width = 10"),
                          {code})
                 .toInt(),
             store.scalar(QStringLiteral("select count(*) from SD_FormGrid_Design where designCode = ? and valid = 1"),
                          {code})
                 .toInt());
    // The save must leave a single head row for the design, neither deleting it nor adding a
    // second.
    QVERIFY(store.scalar(QStringLiteral("select count(*) from SD_FormGrid_Main where designCode = ?"), {code}).toInt() == 1);
}

QTEST_MAIN(tst_SessionStores)
#include "tst_session_stores.moc"
