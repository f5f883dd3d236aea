/*
 * Drives the control settings dialog against a real test database: a row is stored, the dialog is
 * opened on it, its widgets are found by object name and operated, and then the messages shown and
 * the stored data are checked. Each test gets a fresh store, session and modal responder from
 * init(), and cleanup() takes them down in a fixed order. The responder answers the boxes that
 * clicks bring up and records them, so a click returns with its outcome ready to compare. Tests of
 * refused or cancelled actions compare snapshots of the database taken before and after.
 */
#include "TModalResponder.h"
#include "TTestStore.h"

#include "controls/TBtnEditA.h"
#include "controls/TSpinButton.h"
#include "forms/dialogs/TfrmContrlSet.h"
#include "session/Session.h"
#include "session/TADODBMD_Vellmark.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// These two keys tie the stored row to the dialog: addRow() writes them and openDialog() looks for
// them, so both have to use the same pair.
const QString DesignCode = QStringLiteral("FRM_ORDER");
const QString ControlName = QStringLiteral("edtCustomer");

} // namespace

class TstContrlSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void loadShowsTheRowTrimmed();
    void nameCaptionMarksClassesReadAsTrue_data();
    void nameCaptionMarksClassesReadAsTrue();
    void storedCheckTypeSelectsItsItem_data();
    void storedCheckTypeSelectsItsItem();
    void missingOrUnreadableRowLeavesTheFieldsEmpty_data();
    void missingOrUnreadableRowLeavesTheFieldsEmpty();

    void testSql_data();
    void testSql();
    void runawayTrialIsCancelled();
    void refusedTrialLeavesTheConnectionWritable();
    void serverTrialKeepsToItsOwnSession();

    void saveTabOrder_data();
    void saveTabOrder();
    void saveCheckTypeSetsIsMustOnly_data();
    void saveCheckTypeSetsIsMustOnly();
    void saveRefusesInitSqlWithoutSelect();
    void saveWritesTheOtherFieldsTrimmed();
    void saveOfAMissingRowSaysSo();
    void saveFailureKeepsTheDialogOpen();
    void closeSavesNothing();

private:
    void addRow(const QVariantMap& more = {});
    TfrmContrlSet* openDialog();
    // Gives null when no child has both this name and type T. A base type works too: the label
    // caption field is a TBtnEditA, yet it can be found as a QLineEdit.
    template<typename T = QWidget>
    T* find(const QString& name) const
    {
        return FDialog->findChild<T*>(name);
    }
    QVariant column(const QString& column);
    QList<QVariantList> everything();

    // The store is declared first, so it would also be destroyed last if cleanup() did not run;
    // the dialog and the session depend on its database.
    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<TModalResponder> FResponder;
    std::unique_ptr<TfrmContrlSet> FDialog;
    TSession FSession;
};

void TstContrlSet::init()
{
    FStore = std::make_unique<TTestStore>();
    // Removes a global data object that may still exist, so that OpenSession starts without one.
    // Deleting null does nothing.
    delete ADODBMD_Vellmark.data();
    const std::optional<TSession> session = OpenSession(QStringLiteral("tester"), FStore->connectionString(), {});
    // QVERIFY returns from init() on failure, so the empty optional is not dereferenced below.
    QVERIFY(session);
    FSession = *session;
    FResponder = std::make_unique<TModalResponder>();
}

