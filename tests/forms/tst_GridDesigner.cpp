// The grid column designer as a host opens it: GetDllForm kind 3 (child
// window of the host's MDI frame) and kind 2 (modal).
#include "THostLibrary.h"
#include "TModalResponder.h"
#include "TTestStore.h"
#include "TViewProbe.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The two names do double duty: they find the table views by object name, and the layout cases
// build file names from them as caption, view name and ".dbg". Tv1 lists the columns in use, rows
// with valid=1; Tv2 lists the unused ones, rows with valid=0 and addFlag=1.
const QString Tv1 = QStringLiteral("Tv1");
const QString Tv2 = QStringLiteral("Tv2");
// Box titles the cases compare. Enabling, saving and the failure boxes carry InfoTitle; disabling,
// deleting all columns and the duplicate name report carry WarningTitle. A failed disable or
// delete shows InfoTitle although its question had WarningTitle.
const QString InfoTitle = QStringLiteral("提示信息");
const QString WarningTitle = QStringLiteral("警告信息");

} // namespace

// A case puts rows into the store, opens the designer through the library call, works its views
// and actions, and then compares three things: the boxes the responder recorded, what the views
// show, and what the store holds. Store, library and main window are shared, and rows stay in the
// store from case to case. A new case should therefore take a design code of its own, unless it
// builds on earlier rows on purpose, as the damaged schema case does with S1.
class tst_GridDesigner : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the first two once for the whole run, and init and cleanup around every test
    // function, or around every data row where a function has a _data partner.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs these in the order of declaration, and the order matters here: some cases find
    // rows that earlier ones left, and saveWithoutQueryControlColumns changes the table for those
    // after it.
    void enableHitsEveryRowWithThatFieldName();
    void disableRemovesColumnsFromTheColumnList();
    void deleteAllRemovesEveryColumnRowOfTheGrid();
    void emptyColumnListLeavesCommandsIdle();
    void saveWritesColumnsAndRecreatesVanishedRows();
    void firstSaveCreatesTheMainRow();
    void saveRefusesBlankGridName();
    void failedSaveWritesNothingAndKeepsTheEdits();
    void anotherDesignerIsNamedInTheQuestion();
    void duplicateColumnNamesAreReported();
    void fetchCaptionsFromColumnDescriptions();
    void fetchCaptionsNeedsProcedureName();
    void gridTypeMarksQueryGrid_data();
    void gridTypeMarksQueryGrid();
    void layoutsAreSharedByCaption();
    void damagedLayoutFileOpensAsDesigned_data();
    void damagedLayoutFileOpensAsDesigned();
    void unreadableCellKeepsItsRowAndStoredValue();
    void damagedSchemaIsNamedAndNothingWritten_data();
    void damagedSchemaIsNamedAndNothingWritten();
    // Drops three columns of the grid table and does not put them back. Cases that need
    // queryControlType, queryControlOrder or sqlStr, such as
    // saveWritesColumnsAndRecreatesVanishedRows, have to be declared above it.
    void saveWithoutQueryControlColumns();
    void designCodeIsUsedAsGiven();
    void editInProgressIsPostedBeforeCommand_data();
    void editInProgressIsPostedBeforeCommand();
    void failedCommandLeavesListsAsTheyWere_data();
    void failedCommandLeavesListsAsTheyWere();
    void enableAndDisableDropUnsavedEdits_data();
    void enableAndDisableDropUnsavedEdits();
    void closingWithUnsavedEditsAsks_data();
    void closingWithUnsavedEditsAsks();
    void anotherUsersColumnsAreKept_data();
    void anotherUsersColumnsAreKept();
    void keptColumnGoesOntoTheRowOfItsName();
    void oneRowPerColumnName();
    void unusedCaptionsAllOrNothing();
    void busyStoreIsNamedOnceAndTheEditsStay();

private:
    // The caption picks the layout files the window reads, so cases that save or damage a layout
    // pass a caption of their own and leave the default one alone.
    QDialog* openChild(const QString& designCode, const QString& caption = QStringLiteral("表格设计"));
    void closeChild(QDialog* window);
    void trigger(QDialog* window, const char* action);
    QTableView* view(QDialog* window, const QString& name);
    void addColumn(const QString& designCode, const QVariantMap& columns);
    QVariant stored(const QString& sql, const QVariantList& values);

    // Members are destroyed in reverse order, so the library is released before the store whose
    // connection string it was given.
    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<THostLibrary> FLibrary;
    std::unique_ptr<THostMainWindow> FMain;
    std::unique_ptr<TModalResponder> FResponder;
    // Layout files lie beside the test program and outlive the run unless removed. A case adds its
    // paths before the files are written, so that they are cleared up even if the case fails
    // half-way.
    QStringList FLayoutFiles;
};

void tst_GridDesigner::initTestCase()
{
    // The library keeps its connection for the life of the process: one store serves every case.
    FStore = std::make_unique<TTestStore>();
    FLibrary = std::make_unique<THostLibrary>();
    FMain = std::make_unique<THostMainWindow>();
    FMain->show();
}

void tst_GridDesigner::cleanupTestCase()
{
    // Removing a path that does not exist just returns false, so a file a failed case never wrote,
    // or one listed once for each data row, does no harm.
    for (const QString& file : std::as_const(FLayoutFiles))
        QFile::remove(file);
    // rmdir removes a directory only when it is empty. The inner one has to go first, and both
    // stay if they still hold files from elsewhere.
    const QString layout = QCoreApplication::applicationDirPath() + QStringLiteral("/Layout");
    QDir().rmdir(layout + QStringLiteral("/窗口表格列设置"));
    QDir().rmdir(layout);
    FMain.reset();
}

void tst_GridDesigner::init()
{
    // A new responder for each run of a case starts with no recorded boxes and no queued answers,
    // which is why cases can count messages from zero. A question without a queued answer is
    // accepted; the cases rely on that wherever they trigger a command without calling answerNext.
    FResponder = std::make_unique<TModalResponder>();
}

void tst_GridDesigner::cleanup()
{
    // A case that failed part-way may leave edits unsaved: they are discarded.
    for (QMdiSubWindow* child : FMain->mdiArea()->subWindowList()) {
        // Queued before the close because the question comes up inside close(). If the window has
        // no unsaved edits nothing is asked, and the unused answer goes with the responder below.
        FResponder->answerNext(QMessageBox::Cancel);
        child->close();
    }
    FResponder.reset();
    // Objects released with deleteLater would otherwise wait for an event loop to run. Delivering
    // the deferred deletes here makes the next check see the real end state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A designer that outlived its case would be found by the next openChild in place of the new
    // one, so a leftover fails the case that caused it.
    QVERIFY(!FMain->findChild<QDialog*>(QStringLiteral("frmFormGridDesign")));
}

// Makes the library call and then looks the designer up by object name inside the MDI area. The
// result is null when no designer opened. The lookup cannot tell two designers apart, so a case
// closes one before it opens the next.
QDialog* tst_GridDesigner::openChild(const QString& designCode, const QString& caption)
{
    THostLibrary::TCall call;
    call.kind = dfkGridDesigner;
    call.connectionString = FStore->connectionString();
    call.caption = caption;
    call.designCode = designCode;
    FLibrary->call(call);
    // Lets events posted during the call run before the window is looked up and its views are
    // read.
    QApplication::processEvents();
    return FMain->mdiArea()->findChild<QDialog*>(QStringLiteral("frmFormGridDesign"));
}

// Expects the window to be the only child left. Unsaved edits bring up a question on the way, so a
// case that cares about the outcome queues its answer first; without one the edits are saved. A
// failed check here marks the test as failed but returns from this helper alone, not from the
// calling case.
void tst_GridDesigner::closeChild(QDialog* window)
{
    trigger(window, "Tclose");
    // After this the designer is gone: a case must not use the window or its views once closeChild
    // has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The child window goes with the designer.
    QVERIFY(FMain->mdiArea()->subWindowList().isEmpty());
}

