// The window control list as a host opens it: GetDllForm kind 0, modal.
#include "THostLibrary.h"
#include "TModalResponder.h"
#include "TTestStore.h"
#include "TViewProbe.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <memory>

// The cases share one store and one library, so a case that damages the table has to mend it
// before it ends, and rows added later go under a design code of their own. Each case does its
// checks in a function passed to open(), which runs while the library's modal window is up.
class tst_ControlList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void listsEveryColumnTopmostFirst();
    void listsTheRowsOfThatCodeAsGiven_data();
    void listsTheRowsOfThatCodeAsGiven();
    void queryDropsEdits();
    void failedQueryKeepsTheRows();
    void damagedStoreIsNamedOnOpening_data();
    void damagedStoreIsNamedOnOpening();
    void busyStoreIsNamedBusyOnOpening();
    void closingWritesNothing();
    void unreadableNumberKeepsItsRow();

private:
    // Opens the list for designCode and runs inspect inside its modal loop, once the window is the active
    // modal window; the window is closed afterwards. The message boxes shown go to shown, or there must be none.
    void open(const QString& designCode, const std::function<void(QDialog*, QTableView*)>& inspect,
              QList<TModalResponder::TMessage>* shown = nullptr);
    // Renames the control table away, so that reading it fails, or back.
    void setControlTableAway(bool away);
    // The one error box shown, with its text.
    static void checkErrorBox(const QList<TModalResponder::TMessage>& shown, const QString& text);
    QList<QVariantList> storedControls();

    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<THostLibrary> FLibrary;
};

void tst_ControlList::initTestCase()
{
    // The library keeps its connection for the life of the process: one store serves every case.
    FStore = std::make_unique<TTestStore>();
    FLibrary = std::make_unique<THostLibrary>();
    // The W1 rows are stored out of display order on purpose. Sorted by controlTop and then
    // controlLeft they come as edtD (5, 10), edtB (5, 100), edtC (10, 20), edtA (10, 50), so
    // insertion order cannot pass for the sorted one.
    const QList<QVariantMap> controls = {
        {{"designCode", "W1"}, {"controlName", "edtA"}, {"controlTop", 10}, {"controlLeft", 50},
         {"Caption", "甲"}, {"DefaultValue", "d1"}, {"Visible", 1}, {"sel", 0}},
        {{"designCode", "W1"}, {"controlName", "edtB"}, {"controlTop", 5}, {"controlLeft", 100},
         {"Caption", "乙"}, {"Visible", 0}},
        {{"designCode", "W1"}, {"controlName", "edtC"}, {"controlTop", 10}, {"controlLeft", 20},
         {"Caption", "丙"}, {"controlWidth", 120}, {"dCaption", "原丙"}},
        {{"designCode", "W1"}, {"controlName", "edtD"}, {"controlTop", 5}, {"controlLeft", 10},
         {"Caption", "丁"}, {"tabOrder", 3}},
        {{"designCode", "W2"}, {"controlName", "other"}, {"controlTop", 0}, {"controlLeft", 0}},
        // The host's code is used as given: padded and trimmed are two windows.
        {{"designCode", " W3 "}, {"controlName", "padA"}, {"controlTop", 1}, {"controlLeft", 1}},
        {{"designCode", " W3 "}, {"controlName", "padB"}, {"controlTop", 2}, {"controlLeft", 1}},
        {{"designCode", "W3"}, {"controlName", "plain"}, {"controlTop", 1}, {"controlLeft", 1}},
    };
    for (const QVariantMap& control : controls)
        FStore->addControl(control);
}

void tst_ControlList::cleanupTestCase()
{
    // The library goes first because it holds a connection to the store; FStore is released later,
    // with the test object.
    FLibrary.reset();
}

void tst_ControlList::cleanup()
{
    // Objects given to deleteLater() wait for an event loop, and none runs between test functions.
    // Without this flush a closed window could still be listed below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
}