void TstContrlSet::cleanup()
{
    // The dialog goes first, while the session's data object and the store still exist. The store
    // goes last, because the session was opened on its connection string.
    FDialog.reset();
    FResponder.reset();
    delete ADODBMD_Vellmark.data();
    FStore.reset();
    // Runs once the dialog is gone, so a widget still listed here is a window or box that a test
    // left behind.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Stores the one row the tests work on. Several default values carry blanks on both sides, which
// lets a test tell trimmed text from text passed through unchanged. Entries in "more" replace or
// extend the defaults.
void TstContrlSet::addRow(const QVariantMap& more)
{
    QVariantMap row{{QStringLiteral("designCode"), DesignCode},
                    {QStringLiteral("controlName"), ControlName},
                    {QStringLiteral("controlClass"), QStringLiteral("TcxTextEdit")},
                    {QStringLiteral("fieldName"), QStringLiteral(" CustomerName ")},
                    {QStringLiteral("Caption"), QStringLiteral(" 客户： ")},
                    {QStringLiteral("LabelCtrlName"), QStringLiteral(" lblCustomer ")},
                    {QStringLiteral("tabOrder"), 5},
                    {QStringLiteral("DefaultValue"), QStringLiteral("  默认客户  ")},
                    {QStringLiteral("InitSql"), QStringLiteral("  select name from customers  ")},
                    {QStringLiteral("MustCheckType"), QStringLiteral("非空验证")}};
    // Inserting an existing key replaces its value, so a null MustCheckType takes the place of the
    // default "非空验证". A key without a default, such as isMust, is added.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    FStore->addControl(row);
}

// Opens the dialog on the test row. FDialog keeps ownership, and the returned pointer is valid
// until cleanup() or the next call.
TfrmContrlSet* TstContrlSet::openDialog()
{
    FDialog = std::make_unique<TfrmContrlSet>(FSession);
    // The constructor gets only the session, so both keys have to be set before show(); the tests
    // read the loaded fields right after this method returns.
    FDialog->fDesignCode = DesignCode;
    FDialog->fControlName = ControlName;
    FDialog->show();
    return FDialog.get();
}

// Reads one column of the test row as stored. The column name is pasted into the statement, since
// a name cannot be bound as a parameter, so pass only fixed column names. The control name is
// bound.
QVariant TstContrlSet::column(const QString& column)
{
    return FStore->scalar(QStringLiteral("select %1 from SD_FormControl_Design_sub where controlName = ?").arg(column),
                          {ControlName});
}

// Takes a snapshot for before and after comparisons: the rows of both design tables in a fixed
// order, then the names of the database objects. The names make a newly created table show up even
// when no row has changed.
QList<QVariantList> TstContrlSet::everything()
{
    QList<QVariantList> all = FStore->rows(QStringLiteral("select * from SD_FormControl_Design_sub order by id"));
    all << FStore->rows(QStringLiteral("select * from SD_FormControl_Design order by designCode"));
    // The names are packed into a single list, because each entry of the snapshot is a row of
    // values.
    QVariantList objects;
    for (const QString& name : FStore->objectNames())
        objects << name;
    all << objects;
    return all;
}

void TstContrlSet::layout()
{
    addRow();
    openDialog();
    QCOMPARE(FDialog->objectName(), QStringLiteral("frmContrlSet"));
    QCOMPARE(FDialog->windowTitle(), QStringLiteral("控件设置"));
    QCOMPARE(FDialog->font().family(), QStringLiteral("宋体"));
    QCOMPARE(FDialog->font().pixelSize(), 15);
    QCOMPARE(find<QLineEdit>(QStringLiteral("edt_tabOrder"))->font().pixelSize(), 15);

    auto* save = find<QToolButton>(QStringLiteral("TEndDs"));
    auto* close = find<QToolButton>(QStringLiteral("Tclose"));
    QCOMPARE(save->text(), QStringLiteral("保存设置"));
    QCOMPARE(close->text(), QStringLiteral("关闭"));
    // Both buttons must show icon and text and sit directly on the tool bar, not just somewhere
    // inside the dialog.
    for (QToolButton* button : {save, close}) {
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
    }
    for (const QString& name : {QStringLiteral("controlName"), QStringLiteral("controlClass"), QStringLiteral("fieldName")}) {
        auto* field = find<QLineEdit>(name);
        QVERIFY(!field->isEnabled());
        QVERIFY(field->isReadOnly());
        QCOMPARE(field->parentWidget()->objectName(), QStringLiteral("Panel1"));
    }
    auto* checkType = find<QComboBox>(QStringLiteral("MustCheckType"));
    QVERIFY(!checkType->isEditable());
    // The item positions matter: the load and save tests select by index, with 0 for no check, 1
    // for not empty and 2 for greater than zero.
    QCOMPARE(checkType->count(), 3);
    QCOMPARE(checkType->itemText(0), QString());
    QCOMPARE(checkType->itemText(1), QStringLiteral("非空验证"));
    QCOMPARE(checkType->itemText(2), QStringLiteral("大于零验证"));
    auto* labelCaption = find<TBtnEditA>(QStringLiteral("edt_LabelCaption"));
    QVERIFY(labelCaption);
    QVERIFY(labelCaption->isReadOnly());
    for (const QString& name : {QStringLiteral("DefaultValue"), QStringLiteral("InitSql")}) {
        auto* memo = find<QPlainTextEdit>(name);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->parentWidget()->objectName(), QStringLiteral("Panel2"));
    }
    // Compares the two heights with each other instead of with fixed pixels, so the check holds
    // for other window sizes as long as the proportion stays.
    QVERIFY(find<QPlainTextEdit>(QStringLiteral("InitSql"))->height()
            > 2 * find<QPlainTextEdit>(QStringLiteral("DefaultValue"))->height());
    QCOMPARE(find<QPushButton>(QStringLiteral("bt_testSql"))->text(), QStringLiteral("测试数据"));
    const QStringList captions{QStringLiteral("控件类型"), QStringLiteral("表字段"), QStringLiteral("验证类型"),
                               QStringLiteral("Tab键序次"), QStringLiteral("显示标签名称"), QStringLiteral("初始默认值"),
                               QStringLiteral("初始化数据SQL")};
    QStringList shown;
    // Collects the text of every label, so the captions may come in any order and further labels
    // do no harm. The control name's caption is not in the list, as it changes with the control
    // class.
    for (const QLabel* label : FDialog->findChildren<QLabel*>())
        shown << label->text();
    for (const QString& caption : captions)
        QVERIFY2(shown.contains(caption), qPrintable(caption));

    // The label caption's button has no action.
    QTest::mouseClick(labelCaption->Button()->button(), Qt::LeftButton);
    QVERIFY(FResponder->messages.isEmpty());
    QVERIFY(FResponder->dialogs.isEmpty());
    QVERIFY(FDialog->isVisible());
}