// Goes straight to the action instead of clicking a button, so focus need not leave a cell that is
// being edited. The name must be that of an existing action, because the lookup result is used
// unchecked.
void tst_GridDesigner::trigger(QDialog* window, const char* action)
{
    window->findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

QTableView* tst_GridDesigner::view(QDialog* window, const QString& name)
{
    return window->findChild<QTableView*>(name);
}

// Puts the design code into a copy of the map, where it replaces an entry of the same name. Fields
// the caller leaves out are not part of the insert, which some cases use to get a null, such as
// IsOrder for grid O1.
void tst_GridDesigner::addColumn(const QString& designCode, const QVariantMap& columns)
{
    QVariantMap row = columns;
    row.insert(QStringLiteral("designCode"), designCode);
    FStore->insert(QStringLiteral("SD_FormGrid_Design"), row);
}

QVariant tst_GridDesigner::stored(const QString& sql, const QVariantList& values)
{
    return FStore->scalar(sql, values);
}

void tst_GridDesigner::enableHitsEveryRowWithThatFieldName()
{
    // Rows for both lists: a is in use, g and the two f rows are unused with addFlag=1, and h has
    // addFlag=0. The unused list therefore starts as g, f, f, and two rows share one field name.
    addColumn("E1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}, {"ColumnOrder", 1}});
    addColumn("E1", {{"ColumnName", "g"}, {"fieldName", "g"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1},
                     {"ColumnOrder", 2}});
    addColumn("E1", {{"ColumnName", "f1"}, {"fieldName", "f"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1},
                     {"ColumnOrder", 3}});
    addColumn("E1", {{"ColumnName", "f2"}, {"fieldName", "f"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1},
                     {"ColumnOrder", 4}});
    // Neither in use nor offered as unused, so it shows in neither list. The last check of the
    // case makes sure that enabling the others did not touch it.
    addColumn("E1", {{"ColumnName", "h"}, {"fieldName", "h"}, {"valid", 0}, {"addFlag", 0}, {"ColumnOrder", 5}});

    QDialog* window = openChild("E1");
    QVERIFY(window);
    QTableView* columns = view(window, Tv1);
    QTableView* unused = view(window, Tv2);
    QCOMPARE(TViewProbe::texts(unused, QStringLiteral("字段名")), (QStringList{"g", "f", "f"}));

    // Row 1 is f1. Enabling goes by field name, so f2 comes along: one valid row before, 1 + 2 = 3
    // after, and g stays behind.
    unused->setCurrentIndex(unused->model()->index(1, 0));
    trigger(window, "TAdd");
    QCOMPARE(FResponder->messages.size(), 1);
    QCOMPARE(FResponder->messages.first().text, QStringLiteral("确定要启用未使用列码?"));
    QCOMPARE(FResponder->messages.first().title, InfoTitle);
    QCOMPARE(stored("select count(*) from SD_FormGrid_Design where designCode='E1' and valid=1", {}).toInt(), 3);
    QCOMPARE(TViewProbe::texts(columns, QStringLiteral("字段名称")), (QStringList{"a", "f", "f"}));
    QCOMPARE(TViewProbe::texts(unused, QStringLiteral("字段名")), QStringList{"g"});

    // A double click on the unused list enables its row as well; Cancel would have stopped it.
    FResponder->answerNext(QMessageBox::Cancel);
    trigger(window, "TAdd");
    QCOMPARE(TViewProbe::texts(unused, QStringLiteral("字段名")), QStringList{"g"});
    // The cell is taken from row 0, where g is the one row left, and its centre is in viewport
    // coordinates, which is what the mouse events below expect.
    const QPoint cell = unused->visualRect(unused->model()->index(0, 0)).center();
    // A widget double click arrives after the press of its first click.
    QTest::mousePress(unused->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(unused->viewport(), Qt::LeftButton, {}, cell);
    // One box for the first enable, one for the cancelled one and one for the double click. A
    // double click that enabled twice would show here as a fourth.
    QCOMPARE(FResponder->messages.size(), 3);
    QCOMPARE(unused->model()->rowCount(), 0);
    // The reloaded list follows ColumnOrder, not the order of enabling: g has 2 and so lands
    // between a with 1 and the f rows with 3 and 4.
    QCOMPARE(TViewProbe::texts(columns, QStringLiteral("字段名称")), (QStringList{"a", "g", "f", "f"}));
    QCOMPARE(stored("select valid from SD_FormGrid_Design where ColumnName='h'", {}).toInt(), 0);
    closeChild(window);
}

void tst_GridDesigner::disableRemovesColumnsFromTheColumnList()
{
    // Of the two columns that get disabled, c1 has addFlag=0 and c2 has addFlag=1. That difference
    // decides which of them turns up in the unused list later.
    addColumn("D1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"valid", 1}, {"addFlag", 0}, {"ColumnOrder", 1}});
    addColumn("D1", {{"ColumnName", "c2"}, {"fieldName", "b"}, {"valid", 1}, {"addFlag", 1}, {"ColumnOrder", 2}});
    addColumn("D1", {{"ColumnName", "c3"}, {"fieldName", "c"}, {"valid", 1}, {"addFlag", 0}, {"ColumnOrder", 3}});

    QDialog* window = openChild("D1");
    QTableView* columns = view(window, Tv1);
    QTableView* unused = view(window, Tv2);

    // Nothing is ticked yet, so the command refuses and does not get as far as its question.
    trigger(window, "TzfCol");
    QCOMPARE(FResponder->texts(), QStringList{"请先选择记录!"});

    // One row is ticked with the mouse and the other through the model, so both ways of setting
    // the tick have to count as a choice.
    TViewProbe::click(columns, 0, QStringLiteral("选"));
    QVERIFY(columns->model()->setData(TViewProbe::index(columns, 1, QStringLiteral("选")), Qt::Checked,
                                      Qt::CheckStateRole));
    // After Cancel the ticks are still set, so the second attempt below needs no new selection.
    FResponder->answerNext(QMessageBox::Cancel);
    trigger(window, "TzfCol");
    QCOMPARE(FResponder->messages.last().text, QStringLiteral("确定要停用选择的列记录吗?"));
    QCOMPARE(FResponder->messages.last().title, WarningTitle);
    QCOMPARE(columns->model()->rowCount(), 3);
    QCOMPARE(stored("select count(*) from SD_FormGrid_Design where designCode='D1' and valid=1", {}).toInt(), 3);

    trigger(window, "TzfCol");
    // The refusal, the cancelled question and the accepted one.
    QCOMPARE(FResponder->messages.size(), 3);
    QCOMPARE(TViewProbe::texts(columns, QStringLiteral("字段名称")), QStringList{"c"});
    QCOMPARE(stored("select count(*) from SD_FormGrid_Design where designCode='D1' and valid=0", {}).toInt(), 2);
    // The unused list is not reloaded, and a column without addFlag never belongs there.
    QCOMPARE(unused->model()->rowCount(), 0);
    closeChild(window);

    // A new window reads the unused list afresh. Now b appears, while a, disabled with addFlag=0,
    // is in neither list.
    window = openChild("D1");
    QCOMPARE(TViewProbe::texts(view(window, Tv2), QStringLiteral("字段名")), QStringList{"b"});
    closeChild(window);
}

void tst_GridDesigner::deleteAllRemovesEveryColumnRowOfTheGrid()
{
    // X1 has one column in use and one unused, and both must go. X2 has a column of the same name
    // that must stay, so the delete has to go by design code.
    addColumn("X1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"valid", 1}});
    addColumn("X1", {{"ColumnName", "c2"}, {"fieldName", "b"}, {"valid", 0}, {"addFlag", 1}});
    addColumn("X2", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"valid", 1}});
    FStore->insert("SD_FormGrid_Main", {{"designCode", "X1"}, {"gridName", "X1"}});

    QDialog* window = openChild("X1");
    FResponder->answerNext(QMessageBox::Cancel);
    trigger(window, "TDelAll");
    QCOMPARE(stored("select count(*) from SD_FormGrid_Design where designCode='X1'", {}).toInt(), 2);

    trigger(window, "TDelAll");
    QCOMPARE(FResponder->texts(), QStringList(2, QStringLiteral("警告，清除所有列记录后,表格列将恢复至原开发模式?")));
    QCOMPARE(FResponder->messages.last().title, WarningTitle);
    QCOMPARE(stored("select count(*) from SD_FormGrid_Design where designCode='X1'", {}).toInt(), 0);
    QCOMPARE(stored("select count(*) from SD_FormGrid_Design where designCode='X2'", {}).toInt(), 1);
    // Only the column rows are deleted; the grid's main row, with its name and procedure,
    // survives.
    QCOMPARE(stored("select count(*) from SD_FormGrid_Main where designCode='X1'", {}).toInt(), 1);
    QCOMPARE(view(window, Tv1)->model()->rowCount(), 0);
    // The column list is emptied, but the unused list is not reloaded and still shows the row that
    // has just been deleted from the store.
    QCOMPARE(view(window, Tv2)->model()->rowCount(), 1);
    closeChild(window);
}

void tst_GridDesigner::emptyColumnListLeavesCommandsIdle()
{
    // The grid has an unused field and no column in use. An empty column list alone is enough to
    // make the commands do nothing.
    addColumn("N1", {{"ColumnName", "u"}, {"fieldName", "u"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1}});
    QDialog* window = openChild("N1");
    // There is now something unsaved, yet even saving asks nothing and writes nothing while the
    // column list is empty. The stored caption checked below proves it.
    QVERIFY(TViewProbe::edit(view(window, Tv2), 0, QStringLiteral("显示名称"), QStringLiteral("新")));
    for (const char* command : {"TEndDs", "TzfCol", "TDelAll"})
        trigger(window, command);
    QCOMPARE(FResponder->texts(), QStringList());
    QCOMPARE(stored("select caption from SD_FormGrid_Design where designCode='N1'", {}).toString(),
             QStringLiteral("未起用"));
    QCOMPARE(stored("select count(*) from SD_FormGrid_Main where designCode='N1'", {}).toInt(), 0);
    closeChild(window);
}

void tst_GridDesigner::saveWritesColumnsAndRecreatesVanishedRows()
{
    // Besides the cells edited later, c1 has values the save must leave alone: oldCaption,
    // IsOrder, formId and sel. IsOrder=0 and formId=7 differ from the 1 and 0 that a recreated row
    // gets, so an update cannot be mistaken for a new insert.
    addColumn("S1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"oldCaption", "原甲"},
                     {"valid", 1}, {"width", 60}, {"ColumnOrder", 1}, {"Visible", 1}, {"ColumnHide", 1},
                     {"IsOrder", 0}, {"formId", 7}, {"sel", 1}});
    // The blanks around the column and field names show what happens when the row is written
    // again: ' c2 ' and ' b ' come back as c2 and b. The footer, control type and SQL text must be
    // restored from the values the window loaded.
    addColumn("S1", {{"ColumnName", " c2 "}, {"fieldName", " b "}, {"caption", "乙"}, {"valid", 1}, {"width", 70},
                     {"ColumnOrder", 2}, {"footerType", "sum"}, {"queryControlType", "date"}, {"sqlStr", "select 1"}});
    FStore->insert("SD_FormGrid_Main", {{"designCode", "S1"}, {"gridName", "原名"}, {"newProcedureName", " p "},
                                        {"ProcedureParam", "@a|edtA,"}});

    QDialog* window = openChild("S1");
    QTableView* columns = view(window, Tv1);
    QVERIFY(TViewProbe::edit(columns, 0, QStringLiteral("当前显示名称"), QStringLiteral(" 新甲 ")));
    QVERIFY(TViewProbe::edit(columns, 0, QStringLiteral("宽度"), 99));
    QVERIFY(TViewProbe::edit(columns, 1, QStringLiteral("当前显示名称"), QStringLiteral("O'Neil")));
    QVERIFY(TViewProbe::edit(columns, 1, QStringLiteral("查询排序"), 4));
    // Toggles the read-only tick of c2, which is why the recreated row is expected with
    // readonly=1.
    TViewProbe::click(columns, 1, QStringLiteral("只读"));
    // The row vanishes while the window has changes for it. The save then cannot update it and has
    // to insert it again from what the list holds.
    FStore->exec("delete from SD_FormGrid_Design where ColumnName=' c2 '");

    trigger(window, "TEndDs");
    // Removed by someone else but changed here: OK keeps this user's column.
    QCOMPARE(FResponder->texts(), (QStringList{"确定要保存当前修改吗?",
                                               "其他用户在您打开此窗口之后修改了以下列，您也修改过：c2。\n"
                                               "确定：保留您的修改；取消：保留其他用户的修改。"}));
    QCOMPARE(FResponder->messages.first().title, InfoTitle);
    QCOMPARE(FResponder->messages.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);

    const QList<QVariantList> first = FStore->rows(
        "select caption, width, Visible, ColumnHide, oldCaption, IsOrder, formId, sel, fieldName, readonly "
        "from SD_FormGrid_Design where designCode='S1' and ColumnName='c1'");
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.at(0).at(0).toString(), QStringLiteral("新甲"));
    QCOMPARE(first.at(0).at(1).toInt(), 99);
    QCOMPARE(first.at(0).at(2).toInt(), 1);
    QCOMPARE(first.at(0).at(3).toInt(), 1);
    // What the save does not own stays as it was.
    QCOMPARE(first.at(0).at(4).toString(), QStringLiteral("原甲"));
    QCOMPARE(first.at(0).at(5).toInt(), 0);
    QCOMPARE(first.at(0).at(6).toInt(), 7);
    QCOMPARE(first.at(0).at(7).toInt(), 1);
    QCOMPARE(first.at(0).at(9).toInt(), 0);

    // Looks for c2 without blanks, so this finds the row only if the name was trimmed on the way
    // back into the store.
    const QList<QVariantList> again = FStore->rows(
        "select IsOrder, valid, formId, oldCaption, caption, fieldName, width, ColumnOrder, footerType, "
        "queryControlType, queryControlOrder, sqlStr, readonly, Visible "
        "from SD_FormGrid_Design where designCode='S1' and ColumnName='c2'");
    QCOMPARE(again.size(), 1);
    // In the order of the select. IsOrder, valid and formId get 1, 1 and 0; oldCaption takes the
    // edited caption because the old row is gone; 4 and readonly=1 come from this window's edits,
    // the rest from the loaded row. The apostrophe in O'Neil must survive the trip into SQL.
    const QVariantList expected = {1, 1, 0, "O'Neil", "O'Neil", "b", 70, 2, "sum", "date", 4, "select 1", 1, 0};
    // Compared as text, so it does not matter which integer type the database driver returns.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(again.at(0).at(i).toString(), expected.at(i).toString());

    const QList<QVariantList> main = FStore->rows(
        "select gridName, newProcedureName, ProcedureParam from SD_FormGrid_Main where designCode='S1'");
    // The procedure cannot be edited here: the save leaves it as stored.
    QCOMPARE(main, (QList<QVariantList>{{"原名", " p ", "@a|edtA,"}}));
    // Nothing is reloaded: the list keeps showing the edited values.
    QCOMPARE(TViewProbe::value(columns, 0, QStringLiteral("当前显示名称")).toString(), QStringLiteral(" 新甲 "));
    closeChild(window);
}

void tst_GridDesigner::firstSaveCreatesTheMainRow()
{
    // S2 has a column but no main row. The first save adds one, named after the design code and
    // with empty strings, not nulls, for the procedure and its parameters.
    addColumn("S2", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"valid", 1}});
    QDialog* window = openChild("S2");
    trigger(window, "TEndDs");
    const QList<QVariantList> main = FStore->rows(
        "select designCode, gridName, newProcedureName, ProcedureParam from SD_FormGrid_Main where designCode='S2'");
    QCOMPARE(main, (QList<QVariantList>{{"S2", "S2", "", ""}}));
    closeChild(window);
}