// The library call blocks until the window closes, so the inspection is queued beforehand and runs
// from inside that call. A failed check in inspect returns from inspect alone, and the window is
// still closed after it. Likewise a failed check at the end returns from open() and not from the
// calling case.
void tst_ControlList::open(const QString& designCode, const std::function<void(QDialog*, QTableView*)>& inspect,
                           QList<TModalResponder::TMessage>* shown)
{
    TModalResponder responder;
    bool inspected = false;
    // Held in a named std::function so that it can queue itself again. Capturing locals by
    // reference works because open() does not return while the modal window is up.
    std::function<void(QDialog*)> run = [&](QDialog* dialog) {
        // A message box that opening showed is answered first.
        if (QApplication::activeModalWidget() != dialog) {
            // Queued rather than called directly, so that control returns to the event loop and
            // the box on top can be answered. With dialog as the context object, the call is
            // dropped if the dialog is destroyed first.
            QMetaObject::invokeMethod(dialog, [&run, dialog] { run(dialog); }, Qt::QueuedConnection);
            return;
        }
        inspected = true;
        auto* view = dialog->findChild<QTableView*>(QStringLiteral("Tv1"));
        if (view)
            inspect(dialog, view);
        else
            QFAIL("no Tv1");
        // Ends the modal loop; until then the library call below does not return.
        dialog->findChild<QAction*>(QStringLiteral("Tclose"))->trigger();
    };
    // Has to be in place before the call, which gives no other chance to reach the window.
    responder.handleNextDialog(run);
    THostLibrary::TCall call;
    call.kind = dfkControlList;
    call.connectionString = FStore->connectionString();
    call.caption = QStringLiteral("控件列表 ") + designCode;
    call.designCode = designCode;
    QCOMPARE(FLibrary->call(call), 0);
    // Without this, a call that returned 0 and opened no window would pass with none of the checks
    // in inspect having run.
    QVERIFY(inspected);
    // A caller that passes no list expects silence, so a single message box fails the case.
    if (shown)
        *shown = responder.messages;
    else
        QCOMPARE(responder.texts(), QStringList());
    QCOMPARE(responder.dialogs, QStringList{QStringLiteral("frmContainerCtrlList")});
}

void tst_ControlList::setControlTableAway(bool away)
{
    const QString table = QStringLiteral("SD_FormControl_Design_sub");
    const QString moved = table + QStringLiteral("_away");
    // With away set, the table gets the _away suffix; without it, the suffixed name is turned
    // back. Calls have to alternate, since a second one in the same direction would name a table
    // that does not exist.
    FStore->exec(QStringLiteral("alter table %1 rename to %2").arg(away ? table : moved, away ? moved : table));
}

void tst_ControlList::checkErrorBox(const QList<TModalResponder::TMessage>& shown, const QString& text)
{
    // Checked first because QCOMPARE returns on failure, which keeps first() from being reached on
    // an empty list.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("错误"));
    QCOMPARE(shown.first().icon, QMessageBox::Critical);
    QCOMPARE(shown.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The servers name the table as they keep it, in lower case.
    QCOMPARE(shown.first().text.toLower(), text.toLower());
}

QList<QVariantList> tst_ControlList::storedControls()
{
    // All columns in a fixed order, so that two snapshots compare equal only if no stored value
    // changed in between.
    return FStore->rows(QStringLiteral("select * from SD_FormControl_Design_sub order by id"));
}

void tst_ControlList::listsEveryColumnTopmostFirst()
{
    // Rows are display rows throughout: 0 is edtD, 1 is edtB, 2 is edtC and 3 is edtA.
    open(QStringLiteral("W1"), [](QDialog* dialog, QTableView* view) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("控件列表 W1"));
        QCOMPARE(TViewProbe::texts(view, QStringLiteral("控件名称")),
                 (QStringList{"edtD", "edtB", "edtC", "edtA"}));
        QCOMPARE(TViewProbe::texts(view, QStringLiteral("当前显示名称")), (QStringList{"丁", "乙", "丙", "甲"}));
        // Fields are found whatever the case of their names.
        QCOMPARE(TViewProbe::value(view, 3, QStringLiteral("默认值")).toString(), QStringLiteral("d1"));
        QCOMPARE(TViewProbe::value(view, 2, QStringLiteral("宽度")).toInt(), 120);
        QCOMPARE(TViewProbe::value(view, 2, QStringLiteral("控件原默认显示名称")).toString(), QStringLiteral("原丙"));
        // Row 3 is edtA, stored with Visible 1, and row 1 is edtB, stored with 0.
        QVERIFY(TViewProbe::checked(view, 3, QStringLiteral("显示")));
        QVERIFY(!TViewProbe::checked(view, 1, QStringLiteral("显示")));
        // A null shows as unchecked.
        QVERIFY(!TViewProbe::checked(view, 0, QStringLiteral("显示")));

        const QHeaderView* header = view->horizontalHeader();
        // The count takes in the hidden columns as well, two of which are checked next.
        QCOMPARE(header->count(), 13);
        QVERIFY(header->isSectionHidden(TViewProbe::column(view, QStringLiteral("固定"))));
        QVERIFY(header->isSectionHidden(TViewProbe::column(view, QStringLiteral("新增列"))));
        QVERIFY(!header->isSectionHidden(TViewProbe::column(view, QStringLiteral("数据初始sql"))));
        QCOMPARE(header->sectionSize(TViewProbe::column(view, QStringLiteral("控件原默认显示名称"))), 157);
        // Read-only columns take no edits.
        QVERIFY(!(TViewProbe::index(view, 0, QStringLiteral("控件名称")).flags() & Qt::ItemIsEditable));
        QVERIFY(TViewProbe::index(view, 0, QStringLiteral("当前显示名称")).flags() & Qt::ItemIsEditable);
        // The commands that belong to the grid designer do nothing here.
        for (const char* idle : {"TEndDs", "TAdd", "TzfCol", "TDelAll"})
            QVERIFY(!dialog->findChild<QAction*>(QString::fromLatin1(idle))->isEnabled());
    });
}