void TstContrlSet::loadShowsTheRowTrimmed()
{
    addRow();
    openDialog();
    QCOMPARE(find<QLineEdit>(QStringLiteral("controlName"))->text(), ControlName);
    QCOMPARE(find<QLineEdit>(QStringLiteral("controlClass"))->text(), QStringLiteral("TcxTextEdit"));
    QCOMPARE(find<QLineEdit>(QStringLiteral("fieldName"))->text(), QStringLiteral("CustomerName"));
    QCOMPARE(find<QLineEdit>(QStringLiteral("edt_tabOrder"))->text(), QStringLiteral("5"));
    // This one field carries two stored values: Caption as its visible text and LabelCtrlName in
    // TxtCode. Both arrive without the blanks that addRow() stored.
    auto* labelCaption = find<TBtnEditA>(QStringLiteral("edt_LabelCaption"));
    QCOMPARE(labelCaption->text(), QStringLiteral("客户："));
    QCOMPARE(labelCaption->TxtCode, QStringLiteral("lblCustomer"));
    QCOMPARE(find<QPlainTextEdit>(QStringLiteral("DefaultValue"))->toPlainText(), QStringLiteral("默认客户"));
    QCOMPARE(find<QPlainTextEdit>(QStringLiteral("InitSql"))->toPlainText(), QStringLiteral("select name from customers"));
    QCOMPARE(find<QComboBox>(QStringLiteral("MustCheckType"))->currentIndex(), 1);
    QVERIFY(FResponder->messages.isEmpty());
}