void tst_GridDesigner::saveRefusesBlankGridName()
{
    // The design code is two blanks. It is used as given to find the column, so the list has a row
    // and the save gets as far as the name check, where a name of blanks counts as empty. The
    // refusal replaces the usual question: it is the only box.
    addColumn("  ", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"valid", 1}});
    QDialog* window = openChild("  ");
    trigger(window, "TEndDs");
    QCOMPARE(FResponder->texts(), QStringList{"表格名称不能为空!"});
    QCOMPARE(stored("select count(*) from SD_FormGrid_Main where designCode='  '", {}).toInt(), 0);
    closeChild(window);
}

void tst_GridDesigner::failedSaveWritesNothingAndKeepsTheEdits()
{
    addColumn("B1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}});
    addColumn("B1", {{"ColumnName", "u"}, {"fieldName", "u"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1}});
    QDialog* window = openChild("B1");
    QVERIFY(TViewProbe::edit(view(window, Tv1), 0, QStringLiteral("当前显示名称"), QStringLiteral("新名")));
    QVERIFY(TViewProbe::edit(view(window, Tv2), 0, QStringLiteral("显示名称"), QStringLiteral("O'Brien 的名称")));

    // The window has already loaded its data, so the trouble first shows when the save needs the
    // main table. The grid table still works, which makes a half-written save possible and this
    // case worth having.
    FStore->exec("alter table SD_FormGrid_Main rename to SD_FormGrid_Main_away");
    trigger(window, "TEndDs");
    // Renamed back before the first comparison, because a failed comparison leaves the case at
    // once and later cases need the table.
    FStore->exec("alter table SD_FormGrid_Main_away rename to SD_FormGrid_Main");

    // The store names the table it lacks; neither the column nor the unused
    // field's caption was written, and both edits stay to be saved again.
    QCOMPARE(FResponder->texts().size(), 2);
    QCOMPARE(FResponder->texts().constFirst(), QStringLiteral("确定要保存当前修改吗?"));
    // Both sides are lower-cased because a database may report the table name in another case than
    // the one used to create it.
    QCOMPARE(FResponder->texts().constLast().toLower(),
             QStringLiteral("保存信息时发生错误\n设计库缺少数据表 SD_FormGrid_Main\n修改仍未保存，可以再次保存。").toLower());
    QCOMPARE(FResponder->messages.last().title, InfoTitle);
    // Ordering by name puts the column c1 first and the unused field u second, the order the
    // expected rows use.
    const QString captions = QStringLiteral("select caption from SD_FormGrid_Design where designCode='B1' order by ColumnName");
    QCOMPARE(FStore->rows(captions), (QList<QVariantList>{{"甲"}, {"未起用"}}));

    // Cleared so that the second save is judged by its own boxes: one question, no failure.
    FResponder->messages.clear();
    trigger(window, "TEndDs");
    QCOMPARE(FResponder->texts(), QStringList{"确定要保存当前修改吗?"});
    QCOMPARE(FStore->rows(captions), (QList<QVariantList>{{"新名"}, {"O'Brien 的名称"}}));
    closeChild(window);
}

void tst_GridDesigner::anotherDesignerIsNamedInTheQuestion()
{
    addColumn("WHO", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}, {"ColumnOrder", 1}});
    addColumn("WHO", {{"ColumnName", "c2"}, {"fieldName", "b"}, {"caption", "乙"}, {"valid", 1}, {"ColumnOrder", 2}});
    FStore->insert("SD_FormGrid_Main", {{"designCode", "WHO"}, {"gridName", "谁"}});
    QDialog* window = openChild("WHO");
    // Row 1 is c2, the column the other user changes next. Both sides now have a change to the
    // same column, which is what brings up the second question.
    QVERIFY(TViewProbe::edit(view(window, Tv1), 1, QStringLiteral("当前显示名称"), QStringLiteral("我的")));
    // 李四 saves c2 in the designer meanwhile, as the grid's main row records.
    FStore->exec("update SD_FormGrid_Design set caption='他的' where designCode='WHO' and ColumnName='c2'");
    // With a user and a time on the main row the question can say who saved and when. Where they
    // are not set, as in anotherUsersColumnsAreKept, it speaks of other users in general.
    FStore->exec("update SD_FormGrid_Main set editman='李四', editTime='2026-12-01 09:30:00' where designCode='WHO'");

    // Answers are used up in the order the boxes appear: Ok lets the save start, Cancel then gives
    // up this user's version of c2.
    FResponder->answerNext(QMessageBox::Ok);
    FResponder->answerNext(QMessageBox::Cancel);
    trigger(window, "TEndDs");
    QCOMPARE(FResponder->texts(), (QStringList{"确定要保存当前修改吗?",
                                               "“李四”已于2026-12-01 09:30:00保存了此表格的设计，以下列您也修改过：c2。\n"
                                               "确定：保留您的修改；取消：保留“李四”的修改。"}));
    QCOMPARE(FResponder->messages.last().title, InfoTitle);
    // Theirs kept; the save is this user's now.
    QCOMPARE(stored("select caption from SD_FormGrid_Design where designCode='WHO' and ColumnName='c2'", {}).toString(),
             QStringLiteral("他的"));
    // Giving way on a column does not stop the save, so the main row now records the user of this
    // window.
    QCOMPARE(stored("select editman from SD_FormGrid_Main where designCode='WHO'", {}).toString(),
             QStringLiteral("tester"));
    closeChild(window);
}