void tst_ControlList::unreadableNumberKeepsItsRow()
{
    if (FStore->backend() != TTestBackend::Sqlite)
        QSKIP("only SQLite keeps a text in a numeric column");
    // Another program left a text in a numeric column of one row.
    FStore->addControl(TTestStore::controlRow(QStringLiteral("W9"), QStringLiteral("good"), QStringLiteral("TEdit")));
    // The width holds a word where a number belongs. The row must still be listed, after good,
    // rather than be dropped or make the whole read fail.
    FStore->addControl(TTestStore::controlRow(QStringLiteral("W9"), QStringLiteral("odd"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("controlWidth"), QStringLiteral("wide")},
                                               {QStringLiteral("controlTop"), 90}}));
    open(QStringLiteral("W9"), [](QDialog*, QTableView* view) {
        QCOMPARE(TViewProbe::texts(view, QStringLiteral("控件名称")), (QStringList{"good", "odd"}));
    });
}

void tst_ControlList::listsTheRowsOfThatCodeAsGiven_data()
{
    QTest::addColumn<QString>("designCode");
    QTest::addColumn<QStringList>("controls");
    // A code with no rows still opens the window, with an empty list and its full set of 13
    // columns.
    QTest::newRow("unknown") << "no such window" << QStringList();
    // The spaces are part of the code: this finds padA and padB but not plain, and the next row
    // the reverse.
    QTest::newRow("padded") << " W3 " << QStringList{"padA", "padB"};
    QTest::newRow("trimmed") << "W3" << QStringList{"plain"};
}

void tst_ControlList::listsTheRowsOfThatCodeAsGiven()
{
    QFETCH(QString, designCode);
    QFETCH(QStringList, controls);
    open(designCode, [&](QDialog*, QTableView* view) {
        QCOMPARE(TViewProbe::texts(view, QStringLiteral("控件名称")), controls);
        QCOMPARE(view->model()->columnCount(), 13);
    });
}

void tst_ControlList::queryDropsEdits()
{
    open(QStringLiteral("W1"), [](QDialog* dialog, QTableView* view) {
        QVERIFY(TViewProbe::edit(view, 0, QStringLiteral("当前显示名称"), QStringLiteral("改过")));
        // edtD was stored without a value for sel, so the first click turns its box on.
        TViewProbe::click(view, 0, QStringLiteral("选"));
        QVERIFY(TViewProbe::checked(view, 0, QStringLiteral("选")));
        // The click went to another cell of the same row; the caption edited before it must not be
        // lost.
        QCOMPARE(TViewProbe::value(view, 0, QStringLiteral("当前显示名称")).toString(), QStringLiteral("改过"));

        // The query reads the store again, and the edits were held only in the window. The caption
        // therefore goes back to the stored one and the box to unchecked.
        dialog->findChild<QAction*>(QStringLiteral("Tqry"))->trigger();
        QCOMPARE(view->model()->rowCount(), 4);
        QCOMPARE(TViewProbe::value(view, 0, QStringLiteral("当前显示名称")).toString(), QStringLiteral("丁"));
        QVERIFY(!TViewProbe::checked(view, 0, QStringLiteral("选")));
    });
}

void tst_ControlList::failedQueryKeepsTheRows()
{
    QList<TModalResponder::TMessage> shown;
    open(QStringLiteral("W1"), [this](QDialog* dialog, QTableView* view) {
        // This edit is the marker: if it is still there after the failed query, the old rows were
        // neither cleared nor loaded afresh.
        QVERIFY(TViewProbe::edit(view, 0, QStringLiteral("当前显示名称"), QStringLiteral("改过")));
        setControlTableAway(true);
        dialog->findChild<QAction*>(QStringLiteral("Tqry"))->trigger();
        // Put back before the checks, because a failed QCOMPARE leaves the function at once and
        // the cases that follow would find the table missing.
        setControlTableAway(false);
        QCOMPARE(TViewProbe::texts(view, QStringLiteral("控件名称")), (QStringList{"edtD", "edtB", "edtC", "edtA"}));
        QCOMPARE(TViewProbe::value(view, 0, QStringLiteral("当前显示名称")).toString(), QStringLiteral("改过"));
    }, &shown);
    // The library's own text and the store's reason in Chinese; the database's text goes to the log only.
    checkErrorBox(shown, QStringLiteral("数据库操作失败！\n设计库缺少数据表 SD_FormControl_Design_sub"));
}