// The rows fit a test of the first character alone: t or y, in either case, gives the marked
// caption. " TEdit" stays plain, so the class is not trimmed before this test.
void TstContrlSet::nameCaptionMarksClassesReadAsTrue_data()
{
    QTest::addColumn<QVariant>("controlClass");
    QTest::addColumn<QString>("caption");
    const QString marked = QStringLiteral("控件名称(附加)");
    const QString plain = QStringLiteral("控件名称");
    QTest::newRow("TcxTextEdit") << QVariant(QStringLiteral("TcxTextEdit")) << marked;
    QTest::newRow("tlabel") << QVariant(QStringLiteral("tlabel")) << marked;
    QTest::newRow("Yes") << QVariant(QStringLiteral("Yes")) << marked;
    QTest::newRow("leading blank") << QVariant(QStringLiteral(" TEdit")) << plain;
    QTest::newRow("Panel") << QVariant(QStringLiteral("Panel")) << plain;
    QTest::newRow("empty") << QVariant() << plain;
}

void TstContrlSet::nameCaptionMarksClassesReadAsTrue()
{
    QFETCH(QVariant, controlClass);
    QFETCH(QString, caption);
    // Replaces the default class, which would give the marked caption in every row.
    addRow({{QStringLiteral("controlClass"), controlClass}});
    openDialog();
    QCOMPARE(find<QLabel>(QStringLiteral("cxLabel1"))->text(), caption);
}

void TstContrlSet::storedCheckTypeSelectsItsItem_data()
{
    // The column holds a QVariant instead of a QString, so that an empty text and a null can be
    // stored as separate cases.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("must not be empty") << QVariant(QStringLiteral("非空验证")) << 1;
    QTest::newRow("greater than zero, blanks") << QVariant(QStringLiteral(" 大于零验证 ")) << 2;
    QTest::newRow("empty") << QVariant(QString()) << 0;
    QTest::newRow("null") << QVariant() << 0;
    // A type that is not in the list must not fall back to the blank item at index 0: -1 means
    // that nothing is selected.
    QTest::newRow("unknown") << QVariant(QStringLiteral("手机号验证")) << -1;
}

void TstContrlSet::storedCheckTypeSelectsItsItem()
{
    QFETCH(QVariant, stored);
    QFETCH(int, index);
    addRow({{QStringLiteral("MustCheckType"), stored}});
    openDialog();
    auto* checkType = find<QComboBox>(QStringLiteral("MustCheckType"));
    QCOMPARE(checkType->currentIndex(), index);
    if (index < 0)
        QVERIFY(checkType->currentText().isEmpty());
}

void TstContrlSet::missingOrUnreadableRowLeavesTheFieldsEmpty_data()
{
    QTest::addColumn<bool>("tableGone");
    QTest::newRow("no row") << false;
    QTest::newRow("unreadable") << true;
}

// A missing row and a failing query have to look the same to the user: the dialog opens, shows no
// message and leaves its fields empty.
void TstContrlSet::missingOrUnreadableRowLeavesTheFieldsEmpty()
{
    QFETCH(bool, tableGone);
    // The table goes before the dialog opens, so the load itself runs into the error.
    if (tableGone)
        FStore->exec(QStringLiteral("DROP TABLE SD_FormControl_Design_sub"));
    openDialog();
    QVERIFY(FDialog->isVisible());
    QVERIFY(FResponder->messages.isEmpty());
    for (const QString& name : {QStringLiteral("controlName"), QStringLiteral("controlClass"), QStringLiteral("fieldName"),
                                QStringLiteral("edt_tabOrder"), QStringLiteral("edt_LabelCaption")})
        QVERIFY(find<QLineEdit>(name)->text().isEmpty());
    QVERIFY(find<QPlainTextEdit>(QStringLiteral("InitSql"))->toPlainText().isEmpty());
    // Without a row there is no control class, so the caption is the plain one, as for a null
    // class.
    QCOMPARE(find<QLabel>(QStringLiteral("cxLabel1"))->text(), QStringLiteral("控件名称"));
}