void tst_GridDesigner::duplicateColumnNamesAreReported()
{
    // A store made before the unique key, with c1 twice in this grid.
    FStore->exec("drop index UX_FormGrid_Design_column");
    // Runs on every way out, also when a comparison fails. The duplicate rows must go first, since
    // a unique index cannot be created while they exist.
    const auto restore = qScopeGuard([this] {
        FStore->exec("delete from SD_FormGrid_Design where designCode='DUP'");
        FStore->exec("create unique index UX_FormGrid_Design_column on SD_FormGrid_Design (designCode, ColumnName)");
    });
    addColumn("DUP", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}, {"ColumnOrder", 1}});
    addColumn("DUP", {{"ColumnName", "c1"}, {"fieldName", "b"}, {"caption", "乙"}, {"valid", 1}, {"ColumnOrder", 2}});
    addColumn("DUP", {{"ColumnName", "c2"}, {"fieldName", "c"}, {"caption", "丙"}, {"valid", 1}, {"ColumnOrder", 3}});
    QDialog* window = openChild("DUP");
    // The report comes up while the window opens; no command has been triggered yet.
    QCOMPARE(FResponder->texts(),
             QStringList{"设计库中此表格有重复的列名：c1。\n"
                         "请管理员运行 vellmark-store check 列出重复的记录，再运行 vellmark-store upgrade --keep-newest "
                         "每个列名只保留最新的一条记录。"});
    QCOMPARE(FResponder->messages.first().title, WarningTitle);
    // The grid is still designed, each column on its own row: disabling the
    // second c1 leaves the first alone.
    QTableView* columns = view(window, Tv1);
    QCOMPARE(TViewProbe::texts(columns, QStringLiteral("字段名称")), (QStringList{"a", "b", "c"}));
    // Row 1 is the second c1, with field b. Its name does not identify it, so the command has to
    // act on the row itself; going by name would disable a as well.
    TViewProbe::click(columns, 1, QStringLiteral("选"));
    trigger(window, "TzfCol");
    QCOMPARE(FStore->rows("select fieldName, valid from SD_FormGrid_Design where designCode='DUP' order by id"),
             (QList<QVariantList>{{"a", 1}, {"b", 0}, {"c", 1}}));
    closeChild(window);
}

void tst_GridDesigner::fetchCaptionsFromColumnDescriptions()
{
    // Fetching needs a procedure name on the main row; fetchCaptionsNeedsProcedureName covers the
    // blank one.
    FStore->insert("SD_FormGrid_Main", {{"designCode", "F1"}, {"newProcedureName", "proc"}});
    addColumn("F1", {{"ColumnName", "c"}, {"fieldName", "c"}, {"valid", 1}});
    // The four unused fields cover the choices of the fetch: amount gets its description, qty does
    // too despite blanks around field name and caption, price has a real caption that must not be
    // replaced, and nodesc has an empty description that must not be used.
    addColumn("F1", {{"ColumnName", "amount"}, {"fieldName", "amount"}, {"caption", "未起用"}, {"valid", 0},
                     {"addFlag", 1}, {"ColumnOrder", 1}});
    addColumn("F1", {{"ColumnName", "qty"}, {"fieldName", " qty "}, {"caption", " 未起用 "}, {"valid", 0},
                     {"addFlag", 1}, {"ColumnOrder", 2}});
    addColumn("F1", {{"ColumnName", "price"}, {"fieldName", "price"}, {"caption", "单价"}, {"valid", 0},
                     {"addFlag", 1}, {"ColumnOrder", 3}});
    addColumn("F1", {{"ColumnName", "nodesc"}, {"fieldName", "nodesc"}, {"caption", "未起用"}, {"valid", 0},
                     {"addFlag", 1}, {"ColumnOrder", 4}});
    // The description kept in a _del table sorts above the live one: only skipping such tables gives "数量".
    const QList<QVariantList> descriptions = {{"Orders", "amount", "金额"},  {"Orders_del", "qty", "数量旧"},
                                              {"Stock", "qty", "数量"},      {"Items", "price", "价格"},
                                              {"Items", "nodesc", ""}};
    for (const QVariantList& d : descriptions)
        FStore->describeColumn(d.at(0).toString(), d.at(1).toString(), d.at(2).toString());

    QDialog* window = openChild("F1");
    QTableView* unused = view(window, Tv2);
    // Fills the captions in the list only. The store still has the old caption for amount right
    // after this, and the save further down writes all of them.
    trigger(window, "ToolButton2");
    QCOMPARE(FResponder->texts(), QStringList());
    QCOMPARE(TViewProbe::texts(unused, QStringLiteral("显示名称")), (QStringList{"金额", "数量", "单价", "未起用"}));
    QCOMPARE(stored("select caption from SD_FormGrid_Design where ColumnName='amount'", {}).toString(),
             QStringLiteral("未起用"));

    trigger(window, "TEndDs");
    QCOMPARE(FStore->rows("select caption from SD_FormGrid_Design where designCode='F1' and valid=0 "
                          "order by ColumnOrder"),
             (QList<QVariantList>{{"金额"}, {"数量"}, {"单价"}, {"未起用"}}));
    closeChild(window);
}

void tst_GridDesigner::fetchCaptionsNeedsProcedureName()
{
    // A name of two blanks counts as none. The description for weight exists, so the unchanged
    // caption shows that the fetch was not made, not that it found nothing.
    FStore->insert("SD_FormGrid_Main", {{"designCode", "F2"}, {"newProcedureName", "  "}});
    addColumn("F2", {{"ColumnName", "weight"}, {"fieldName", "weight"}, {"caption", "未起用"}, {"valid", 0},
                     {"addFlag", 1}});
    FStore->describeColumn(QStringLiteral("T"), QStringLiteral("weight"), QStringLiteral("重量"));
    QDialog* window = openChild("F2");
    trigger(window, "ToolButton2");
    QCOMPARE(TViewProbe::texts(view(window, Tv2), QStringLiteral("显示名称")), QStringList{"未起用"});
    closeChild(window);
}

void tst_GridDesigner::gridTypeMarksQueryGrid_data()
{
    QTest::addColumn<QString>("designCode");
    QTest::addColumn<QVariant>("gridType");
    QTest::addColumn<bool>("checked");
    // The stored text is trimmed before it is compared, so " 0 " ticks the box. "1", an empty text
    // and a grid without a main row leave it clear.
    QTest::newRow("0") << "T0" << QVariant(" 0 ") << true;
    QTest::newRow("1") << "T1" << QVariant("1") << false;
    QTest::newRow("empty") << "T2" << QVariant("") << false;
    // An invalid QVariant tells the test to insert no main row at all, which is different from a
    // row with an empty type.
    QTest::newRow("no main row") << "T3" << QVariant() << false;
}

void tst_GridDesigner::gridTypeMarksQueryGrid()
{
    QFETCH(QString, designCode);
    QFETCH(QVariant, gridType);
    QFETCH(bool, checked);
    if (gridType.isValid())
        FStore->insert("SD_FormGrid_Main", {{"designCode", designCode}, {"GridType", gridType}});

    // Checks inside the handler return from the handler alone. This flag proves that the handler
    // ran, since otherwise a dialog that never appeared would pass unnoticed.
    bool seen = false;
    // Has to be set up before the call: a modal designer holds the call until it is closed, so the
    // checks and the closing happen while the call is still running.
    FResponder->handleNextDialog([&](QDialog* window) {
        seen = true;
        QCOMPARE(window->objectName(), QStringLiteral("frmFormGridDesign"));
        QCOMPARE(window->windowTitle(), QStringLiteral("查询表格"));
        // The main rows of this case have no gridName, or there is no main row; either way the
        // field falls back to the design code.
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("gridName"))->text(), designCode);
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("GridType"));
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->isChecked(), checked);
        // Ends the modal dialog, and with it the library call that is waiting for it.
        trigger(window, "Tclose");
    });
    THostLibrary::TCall call;
    call.kind = dfkGridDesignerModal;
    call.connectionString = FStore->connectionString();
    call.caption = QStringLiteral("查询表格");
    call.designCode = designCode;
    QCOMPARE(FLibrary->call(call), 0);
    QVERIFY(seen);
    // Exactly one dialog may have come up in the whole call.
    QCOMPARE(FResponder->dialogs, QStringList{"frmFormGridDesign"});
}