void tst_ControlList::damagedStoreIsNamedOnOpening_data()
{
    // Each row pairs a statement that damages the store with the one that exactly undoes it, since
    // the same store serves the later cases.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("mend");
    QTest::addColumn<QString>("message");
    QTest::newRow("control table missing")
        << QStringLiteral("alter table SD_FormControl_Design_sub rename to SD_FormControl_Design_sub_away")
        << QStringLiteral("alter table SD_FormControl_Design_sub_away rename to SD_FormControl_Design_sub")
        << QStringLiteral("设计库缺少数据表 SD_FormControl_Design_sub，无法使用");
    // controlTop is the first key of the sort order, so reading the list fails without it even
    // though the table is there.
    QTest::newRow("column of the order missing")
        << QStringLiteral("alter table SD_FormControl_Design_sub rename column controlTop to controlTop_away")
        << QStringLiteral("alter table SD_FormControl_Design_sub rename column controlTop_away to controlTop")
        << QStringLiteral("设计库的数据表 SD_FormControl_Design_sub 缺少字段 controlTop，无法使用");
}

void tst_ControlList::damagedStoreIsNamedOnOpening()
{
    QFETCH(QString, damage);
    QFETCH(QString, mend);
    QFETCH(QString, message);
    // Taken before the damage and compared after the mending, to show that opening on a damaged
    // store changed no stored row.
    const QList<QVariantList> before = storedControls();
    QList<TModalResponder::TMessage> shown;
    FStore->exec(damage);
    open(QStringLiteral("W1"), [&](QDialog* dialog, QTableView* view) {
        // Mended while the window is open: the read on opening has already failed, and the query
        // below meets a sound table.
        FStore->exec(mend);
        QVERIFY(dialog->isVisible());
        // The failed read leaves the list empty but with its columns set up.
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(view->model()->columnCount(), 13);
        // The window stays usable: once the store is mended, a query finds the rows.
        dialog->findChild<QAction*>(QStringLiteral("Tqry"))->trigger();
        QCOMPARE(view->model()->rowCount(), 4);
    }, &shown);
    checkErrorBox(shown, message);
    QCOMPARE(storedControls(), before);
}

void tst_ControlList::busyStoreIsNamedBusyOnOpening()
{
    // Another program holds the store: the check of its tables could not read
    // them, which is no missing table.
    QList<TModalResponder::TMessage> shown;
    // Held by pointer so that the lock can be let go in the middle of the modal loop, after the
    // opening has run into it.
    auto lock = std::make_unique<TTestStore::TReadLock>(*FStore);
    open(QStringLiteral("W1"), [&](QDialog* dialog, QTableView* view) {
        lock.reset();
        QCOMPARE(view->model()->rowCount(), 0);
        dialog->findChild<QAction*>(QStringLiteral("Tqry"))->trigger();
        // All four W1 rows arrive through the same window once the lock is gone, so the busy state
        // does not stick.
        QCOMPARE(view->model()->rowCount(), 4);
    }, &shown);
    checkErrorBox(shown, QStringLiteral("数据库操作失败！\n设计库正忙：另一个用户或程序正在写入，请稍后再试"));
}

void tst_ControlList::closingWritesNothing()
{
    const QList<QVariantList> before = storedControls();
    open(QStringLiteral("W1"), [](QDialog*, QTableView* view) {
        // Row 1 is edtB. A text, a number and a check box are changed, so that each kind of edit
        // is pending when the window closes.
        QVERIFY(TViewProbe::edit(view, 1, QStringLiteral("当前显示名称"), QStringLiteral("不保存")));
        QVERIFY(TViewProbe::edit(view, 1, QStringLiteral("Tab顺序"), 9));
        TViewProbe::click(view, 1, QStringLiteral("显示"));
        // Confirms that the click took effect; edtB is stored with Visible 0, and an edit that
        // never happened would prove nothing about closing.
        QVERIFY(TViewProbe::checked(view, 1, QStringLiteral("显示")));
    });
    QCOMPARE(storedControls(), before);
}

QTEST_MAIN(tst_ControlList)
#include "tst_ControlList.moc"