// The rows cover three stages: no text at all, text without "select", and text with it that is
// then tried on the database. A statement that passes the second stage can still fail the third.
void TstContrlSet::testSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    const QString success = QStringLiteral("SQL语法测试成功!");
    const QString error = QStringLiteral("SQL语法测试错误!");
    const QString noSelect = QStringLiteral("错误的SQL语法!");
    QTest::newRow("empty") << QString() << QStringLiteral("请输入SQL语句！");
    QTest::newRow("blanks") << QStringLiteral("  \n ") << QStringLiteral("请输入SQL语句！");
    QTest::newRow("procedure call") << QStringLiteral("exec up_Customers") << noSelect;
    QTest::newRow("capitals") << QStringLiteral(" SELECT controlName FROM SD_FormControl_Design_sub ") << success;
    QTest::newRow("unknown table") << QStringLiteral("select * from NoSuchTable") << error;
    // The delete comes first here and the select last, so a trial that ran the statements one by
    // one would already have emptied the table. The next row turns this round and adds a commit,
    // which would make the delete permanent if it ran.
    QTest::newRow("two statements") << QStringLiteral("delete from SD_FormControl_Design_sub; select 1") << error;
    QTest::newRow("a commit behind a select")
        << QStringLiteral("select 1; commit; delete from SD_FormControl_Design_sub") << error;
    QTest::newRow("delete with a subquery")
        << QStringLiteral("delete from SD_FormControl_Design_sub where controlName in "
                          "(select controlName from SD_FormControl_Design_sub)")
        << error;
    QTest::newRow("update with a subquery")
        << QStringLiteral("update SD_FormControl_Design_sub set Caption = (select 'x')") << error;
    QTest::newRow("insert from a select")
        << QStringLiteral("insert into SD_FormControl_Design (designCode) select 'NEW'") << error;
    // The letters "select" occur only inside the table name. The expected message is the trial's
    // error and not the one for a missing select, so the earlier check looks for the letters
    // anywhere in the text.
    QTest::newRow("create a table") << QStringLiteral("create table t_select (a int)") << error;
}

void TstContrlSet::testSql()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    addRow();
    openDialog();
    // Taken after the dialog has opened, so only the trial can account for a difference.
    const QList<QVariantList> before = everything();
    find<QPlainTextEdit>(QStringLiteral("InitSql"))->setPlainText(sql);
    find<QPushButton>(QStringLiteral("bt_testSql"))->click();
    // Comparing the whole list also makes sure that exactly one message appeared.
    QCOMPARE(FResponder->texts(), QStringList{message});
    QCOMPARE(FResponder->messages.constFirst().title, QStringLiteral("提示信息"));
    QCOMPARE(FResponder->messages.constFirst().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Holds for successful and failed trials alike: a trial must leave neither changed rows nor
    // new objects behind.
    QCOMPARE(everything(), before);
    QVERIFY(FDialog->isVisible());
}

void TstContrlSet::runawayTrialIsCancelled()
{
    // A recursive statement without end: once it has run a moment, a box
    // offers "取消", and cancelling stops the statement, on a server too.
    addRow();
    openDialog();
    const QList<QVariantList> before = everything();
    // No reply is set for the box, so the responder's default answer is what cancels the trial.
    // The recursion has no end condition, so the statement cannot finish by itself.
    find<QPlainTextEdit>(QStringLiteral("InitSql"))
        ->setPlainText(QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r) "
                                      "select count(*) from r"));
    find<QPushButton>(QStringLiteral("bt_testSql"))->click();
    QCOMPARE(FResponder->dialogs, QStringList{QStringLiteral("dlgSqlTrial")});
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("测试语句已取消!")});
    QCOMPARE(everything(), before);

    // The dialog goes on working on its own connection.
    find<QPlainTextEdit>(QStringLiteral("InitSql"))->setPlainText(QStringLiteral("select 1"));
    find<QPushButton>(QStringLiteral("bt_testSql"))->click();
    // The cancel message is still in the list, so only the last text belongs to this second trial.
    QCOMPARE(FResponder->texts().constLast(), QStringLiteral("SQL语法测试成功!"));
}