void tst_GridDesigner::layoutsAreSharedByCaption()
{
    const QString caption = QStringLiteral("布局测试");
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Layout/窗口表格列设置/");
    FLayoutFiles << folder + caption + Tv1 + QStringLiteral(".dbg") << folder + caption + Tv2 + QStringLiteral(".dbg");
    addColumn("L1", {{"ColumnName", "c"}, {"fieldName", "c"}, {"valid", 1}});

    QDialog* window = openChild("L1", caption);
    QHeaderView* header = view(window, Tv1)->horizontalHeader();
    // Both indexes are logical ones. They stay valid when a section is moved, so the same numbers
    // are used for the windows opened later.
    const int captionColumn = TViewProbe::column(view(window, Tv1), QStringLiteral("当前显示名称"));
    const int valueColumn = TViewProbe::column(view(window, Tv1), QStringLiteral("字段值"));
    header->resizeSection(captionColumn, 222);
    header->setSectionHidden(valueColumn, true);
    // moveSection works with positions on screen, so the logical index is first turned into its
    // current visual one. Moving the column to 0 gives the saved layout an order to restore, next
    // to a width and a hidden column.
    header->moveSection(header->visualIndex(captionColumn), 0);
    // Saves the layouts of both views at once, which is why a file is expected for each.
    trigger(window, "ToolButton1");
    QCOMPARE(FResponder->texts(), QStringList());
    for (const QString& file : std::as_const(FLayoutFiles))
        QVERIFY2(QFile::exists(file), qPrintable(file));
    closeChild(window);

    // Another grid opened under the same caption finds the same arrangement.
    window = openChild("L2", caption);
    header = view(window, Tv1)->horizontalHeader();
    // L2 has no rows in the store. The arrangement comes from the caption alone, not from the
    // design code.
    QCOMPARE(header->sectionSize(captionColumn), 222);
    QVERIFY(header->isSectionHidden(valueColumn));
    QCOMPARE(header->visualIndex(captionColumn), 0);
    closeChild(window);

    // The same grid under another caption gets the designed width of 130 and shows the column
    // again, so the saved layout has not leaked into other windows.
    window = openChild("L1", QStringLiteral("别的标题"));
    header = view(window, Tv1)->horizontalHeader();
    QCOMPARE(header->sectionSize(captionColumn), 130);
    QVERIFY(!header->isSectionHidden(valueColumn));
    closeChild(window);

    // Without a caption the layouts are named after the views alone.
    const QStringList plain = {folder + Tv1 + QStringLiteral(".dbg"), folder + Tv2 + QStringLiteral(".dbg")};
    FLayoutFiles << plain;
    window = openChild("L1", QString());
    trigger(window, "ToolButton1");
    for (const QString& file : plain)
        QVERIFY2(QFile::exists(file), qPrintable(file));
    closeChild(window);
}

void tst_GridDesigner::damagedLayoutFileOpensAsDesigned_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("content");
    // A header state whose first count claims 2^31-1 columns: QHeaderView's own
    // reader tried to make room for them all.
    QByteArray state = QByteArray::fromHex("000000ff00000000000000010000000000000000007fffffff");
    // Only 64 bytes follow, far fewer than the claimed number of columns would need.
    state += QByteArray(64, '\0');
    QTest::newRow("earlier file, huge count") << "D1" << "[Tv1]\nHeaderState=" + state.toBase64() + "\n";
    // A file of this version that another program or a bad disk changed.
    QTest::newRow("current file, hostile values")
        << "D2" << QByteArray("[Tv1]\nColumns=2000000000\nSortColumn=-1\nColumn0.Position=2147483647\n"
                      "Column0.Width=2147483647\nColumn0.Hidden=7\n");
    static const char garbage[] = "[Tv1]\nColumns=\xff\xfe\x00\x01\n\x00\x00";
    // The text contains zero bytes, so its length has to be given: taken as a plain C string it
    // would end at the first of them. The 1 taken off is the terminator the compiler adds to the
    // literal.
    QTest::newRow("current file, binary garbage") << "D3" << QByteArray(garbage, sizeof garbage - 1);
}

void tst_GridDesigner::damagedLayoutFileOpensAsDesigned()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, content);
    const QString caption = QStringLiteral("损坏的格式...");
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Layout/窗口表格列设置/");
    const QString file = folder + caption + Tv1 + QStringLiteral(".dbg");
    // Each data row overwrites this same file, because the caption does not change; only the
    // design code and the content do.
    FLayoutFiles << file;
    // The folder exists only once a layout has been saved, which is not the case when this test is
    // run alone.
    QVERIFY(QDir().mkpath(folder));
    {
        // The inner block closes the file, and so writes out its buffer, before the designer reads
        // it.
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(content);
    }
    addColumn(code, {{"ColumnName", "c"}, {"fieldName", "c"}, {"valid", 1}});

    // The second opening must complain again: the damaged file is neither repaired nor removed by
    // the first. Messages add up over both rounds, so the count is 1 and then 2.
    for (int opening = 0; opening < 2; ++opening) {
        QDialog* window = openChild(code, caption);
        QVERIFY(window);
        QCOMPARE(FResponder->texts().size(), opening + 1);
        QVERIFY(FResponder->texts().constLast().startsWith(QStringLiteral("表格格式文件内容无效：")));
        const int captionColumn = TViewProbe::column(view(window, Tv1), QStringLiteral("当前显示名称"));
        QCOMPARE(view(window, Tv1)->horizontalHeader()->sectionSize(captionColumn), 130);
        // Not an exact count, because design code D1 also has rows from
        // disableRemovesColumnsFromTheColumnList when the whole suite runs.
        QVERIFY(view(window, Tv1)->model()->rowCount() > 0);
        closeChild(window);
    }
}

void tst_GridDesigner::unreadableCellKeepsItsRowAndStoredValue()
{
    if (FStore->backend() != TTestBackend::Sqlite)
        QSKIP("only SQLite keeps a text in a numeric column");
    // Another program left a text in a numeric column of one row.
    addColumn("U1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}, {"width", "wide"},
                     {"ColumnOrder", 1}});
    addColumn("U1", {{"ColumnName", "c2"}, {"fieldName", "b"}, {"caption", "乙"}, {"valid", 1}, {"width", 70},
                     {"ColumnOrder", 2}});
    // Makes sure the setup worked. SQLite converts a text for a numeric column only if it looks
    // like a number; "wide" does not and stays a text.
    QCOMPARE(FStore->scalar("select typeof(width) from SD_FormGrid_Design where designCode='U1' and ColumnName='c1'").toString(),
             QStringLiteral("text"));

    QDialog* window = openChild("U1");
    QTableView* columns = view(window, Tv1);
    QCOMPARE(columns->model()->rowCount(), 2);
    QCOMPARE(FResponder->texts(), QStringList());
    // Changes another cell of the row with the unreadable width. The save has to leave width out
    // of the update, or "wide" would be overwritten with whatever the view made of it.
    QVERIFY(TViewProbe::edit(columns, 0, QStringLiteral("当前显示名称"), QStringLiteral("新甲")));
    trigger(window, "TEndDs");
    QCOMPARE(FStore->scalar("select caption from SD_FormGrid_Design where designCode='U1' and ColumnName='c1'").toString(),
             QStringLiteral("新甲"));
    QCOMPARE(FStore->scalar("select width from SD_FormGrid_Design where designCode='U1' and ColumnName='c1'").toString(),
             QStringLiteral("wide"));

    // Once the user sets the cell, it is written.
    QVERIFY(TViewProbe::edit(columns, 0, QStringLiteral("宽度"), 88));
    trigger(window, "TEndDs");
    QCOMPARE(FStore->scalar("select width from SD_FormGrid_Design where designCode='U1' and ColumnName='c1'").toInt(), 88);
    closeChild(window);
}

void tst_GridDesigner::damagedSchemaIsNamedAndNothingWritten_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("message");
    // Without id every save added all column rows again.
    QTest::newRow("grid table without id")
        << QStringLiteral("SD_FormGrid_Design")
        << QStringLiteral("create table SD_FormGrid_Design (formId int, designCode text, ColumnName text, "
                          "fieldName text, caption text, oldCaption text, IsOrder int, valid int, width int)")
        << QStringLiteral("设计库的数据表 SD_FormGrid_Design 缺少字段 id，无法使用");
    // An empty replacement means that no table of that name exists while the case runs.
    QTest::newRow("main table missing") << QStringLiteral("SD_FormGrid_Main") << QString()
                                        << QStringLiteral("设计库缺少数据表 SD_FormGrid_Main，无法使用");
    // A store made before the grids recorded who saved them.
    QTest::newRow("main table without editman")
        << QStringLiteral("SD_FormGrid_Main")
        << QStringLiteral("create table SD_FormGrid_Main (designCode varchar(100) primary key, gridName text, "
                          "newProcedureName text, ProcedureParam text, GridType text)")
        << QStringLiteral("设计库的数据表 SD_FormGrid_Main 缺少字段 editman，无法使用");
}

void tst_GridDesigner::damagedSchemaIsNamedAndNothingWritten()
{
    QFETCH(QString, table);
    QFETCH(QString, replacement);
    QFETCH(QString, message);
    // Renamed, not dropped, so the rows of the other cases come back afterwards.
    FStore->exec(QStringLiteral("alter table %1 rename to kept_%1").arg(table));
    if (!replacement.isEmpty())
        FStore->exec(replacement);
    // Restores the table even if a comparison fails. The replacement has to be dropped first to
    // free the name for the rename.
    const auto restore = qScopeGuard([&] {
        if (!replacement.isEmpty())
            FStore->exec(QStringLiteral("drop table %1").arg(table));
        FStore->exec(QStringLiteral("alter table kept_%1 rename to %1").arg(table));
    });
    // Gives -1 for a table that does not exist, so the comparison before and after also works
    // there. It would catch a designer that created the table on its own: -1 would turn into 0 or
    // more.
    const auto count = [this](const QString& name) {
        return FStore->objectNames().contains(name.toLower())
                   ? FStore->scalar(QStringLiteral("select count(*) from %1").arg(name)).toInt()
                   : -1;
    };
    const int mainRows = count(QStringLiteral("SD_FormGrid_Main"));
    const int columnRows = count(QStringLiteral("SD_FormGrid_Design"));

    // S1 has columns and a main row from an earlier case. They now lie in the renamed table or in
    // the one left untouched, so a designer that went on regardless would have something to write.
    QDialog* window = openChild("S1");
    QVERIFY(window);
    QCOMPARE(FResponder->texts(), QStringList{message});
    // After the one message on opening, the commands must do nothing at all: no further box and no
    // changed row count.
    for (const char* command : {"TEndDs", "TAdd", "TzfCol", "TDelAll", "ToolButton1", "ToolButton2"})
        trigger(window, command);
    QCOMPARE(FResponder->texts(), QStringList{message});
    QCOMPARE(count(QStringLiteral("SD_FormGrid_Main")), mainRows);
    QCOMPARE(count(QStringLiteral("SD_FormGrid_Design")), columnRows);
    closeChild(window);
}

void tst_GridDesigner::saveWithoutQueryControlColumns()
{
    // An older store: the grid table has no query control columns.
    for (const char* column : {"queryControlType", "queryControlOrder", "sqlStr"})
        FStore->exec(QStringLiteral("alter table SD_FormGrid_Design drop column %1").arg(QString::fromLatin1(column)));
    addColumn("O1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}});
    addColumn("O1", {{"ColumnName", "c2"}, {"fieldName", "b"}, {"caption", "乙"}, {"valid", 1}});

    QDialog* window = openChild("O1");
    QTableView* columns = view(window, Tv1);
    QVERIFY(TViewProbe::edit(columns, 0, QStringLiteral("当前显示名称"), QStringLiteral("新甲")));
    // The column has no place in this store, so the cell must refuse the edit. Accepting it would
    // promise a save that cannot happen.
    QVERIFY(!TViewProbe::edit(columns, 0, QStringLiteral("控件初始数据SQL"), QStringLiteral("select 2")));
    QVERIFY(TViewProbe::edit(columns, 1, QStringLiteral("宽度"), 77));
    // Has no condition on the design code, so it removes c2 from the other grids in the store as
    // well. Later cases must not count on a c2 row from before.
    FStore->exec("delete from SD_FormGrid_Design where ColumnName='c2'");
    trigger(window, "TEndDs");
    QCOMPARE(FResponder->texts().size(), 2);
    // The null test tells an update from an insert. c1 was updated and keeps its null IsOrder,
    // giving 1; c2 was written anew with a value there, giving 0.
    QCOMPARE(FStore->rows("select ColumnName, caption, IsOrder is null, valid from SD_FormGrid_Design "
                          "where designCode='O1' order by id"),
             (QList<QVariantList>{{"c1", "新甲", 1, 1}, {"c2", "乙", 0, 1}}));
    closeChild(window);
}

void tst_GridDesigner::designCodeIsUsedAsGiven()
{
    // The store holds a grid " G1 " and a grid "G1" with different fields. Trimming the code, or
    // comparing it loosely, would bring z and y into the lists.
    const QString code = QStringLiteral(" G1 ");
    addColumn(code, {{"ColumnName", "c1"}, {"fieldName", "a"}, {"valid", 1}});
    addColumn(code, {{"ColumnName", "u"}, {"fieldName", "u"}, {"valid", 0}, {"addFlag", 1}});
    addColumn("G1", {{"ColumnName", "z"}, {"fieldName", "z"}, {"valid", 1}});
    addColumn("G1", {{"ColumnName", "y"}, {"fieldName", "y"}, {"valid", 0}, {"addFlag", 1}});

    QDialog* window = openChild(code);
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("gridName"))->text(), code);
    QCOMPARE(TViewProbe::texts(view(window, Tv1), QStringLiteral("字段名称")), QStringList{"a"});
    QCOMPARE(TViewProbe::texts(view(window, Tv2), QStringLiteral("字段名")), QStringList{"u"});
    // The main row that the first save adds is keyed by the code as given and named by it trimmed.
    trigger(window, "TEndDs");
    // trim() in the query finds main rows under either spelling, so a second one saved under "G1"
    // would show up as an extra row.
    QCOMPARE(FStore->rows("select designCode, gridName from SD_FormGrid_Main where trim(designCode)='G1'"),
             (QList<QVariantList>{{code, "G1"}}));
    closeChild(window);
}

void tst_GridDesigner::editInProgressIsPostedBeforeCommand_data()
{
    // list and caption say which cell is typed into, and columnName which stored row must end up
    // with the text. messages are the boxes the command may show, and cancel says whether its
    // question is turned down.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("cancel");
    const QString save = QStringLiteral("确定要保存当前修改吗?");
    QTest::newRow("save column list") << Tv1 << "当前显示名称" << "c1" << QByteArray("TEndDs") << QStringList{save}
                                      << false;
    QTest::newRow("save unused list") << Tv2 << "显示名称" << "u" << QByteArray("TEndDs") << QStringList{save}
                                      << false;
    // Cancelled on purpose: going ahead would reload the lists and drop the typed text before it
    // could be checked. Deleting is cancelled for a similar reason, as the row itself would go.
    QTest::newRow("enable") << Tv2 << "显示名称" << "u" << QByteArray("TAdd")
                            << QStringList{"确定要启用未使用列码?"} << true;
    // Nothing is ticked, so the command refuses without a question and there is nothing to cancel.
    QTest::newRow("disable") << Tv1 << "当前显示名称" << "c1" << QByteArray("TzfCol")
                             << QStringList{"请先选择记录!"} << false;
    QTest::newRow("delete") << Tv1 << "当前显示名称" << "c1" << QByteArray("TDelAll")
                            << QStringList{"警告，清除所有列记录后,表格列将恢复至原开发模式?"} << true;
}

void tst_GridDesigner::editInProgressIsPostedBeforeCommand()
{
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, columnName);
    QFETCH(QByteArray, command);
    QFETCH(QStringList, messages);
    QFETCH(bool, cancel);
    // The row's tag makes a grid of its own for each command, for example "P enable", so that one
    // row's save cannot help the next.
    const QString code = QStringLiteral("P ") + QString::fromLatin1(QTest::currentDataTag());
    addColumn(code, {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}});
    addColumn(code, {{"ColumnName", "u"}, {"fieldName", "u"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1}});

    QDialog* window = openChild(code);
    QTableView* edited = view(window, list);
    // Unlike edit, type leaves the cell editor open with the text in it, as a user does who
    // reaches for a command in the middle of typing.
    QVERIFY(TViewProbe::type(edited, 0, caption, QStringLiteral("typed")));
    if (cancel)
        FResponder->answerNext(QMessageBox::Cancel);
    trigger(window, command.constData());
    QCOMPARE(FResponder->texts(), messages);
    // The editor must be closed and its text in the list even when the command was refused or
    // cancelled: posting comes before the question.
    QVERIFY(!TViewProbe::editorOpen(edited, 0, caption));
    QCOMPARE(TViewProbe::value(edited, 0, caption).toString(), QStringLiteral("typed"));

    // The other commands put the text into the list but not into the store, so a save follows to
    // show that the posted edit counts as one.
    if (command != "TEndDs")
        trigger(window, "TEndDs");
    QCOMPARE(stored("select caption from SD_FormGrid_Design where designCode=? and ColumnName=?", {code, columnName})
                 .toString(),
             QStringLiteral("typed"));
    closeChild(window);
}