// Runs a refused trial, a successful one and then a save on the same dialog. If either trial left
// the connection unable to write, the save would fail and the order 9 would not be stored.
void TstContrlSet::refusedTrialLeavesTheConnectionWritable()
{
    addRow();
    openDialog();
    auto* initSql = find<QPlainTextEdit>(QStringLiteral("InitSql"));
    initSql->setPlainText(QStringLiteral("update SD_FormControl_Design_sub set Caption = (select 'x')"));
    find<QPushButton>(QStringLiteral("bt_testSql"))->click();
    initSql->setPlainText(QStringLiteral("select 1"));
    find<QPushButton>(QStringLiteral("bt_testSql"))->click();
    find<QLineEdit>(QStringLiteral("edt_tabOrder"))->setText(QStringLiteral("9"));
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    // Two texts for three clicks: a successful save shows no message, so a third entry would mean
    // that saving went wrong.
    QCOMPARE(FResponder->texts(),
             (QStringList{QStringLiteral("SQL语法测试错误!"), QStringLiteral("SQL语法测试成功!")}));
    QCOMPARE(FDialog->result(), int(QDialog::Accepted));
    QCOMPARE(column(QStringLiteral("tabOrder")).toInt(), 9);
    QCOMPARE(column(QStringLiteral("InitSql")).toString(), QStringLiteral("select 1"));
}

void TstContrlSet::serverTrialKeepsToItsOwnSession()
{
    // pg_sleep and pg_terminate_backend are PostgreSQL functions, which SQLite does not have.
    if (FStore->backend() == TTestBackend::Sqlite)
        QSKIP("the server's own functions");
    addRow();
    openDialog();
    auto* initSql = find<QPlainTextEdit>(QStringLiteral("InitSql"));
    // A statement that sleeps, its box left open, stops at the trial's time limit.
    FResponder->handleNextDialog([](QDialog*) {});
    // An hour of sleep, so in practice the statement can end only through the trial's own time
    // limit.
    initSql->setPlainText(QStringLiteral("select pg_sleep(3600)"));
    find<QPushButton>(QStringLiteral("bt_testSql"))->click();
    // A statement that ends its own session ends the trial's, not the dialog's.
    initSql->setPlainText(QStringLiteral("select pg_terminate_backend(pg_backend_pid())"));
    find<QPushButton>(QStringLiteral("bt_testSql"))->click();
    // This statement is saved without being tried, which is why only two messages are expected. It
    // also keeps the session-ending statement from being stored as the control's InitSql.
    initSql->setPlainText(QStringLiteral("select 1"));
    find<QLineEdit>(QStringLiteral("edt_tabOrder"))->setText(QStringLiteral("9"));
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QCOMPARE(FResponder->texts(),
             (QStringList{QStringLiteral("测试语句执行超时，已停止!"), QStringLiteral("SQL语法测试错误!")}));
    // The save goes through the dialog's own connection, so its success shows that this connection
    // outlived the session ended by the trial.
    QCOMPARE(FDialog->result(), int(QDialog::Accepted));
    QCOMPARE(column(QStringLiteral("tabOrder")).toInt(), 9);
}

// Text that is not a whole number is stored as 0, so "3.5" gives 0 and not 3. Blanks around a
// number are ignored and a minus sign is kept.
void TstContrlSet::saveTabOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("letters") << QStringLiteral("abc") << 0;
    QTest::newRow("blanks around") << QStringLiteral(" 7 ") << 7;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("negative") << QStringLiteral("-2") << -2;
    QTest::newRow("decimal") << QStringLiteral("3.5") << 0;
}

void TstContrlSet::saveTabOrder()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    addRow();
    openDialog();
    find<QLineEdit>(QStringLiteral("edt_tabOrder"))->setText(typed);
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(FDialog->result(), int(QDialog::Accepted));
    QVERIFY(!FDialog->isVisible());
    QCOMPARE(column(QStringLiteral("tabOrder")).toInt(), stored);
    // toInt() turns null into 0 as well, so this second check is what tells a stored 0 from an
    // empty column.
    QVERIFY(!column(QStringLiteral("tabOrder")).isNull());
}

// Choosing a check type sets isMust to 1, but going back to none does not reset it: a stored 1
// stays 1 and a null stays null.
void TstContrlSet::saveCheckTypeSetsIsMustOnly_data()
{
    QTest::addColumn<QVariant>("storedType");
    QTest::addColumn<QVariant>("storedIsMust");
    QTest::addColumn<int>("choice"); // -2: leave as loaded
    QTest::addColumn<QString>("savedType");
    QTest::addColumn<int>("savedIsMust"); // -1: null
    // An unknown type loads as no selection, so saving without touching the box replaces the
    // stored "手机号验证" with an empty text.
    QTest::newRow("unknown type, untouched") << QVariant(QStringLiteral("手机号验证")) << QVariant() << -2 << QString() << -1;
    QTest::newRow("greater than zero") << QVariant() << QVariant(0) << 2 << QStringLiteral("大于零验证") << 1;
    QTest::newRow("none keeps IsMust") << QVariant(QStringLiteral("非空验证")) << QVariant(1) << 0 << QString() << 1;
    QTest::newRow("none leaves it unset") << QVariant() << QVariant() << 0 << QString() << -1;
}

void TstContrlSet::saveCheckTypeSetsIsMustOnly()
{
    QFETCH(QVariant, storedType);
    QFETCH(QVariant, storedIsMust);
    QFETCH(int, choice);
    QFETCH(QString, savedType);
    QFETCH(int, savedIsMust);
    addRow({{QStringLiteral("MustCheckType"), storedType}, {QStringLiteral("isMust"), storedIsMust}});
    openDialog();
    // -2 is the marker because -1 is itself a valid argument to setCurrentIndex(), where it clears
    // the selection.
    if (choice != -2)
        find<QComboBox>(QStringLiteral("MustCheckType"))->setCurrentIndex(choice);
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QCOMPARE(FDialog->result(), int(QDialog::Accepted));
    QCOMPARE(column(QStringLiteral("MustCheckType")).toString(), savedType);
    const QVariant isMust = column(QStringLiteral("isMust"));
    // Null is checked separately, since toInt() would report it as 0.
    if (savedIsMust < 0)
        QVERIFY(isMust.isNull());
    else
        QCOMPARE(isMust.toInt(), savedIsMust);
}

// The statement is checked before anything is written: the tab order 9 is valid, yet it must not
// be stored either, and the dialog stays open for a correction.
void TstContrlSet::saveRefusesInitSqlWithoutSelect()
{
    addRow();
    openDialog();
    const QList<QVariantList> before = everything();
    find<QPlainTextEdit>(QStringLiteral("InitSql"))->setPlainText(QStringLiteral("exec up_Customers"));
    find<QLineEdit>(QStringLiteral("edt_tabOrder"))->setText(QStringLiteral("9"));
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("错误的SQL语法!")});
    QVERIFY(FDialog->isVisible());
    QCOMPARE(everything(), before);
}