void tst_GridDesigner::failedCommandLeavesListsAsTheyWere_data()
{
    // refusal is the part of a trigger that says when the store rejects a statement. valid lists
    // the stored flags expected afterwards, which equal the starting ones in each row, since a
    // failed command must change nothing.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QList<QVariantList>>("valid");
    // c1 to c3 are ticked for disabling; the store refuses c2, and c1 is not disabled either.
    QTest::newRow("enable") << "RE" << QByteArray("TAdd")
                            << "BEFORE UPDATE ON SD_FormGrid_Design WHEN old.designCode='RE' AND old.fieldName='u'"
                            << "确定要启用未使用列码?" << "操作时发生错误!\n数据库语句执行失败"
                            << QList<QVariantList>{{"c1", 1}, {"c2", 1}, {"c3", 1}, {"c4", 1}, {"u", 0}};
    QTest::newRow("disable") << "RD" << QByteArray("TzfCol")
                             << "BEFORE UPDATE ON SD_FormGrid_Design WHEN old.designCode='RD' AND old.ColumnName='c2'"
                             << "确定要停用选择的列记录吗?" << "停用列记录时发生错误!\n数据库语句执行失败"
                             << QList<QVariantList>{{"c1", 1}, {"c2", 1}, {"c3", 1}, {"c4", 1}, {"u", 0}};
    // Rejects the deletion of any row of the grid, whereas the two updates above are refused for a
    // single row.
    QTest::newRow("delete") << "RX" << QByteArray("TDelAll")
                            << "BEFORE DELETE ON SD_FormGrid_Design WHEN old.designCode='RX'"
                            << "警告，清除所有列记录后,表格列将恢复至原开发模式?" << "清除所有列记录时发生错误!\n数据库语句执行失败"
                            << QList<QVariantList>{{"c1", 1}, {"c2", 1}, {"c3", 1}, {"c4", 1}, {"u", 0}};
}

void tst_GridDesigner::failedCommandLeavesListsAsTheyWere()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, command);
    QFETCH(QString, refusal);
    QFETCH(QString, question);
    QFETCH(QString, failure);
    QFETCH(QList<QVariantList>, valid);
    const QStringList used = {"c1", "c2", "c3", "c4"};
    // The stored sel value provides the ticks: i below 3 gives 1, so c1 to c3 are ticked and c4 is
    // not.
    for (int i = 0; i < used.size(); ++i)
        addColumn(code, {{"ColumnName", used.at(i)}, {"fieldName", used.at(i)}, {"caption", "原"}, {"valid", 1},
                         {"ColumnOrder", i + 1}, {"sel", i < 3 ? 1 : 0}});
    addColumn(code, {{"ColumnName", "u"}, {"fieldName", "u"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1},
                     {"ColumnOrder", 5}});

    QDialog* window = openChild(code);
    QTableView* columns = view(window, Tv1);
    QTableView* unused = view(window, Tv2);
    // c4 is edited because it is not among the ticked rows. With an unsaved edit in both lists, a
    // reload of either one after the failure would be noticed.
    QVERIFY(TViewProbe::edit(columns, 3, QStringLiteral("当前显示名称"), QStringLiteral("未存")));
    QVERIFY(TViewProbe::edit(unused, 0, QStringLiteral("显示名称"), QStringLiteral("未存")));

    FStore->refuse(QStringLiteral("refuse"), refusal);
    trigger(window, command.constData());
    // Lifted before the comparisons. Closing at the end saves the unsaved edits, and the store has
    // to accept that.
    FStore->allow(QStringLiteral("refuse"));

    QCOMPARE(FResponder->texts(), (QStringList{question, failure}));
    // A reference into the recorded list, so it is used before closeChild, which can add another
    // box.
    const TModalResponder::TMessage& shown = FResponder->messages.last();
    QCOMPARE(shown.title, InfoTitle);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(FStore->rows("select ColumnName, valid from SD_FormGrid_Design where designCode=? order by id", {code}),
             valid);
    // Nothing was reloaded and no filter is left on: every row shows, unsaved edits included.
    QCOMPARE(TViewProbe::texts(columns, QStringLiteral("字段名称")), used);
    QCOMPARE(TViewProbe::value(columns, 3, QStringLiteral("当前显示名称")).toString(), QStringLiteral("未存"));
    QVERIFY(TViewProbe::checked(columns, 0, QStringLiteral("选")));
    QCOMPARE(TViewProbe::texts(unused, QStringLiteral("显示名称")), QStringList{"未存"});
    closeChild(window);
}

void tst_GridDesigner::enableAndDisableDropUnsavedEdits_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("unusedCaption");
    // Enabling reloads both lists, so the edit to u2 is lost and the stored caption is back.
    QTest::newRow("enable") << QByteArray("TAdd") << "未起用";
    // Disabling reloads only the column list.
    QTest::newRow("disable") << QByteArray("TzfCol") << "未存";
}

void tst_GridDesigner::enableAndDisableDropUnsavedEdits()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, unusedCaption);
    const QString code = QStringLiteral("U ") + QString::fromLatin1(command);
    addColumn(code, {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}, {"ColumnOrder", 1},
                     {"width", 50}});
    // Ticked in the store, so that disabling has a column to work on. The edits go to c1, which
    // stays in the list in both runs.
    addColumn(code, {{"ColumnName", "c2"}, {"fieldName", "b"}, {"caption", "乙"}, {"valid", 1}, {"ColumnOrder", 2},
                     {"sel", 1}});
    addColumn(code, {{"ColumnName", "u1"}, {"fieldName", "u1"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1},
                     {"ColumnOrder", 3}});
    addColumn(code, {{"ColumnName", "u2"}, {"fieldName", "u2"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1},
                     {"ColumnOrder", 4}});

    QDialog* window = openChild(code);
    QTableView* columns = view(window, Tv1);
    QTableView* unused = view(window, Tv2);
    QVERIFY(TViewProbe::edit(columns, 0, QStringLiteral("当前显示名称"), QStringLiteral("未存")));
    QVERIFY(TViewProbe::edit(columns, 0, QStringLiteral("宽度"), 99));
    QVERIFY(TViewProbe::edit(unused, 1, QStringLiteral("显示名称"), QStringLiteral("未存")));
    // Picks u1 for enabling. The unsaved edit is on u2, so what happens to it comes from the
    // reload and not from being enabled.
    unused->setCurrentIndex(unused->model()->index(0, 0));
    trigger(window, command.constData());
    QCOMPARE(FResponder->messages.size(), 1);

    QCOMPARE(TViewProbe::texts(columns, QStringLiteral("字段名称")).first(), QStringLiteral("a"));
    QCOMPARE(TViewProbe::value(columns, 0, QStringLiteral("当前显示名称")).toString(), QStringLiteral("甲"));
    QCOMPARE(TViewProbe::value(columns, 0, QStringLiteral("宽度")).toInt(), 50);
    // Looked up by name because its row differs: 0 once u1 has been enabled and has left the list,
    // still 1 after a disable.
    const int u2 = TViewProbe::texts(unused, QStringLiteral("字段名")).indexOf(QStringLiteral("u2"));
    QCOMPARE(TViewProbe::value(unused, u2, QStringLiteral("显示名称")).toString(), unusedCaption);
    closeChild(window);
}

void tst_GridDesigner::closingWithUnsavedEditsAsks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("edited");
    // Passed as an int and cast back to the button when it is queued.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption");
    // The queued Ok must stay unused here, since without edits no question may come up.
    QTest::newRow("nothing edited") << "CL0" << false << int(QMessageBox::Ok) << "甲";
    QTest::newRow("OK saves") << "CL1" << true << int(QMessageBox::Ok) << "新甲";
    QTest::newRow("Cancel discards") << "CL2" << true << int(QMessageBox::Cancel) << "甲";
}

void tst_GridDesigner::closingWithUnsavedEditsAsks()
{
    QFETCH(QString, code);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    addColumn(code, {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}});
    QDialog* window = openChild(code);
    if (edited)
        QVERIFY(TViewProbe::edit(view(window, Tv1), 0, QStringLiteral("当前显示名称"), QStringLiteral("新甲")));
    FResponder->answerNext(static_cast<QMessageBox::StandardButton>(answer));
    closeChild(window);
    // The saving choice asks just this one question; the usual confirmation of the save command
    // does not follow.
    QCOMPARE(FResponder->texts(), edited ? QStringList{"您还未保存设置，是否保存设置?"} : QStringList{});
    if (edited)
        QCOMPARE(FResponder->messages.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(stored("select caption from SD_FormGrid_Design where designCode=?", {code}).toString(), caption);
}

void tst_GridDesigner::anotherUsersColumnsAreKept_data()
{
    QTest::addColumn<QString>("code");
    // The answer to the second box, about c2. The first box, whether to save, is accepted in both
    // rows.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption");
    QTest::newRow("OK keeps this user's") << "M1" << int(QMessageBox::Ok) << "我的";
    QTest::newRow("Cancel keeps the other's") << "M2" << int(QMessageBox::Cancel) << "他的";
}

void tst_GridDesigner::anotherUsersColumnsAreKept()
{
    QFETCH(QString, code);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    for (int i = 1; i <= 3; ++i)
        addColumn(code, {{"ColumnName", QStringLiteral("c%1").arg(i)}, {"fieldName", QStringLiteral("f%1").arg(i)},
                         {"caption", "原"}, {"valid", 1}, {"width", 50}, {"ColumnOrder", i}});
    QDialog* window = openChild(code);
    QTableView* columns = view(window, Tv1);
    // Another user saves c1's width and c2's caption; this one edits c2 and c3.
    FStore->exec("update SD_FormGrid_Design set width=70 where designCode=? and ColumnName='c1'", {code});
    FStore->exec("update SD_FormGrid_Design set caption='他的' where designCode=? and ColumnName='c2'", {code});
    // The three columns cover the cases: c1 is changed only by the other user, c2 by both and c3
    // only here. Just c2 needs a decision, so just c2 is named.
    QVERIFY(TViewProbe::edit(columns, 1, QStringLiteral("当前显示名称"), QStringLiteral("我的")));
    QVERIFY(TViewProbe::edit(columns, 2, QStringLiteral("宽度"), 90));

    FResponder->answerNext(QMessageBox::Ok);
    FResponder->answerNext(static_cast<QMessageBox::StandardButton>(answer));
    trigger(window, "TEndDs");
    QCOMPARE(FResponder->texts(), (QStringList{"确定要保存当前修改吗?",
                                               "其他用户在您打开此窗口之后修改了以下列，您也修改过：c2。\n"
                                               "确定：保留您的修改；取消：保留其他用户的修改。"}));
    // c1 keeps the other user's width of 70 although this window still has 50 in its list:
    // untouched columns are not written. c3 gets 90 whatever the answer about c2 was.
    QCOMPARE(FStore->rows("select ColumnName, caption, width from SD_FormGrid_Design where designCode=? order by id",
                          {code}),
             (QList<QVariantList>{{"c1", "原", 70}, {"c2", caption, 50}, {"c3", "原", 90}}));
    // The list shows the kept caption, and a second save writes and asks nothing.
    QCOMPARE(TViewProbe::value(columns, 1, QStringLiteral("当前显示名称")).toString(), caption);
    // c3 was edited here, but that edit is saved. If the window still took it for unsaved, the
    // next save would ask about c3 or write over this caption.
    FStore->exec("update SD_FormGrid_Design set caption='再改' where designCode=? and ColumnName='c3'", {code});
    FResponder->messages.clear();
    trigger(window, "TEndDs");
    QCOMPARE(FResponder->texts(), QStringList{"确定要保存当前修改吗?"});
    QCOMPARE(stored("select caption from SD_FormGrid_Design where designCode=? and ColumnName='c3'", {code}).toString(),
             QStringLiteral("再改"));
    closeChild(window);
}

void tst_GridDesigner::keptColumnGoesOntoTheRowOfItsName()
{
    addColumn("KEPT1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}, {"ColumnOrder", 1}});
    addColumn("KEPT1", {{"ColumnName", "c2"}, {"fieldName", "b"}, {"caption", "乙"}, {"valid", 1}, {"ColumnOrder", 2}});
    QDialog* window = openChild("KEPT1");
    // This edit makes c2 worth keeping. c1 stays unedited to show the opposite outcome.
    QVERIFY(TViewProbe::edit(view(window, Tv1), 1, QStringLiteral("当前显示名称"), QStringLiteral("新乙")));
    // Another designer cleared the grid, and c2 was added again since, unused.
    FStore->exec("delete from SD_FormGrid_Design where designCode='KEPT1'");
    // The new c2 is another record than the one the window loaded. An update by the old record
    // finds nothing and an insert would break the unique key, so the save has to find the row by
    // name. addFlag=1 in the final check comes from this row and is left as it is.
    addColumn("KEPT1", {{"ColumnName", "c2"}, {"fieldName", "b"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1}});

    trigger(window, "TEndDs");
    QCOMPARE(FResponder->texts().size(), 2);
    // c1 was cleared by the other user and not touched here: it stays away.
    // c2 was kept as this user has it, on the one row of its name.
    QCOMPARE(FStore->rows("select ColumnName, caption, valid, addFlag from SD_FormGrid_Design where designCode='KEPT1'"),
             (QList<QVariantList>{{"c2", "新乙", 1, 1}}));
    closeChild(window);
}

void tst_GridDesigner::oneRowPerColumnName()
{
    addColumn("UNIQ1", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"valid", 1}});
    // Uses a query of its own because here the refused insert is the expected result.
    QSqlQuery duplicate(FStore->db());
    QVERIFY(duplicate.prepare("insert into SD_FormGrid_Design (designCode, ColumnName, fieldName) values (?, ?, ?)"));
    duplicate.addBindValue(QStringLiteral("UNIQ1"));
    // Differs from c1 in case only, so the unique key must ignore case to refuse it.
    duplicate.addBindValue(QStringLiteral("C1"));
    duplicate.addBindValue(QStringLiteral("b"));
    QVERIFY(!duplicate.exec());
    QCOMPARE(stored("select count(*) from SD_FormGrid_Design where designCode='UNIQ1'", {}).toInt(), 1);
}

void tst_GridDesigner::unusedCaptionsAllOrNothing()
{
    addColumn("UB", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"valid", 1}});
    addColumn("UB", {{"ColumnName", "u1"}, {"fieldName", "u1"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1},
                     {"ColumnOrder", 1}});
    addColumn("UB", {{"ColumnName", "u2"}, {"fieldName", "u2"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1},
                     {"ColumnOrder", 2}});
    QDialog* window = openChild("UB");
    QTableView* unused = view(window, Tv2);
    QVERIFY(TViewProbe::edit(unused, 0, QStringLiteral("显示名称"), QStringLiteral("一")));
    QVERIFY(TViewProbe::edit(unused, 1, QStringLiteral("显示名称"), QStringLiteral("二")));
    // The first caption can be written and the second is refused. Unless both belong to one
    // transaction, u1 would keep its new caption.
    FStore->refuse(QStringLiteral("refuse"),
                   QStringLiteral("BEFORE UPDATE ON SD_FormGrid_Design WHEN OLD.ColumnName = 'u2'"));
    trigger(window, "TEndDs");
    FStore->allow(QStringLiteral("refuse"));
    // The question and one failure box.
    QCOMPARE(FResponder->texts().size(), 2);
    QCOMPARE(FStore->rows("select caption from SD_FormGrid_Design where designCode='UB' and valid=0 order by id"),
             (QList<QVariantList>{{"未起用"}, {"未起用"}}));
    // Both stay cached: the next save writes both.
    FResponder->messages.clear();
    trigger(window, "TEndDs");
    QCOMPARE(FStore->rows("select caption from SD_FormGrid_Design where designCode='UB' and valid=0 order by id"),
             (QList<QVariantList>{{"一"}, {"二"}}));
    closeChild(window);
}

void tst_GridDesigner::busyStoreIsNamedOnceAndTheEditsStay()
{
    addColumn("BZ", {{"ColumnName", "c1"}, {"fieldName", "a"}, {"caption", "甲"}, {"valid", 1}});
    addColumn("BZ", {{"ColumnName", "u"}, {"fieldName", "u"}, {"caption", "未起用"}, {"valid", 0}, {"addFlag", 1}});
    QDialog* window = openChild("BZ");
    QVERIFY(TViewProbe::edit(view(window, Tv1), 0, QStringLiteral("当前显示名称"), QStringLiteral("新甲")));
    QVERIFY(TViewProbe::edit(view(window, Tv2), 0, QStringLiteral("显示名称"), QStringLiteral("乙")));
    // Sorting by valid puts the column c1 ahead of the unused field u. Used before and after the
    // successful save.
    const auto captions = [this] {
        return FStore->rows("select caption from SD_FormGrid_Design where designCode='BZ' order by valid desc");
    };
    {
        // Another host writes: it holds the file's write lock, or on a server the grid's rows.
        QSqlDatabase other = FStore->db();
        QSqlQuery hold(other);
        const bool embedded = FStore->backend() == TTestBackend::Sqlite;
        if (embedded) {
            // Takes SQLite's write lock at once, without having to write anything. A plain BEGIN
            // would take no lock until the first statement needs one.
            QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        } else {
            QVERIFY(other.transaction());
            // Locks the rows of this grid until the transaction ends, so the designer's update has
            // to wait for them.
            QVERIFY(hold.exec(QStringLiteral("select * from SD_FormGrid_Design where designCode='BZ' for update")));
        }
        trigger(window, "TEndDs");
        // Releases the statement's result before the transaction is rolled back.
        hold.finish();
        // Ends the blocking transaction before anything is compared, so the save on closing below
        // finds the store free.
        QVERIFY(embedded ? hold.exec(QStringLiteral("ROLLBACK")) : other.rollback());
    }
    // One box, in Chinese, for the columns and the captions alike.
    QCOMPARE(FResponder->texts(),
             (QStringList{"确定要保存当前修改吗?",
                          "保存信息时发生错误\n设计库正忙：另一个用户或程序正在写入，请稍后再试\n修改仍未保存，可以再次保存。"}));
    QCOMPARE(captions(), (QList<QVariantList>{{"甲"}, {"未起用"}}));

    // The edits are still there: closing asks, and saves them once the store is free.
    FResponder->messages.clear();
    // No answer is queued, so the question is accepted and the edits from both lists are written
    // together.
    closeChild(window);
    QCOMPARE(FResponder->texts(), QStringList{"您还未保存设置，是否保存设置?"});
    QCOMPARE(captions(), (QList<QVariantList>{{"新甲"}, {"乙"}}));
}

// Creates the QApplication that the widgets need and runs the slots. The class with Q_OBJECT is
// defined in this source file, so its moc output has to be included below.
QTEST_MAIN(tst_GridDesigner)
#include "tst_GridDesigner.moc"