void TstContrlSet::saveWritesTheOtherFieldsTrimmed()
{
    addRow();
    openDialog();
    // An empty statement is accepted when saving, although the test button answers the same input
    // with a request to enter one.
    find<QPlainTextEdit>(QStringLiteral("InitSql"))->setPlainText(QString());
    // The apostrophe would end a quoted SQL text too early if the value were pasted into the
    // statement, so it has to come back unchanged. The blanks and the line break around it are
    // trimmed.
    find<QPlainTextEdit>(QStringLiteral("DefaultValue"))->setPlainText(QStringLiteral("  O'Brien \n"));
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(FDialog->result(), int(QDialog::Accepted));
    // The table holds a single row here, so the query needs no condition.
    const QVariantList row = FStore->rows(QStringLiteral("select InitSql, DefaultValue, Caption, LabelCtrlName, fieldName "
                                                         "from SD_FormControl_Design_sub"))
                                 .value(0);
    QCOMPARE(row.at(0).toString(), QString());
    QCOMPARE(row.at(1).toString(), QStringLiteral("O'Brien"));
    // the label caption and its control name go back as loaded, trimmed
    QCOMPARE(row.at(2).toString(), QStringLiteral("客户："));
    QCOMPARE(row.at(3).toString(), QStringLiteral("lblCustomer"));
    // shown only, never written
    QCOMPARE(row.at(4).toString(), QStringLiteral(" CustomerName "));
}

void TstContrlSet::saveOfAMissingRowSaysSo()
{
    addRow();
    openDialog();
    // The row disappears only after it was loaded, as if another user had deleted it, so the save
    // is the first step to find it missing.
    FStore->exec(QStringLiteral("delete from SD_FormControl_Design_sub"));
    find<QLineEdit>(QStringLiteral("edt_tabOrder"))->setText(QStringLiteral("9"));
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QCOMPARE(FResponder->texts(),
             QStringList{QStringLiteral("保存时发生错误!\n要修改的记录已不在设计库中，可能已被其他用户删除")});
    QVERIFY(FDialog->isVisible());
    // 0 is also the value of QDialog::Rejected, so the visibility check above is what shows that
    // the dialog was not closed.
    QCOMPARE(FDialog->result(), 0);
    QCOMPARE(find<QLineEdit>(QStringLiteral("edt_tabOrder"))->text(), QStringLiteral("9"));
}

void TstContrlSet::saveFailureKeepsTheDialogOpen()
{
    addRow();
    // Only updates are refused, so the dialog can still load the row and the failure comes at the
    // save.
    FStore->refuse(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE ON SD_FormControl_Design_sub"));
    openDialog();
    // Taken after refuse(), so whatever that call adds to the database is in both snapshots.
    const QList<QVariantList> before = everything();
    find<QLineEdit>(QStringLiteral("edt_tabOrder"))->setText(QStringLiteral("9"));
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    // The store's reason below the dialog's text, never the database's own.
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("保存时发生错误!\n数据库语句执行失败")});
    QVERIFY(FDialog->isVisible());
    // The typed value must survive the failure, so that the user can try again without entering it
    // a second time.
    QCOMPARE(find<QLineEdit>(QStringLiteral("edt_tabOrder"))->text(), QStringLiteral("9"));
    QCOMPARE(everything(), before);
}

void TstContrlSet::closeSavesNothing()
{
    addRow();
    openDialog();
    const QList<QVariantList> before = everything();
    find<QLineEdit>(QStringLiteral("edt_tabOrder"))->setText(QStringLiteral("9"));
    find<QToolButton>(QStringLiteral("Tclose"))->click();
    // Rejected is 0, which is also the result of a dialog that was never closed, so the next check
    // is needed to show that the button closed it.
    QCOMPARE(FDialog->result(), int(QDialog::Rejected));
    QVERIFY(!FDialog->isVisible());
    QCOMPARE(everything(), before);
}

// These tests show widgets, so they need the QApplication that this macro creates before running
// them.
QTEST_MAIN(TstContrlSet)
#include "tst_contrlset.moc"
