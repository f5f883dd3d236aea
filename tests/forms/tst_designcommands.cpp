// The designer window's store routines and the commands that a design session
// builds on, called directly on a window built from a fresh store.
#include "TDesignWindowFixture.h"
#include "TModalResponder.h"
#include "TTestStore.h"

#include "forms/formdesigner/TSurrogateControls.h"
#include "forms/dialogs/TfrmContrlSet.h"
#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlDatabase>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Used for the rows and for the windows opened on them, except where a test opens a window without
// any code.
const QString DesignCode = QStringLiteral("FRM_ORDER");
// What a write refused by the store (here by a trigger) adds to a window's
// message: the store's reason, never the database's own text.
const QString Refused = QStringLiteral("\n数据库语句执行失败");

// Columns in more are set over those of the fixture's row. Tests rely on what is left alone: left
// 30, top 40, width 120, height 24 and Visible 1.
QVariantMap control(const QString& name, const QString& cls, const QVariantMap& more = {})
{
    return TTestStore::controlRow(DesignCode, name, cls, more);
}

// Drags the splitter's handle, as the user does, until the pane above it is
// height pixels high.
void dragSplitter(QSplitter* splitter, int height)
{
    // Handle 1 is the one between the first and the second pane; handle 0 stands before the first
    // pane and is not shown.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grabbed(2, 2);
    // The point grabbed lies 2 pixels inside the handle, so the mouse has to end 2 pixels below
    // the height wanted. For 180 it goes to 182, which puts the handle's top edge at 180.
    const QPoint to = splitter->mapToGlobal(QPoint(grabbed.x(), height + grabbed.y()));
    QMouseEvent press(QEvent::MouseButtonPress, grabbed, handle->mapToGlobal(grabbed), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    // A move has no button that caused it, but the left one is held; without that the handle would
    // not take it for a drag.
    QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    // The handle has moved by now, so its local position is worked out again from the same point
    // on screen.
    QMouseEvent release(QEvent::MouseButtonRelease, handle->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
}

} // namespace

// Each test prepares rows, opens the window and calls its public commands without starting a
// session, so neither buttons nor undo steps are involved. What a command did is checked in three
// places: the widget and its panel, the row in the store, and the messages FResponder collected.
// Failures are provoked by triggers, a lock or a renamed table, and the widget must then be left
// as it was, because window and store may not drift apart.
class TstDesignCommands : public QObject, private TDesignWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ownConnectionUsesTheConnectionStringInEffect();
    void unreachableStoreIsReportedOnce();
    void titleUntilTheCreatorSetsIt();

    void saveCreatesThenEditsTheHeaderRow();
    void saveWritesEverySurrogateWhereItIsShown();
    void saveFailingOnAnyRowChangesNothing_data();
    void saveFailingOnAnyRowChangesNothing();
    void saveWithoutDesignCodeWritesNothing();
    void saveKeepsTheHeightTheWindowHasNoRoomFor_data();
    void saveKeepsTheHeightTheWindowHasNoRoomFor();

    void hideRules_data();
    void hideRules();
    void hideFailsWhenTheCheckCannotRead_data();
    void hideFailsWhenTheCheckCannotRead();
    void hideStatementFailureLeavesTheControl();
    void showMovesBackToTheDesignPanel();
    void showStatementFailureLeavesTheControl();

    void captionEditedThroughTheDialog_data();
    void captionEditedThroughTheDialog();
    void captionUpdateFailureKeepsTheLabel();
    void settingsDialogOpensOnTheControlsRow();

private:
    // Null when the window has no child of that name and type, so the name has to be that of a
    // control loaded with a surrogate or of a part of the window.
    template<typename T = QWidget>
    T* find(const QString& name) const
    {
        return FWindow->findChild<T*>(name);
    }
};

// Gives each test and each data row a store of its own, so a trigger or a renamed table cannot
// reach the next one.
void TstDesignCommands::init()
{
    QVERIFY(openStore());
}

void TstDesignCommands::cleanup()
{
    closeStore();
    // Checked after the fixture has let go of its window, so a dialog or window that outlived its
    // command is found here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TstDesignCommands::ownConnectionUsesTheConnectionStringInEffect()
{
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    // The window's own connection goes to the store its session names.
    {
        // The false keeps the lookup from opening the connection, so isOpen() tells what the
        // window did itself. The handle lives in its own block because it must be gone before the
        // window removes the connection; Qt warns about removing one still in use.
        const QSqlDatabase own = QSqlDatabase::database(TfrmDesignForm::ADOConnection1, false);
        QVERIFY(own.isOpen());
        // Only a SQLite store has a file path that can be compared with the database name.
        if (FStore->backend() == TTestBackend::Sqlite)
            QCOMPARE(own.databaseName(), FStore->path());
    }
    QVERIFY(find(QStringLiteral("edtCustomer")));
    QVERIFY(FResponder->messages.isEmpty());

    FWindow.reset();
    // The connection is registered under a fixed name for the whole program, so it has to go with
    // the window to leave the name free for the next one.
    QVERIFY(!QSqlDatabase::contains(TfrmDesignForm::ADOConnection1));
}

void TstDesignCommands::unreachableStoreIsReportedOnce()
{
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TEdit")));
    // Set before the window opens, since the window connects with the string its session holds at
    // that time. The rows added above stay in a store that it does not reach.
    FSession.connectionString = QStringLiteral("Provider=SQLite;Data Source=/nonexistent/store.sqlite");
    openWindow(DesignCode);
    // One message for the whole opening, however much of it needed the connection.
    QCOMPARE(FResponder->messages.size(), 1);
    QCOMPARE(FResponder->messages.constFirst().title, QStringLiteral("错误"));
    QCOMPARE(FResponder->messages.constFirst().text, QStringLiteral("数据库连接失败！"));
    // A window without a store still opens, but with no controls on it.
    QVERIFY(FWindow->surrogates().isEmpty());
}

void TstDesignCommands::titleUntilTheCreatorSetsIt()
{
    // Built directly and not by openWindow(), so nothing has set a title yet and the constructor's
    // own one is seen.
    TfrmDesignForm window(FSession);
    QCOMPARE(window.windowTitle(), QStringLiteral("窗口界面自定义"));
    QCOMPARE(window.objectName(), QStringLiteral("frmDesignForm"));
}

// Two saves by two users on one header row: the first has to create it, the second to edit it
// without touching who created it.
void TstDesignCommands::saveCreatesThenEditsTheHeaderRow()
{
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    // Taken before the save, so the stored ParentHeight can be compared with the panel's height in
    // this window.
    const int firstHeight = FWindow->panel_container()->height();
    QVERIFY(FWindow->SaveDesign());
    QList<QVariantList> header = FStore->rows(QStringLiteral(
        "select Createman, CreateTime, editman, editTime, ParentHeight from SD_FormControl_Design where designCode = ?"),
        {DesignCode});
    QCOMPARE(header.size(), 1);
    QCOMPARE(header[0][0].toString(), QStringLiteral("张三"));
    QVERIFY(!header[0][1].toString().isEmpty());
    // Creating the row fills the creator's columns; the editor's stay null until a later save.
    QVERIFY(header[0][2].isNull());
    QVERIFY(header[0][3].isNull());
    QCOMPARE(header[0][4].toInt(), firstHeight);

    // The next save comes from another user's session.
    FWindow.reset();
    // The user is changed while no window is open, so the next one works under the new name from
    // its start.
    FSession.userName = QStringLiteral("李四");
    openWindow(DesignCode);
    dragSplitter(find<QSplitter>(QStringLiteral("Splitter1")), 180);
    // Makes sure the drag took effect; otherwise a wrong height below could not be told from a
    // save that failed to write it.
    QCOMPARE(FWindow->panel_container()->height(), 180);
    QVERIFY(FWindow->SaveDesign());
    header = FStore->rows(QStringLiteral(
        "select Createman, CreateTime, editman, editTime, ParentHeight from SD_FormControl_Design where designCode = ?"),
        {DesignCode});
    // Still one row: the second save found the header by its design code and did not add another.
    QCOMPARE(header.size(), 1);
    QCOMPARE(header[0][0].toString(), QStringLiteral("张三"));
    QCOMPARE(header[0][2].toString(), QStringLiteral("李四"));
    QVERIFY(!header[0][3].toString().isEmpty());
    QCOMPARE(header[0][4].toInt(), 180);
    QVERIFY(FResponder->messages.isEmpty());
}

// Mixes rows that the save changes with rows it must leave alone, and reads each back to see that
// no untouched column was rewritten.
void TstDesignCommands::saveWritesEverySurrogateWhereItIsShown()
{
    // The stored width of 300 is there to show whether a save replaces it by the size the label
    // has in the window, and the quote whether a caption can break the statement.
    FStore->addControl(control(QStringLiteral("a1Label"), QStringLiteral("TLabel"),
                               {{QStringLiteral("Caption"), QStringLiteral("  客户'名称  ")}, {QStringLiteral("controlWidth"), 300}}));
    FStore->addControl(control(QStringLiteral("a2Edit"), QStringLiteral("TcxTextEdit"), {{QStringLiteral("Caption"), QStringLiteral(" keep ")}}));
    FStore->addControl(control(QStringLiteral("a3Flat"), QStringLiteral("TFlatSpeedButton"), {{QStringLiteral("Caption"), QStringLiteral(" 打印 ")}}));
    FStore->addControl(control(QStringLiteral("a4Hidden"), QStringLiteral("TEdit"), {{QStringLiteral("Visible"), 0}}));
    FStore->addControl(control(QStringLiteral(" a5Padded "), QStringLiteral("TEdit"))); // no row under its trimmed name
    FStore->addControl(control(QStringLiteral("a6Panel"), QStringLiteral("TPanel"))); // no surrogate
    openWindow(DesignCode);

    find(QStringLiteral("a2Edit"))->setGeometry(77, 88, 150, 30);
    QWidget* hidden = find(QStringLiteral("a4Hidden"));
    // A hidden control can be moved on the lower panel too, and its place there is saved like any
    // other.
    QCOMPARE(hidden->parentWidget(), FWindow->panel_bottom());
    hidden->move(5, 6);
    auto* label = find<TSurrogateLabel>(QStringLiteral("a1Label"));
    // Set on the widget without the dialog, so the blanks around it are still there when the save
    // begins and have to be trimmed by it.
    label->setText(QStringLiteral("  新'标签 "));

    QVERIFY(FWindow->SaveDesign());
    // The padded name and the panel without a surrogate do not make the save fail.
    QVERIFY(FResponder->messages.isEmpty());
    // A null caption is read as an empty text and every value is turned into a string, so that the
    // rows compare alike whatever number type the database returns.
    const auto layout = [this](const QString& name) {
        QVariantList row = FStore->rows(QStringLiteral("select controlLeft, controlTop, controlWidth, controlHeight, "
                                                       "coalesce(Caption, ''), Visible "
                                                       "from SD_FormControl_Design_sub where controlName = ?"),
                                        {name})
                               .value(0);
        for (QVariant& value : row)
            value = value.toString();
        return row;
    };
    // The four geometry values are the new ones, while the caption keeps its blanks, since only
    // the edit's place and size were changed.
    QCOMPARE(layout(QStringLiteral("a2Edit")), (QVariantList{"77", "88", "150", "30", " keep ", "1"}));
    // Only what changed is written: the label's size was not changed, its caption was.
    const QVariantList labelRow = layout(QStringLiteral("a1Label"));
    QCOMPARE(labelRow.at(2).toInt(), 300);
    QCOMPARE(labelRow.at(4).toString(), QStringLiteral("新'标签"));
    // A caption the user did not change keeps its blanks.
    QCOMPARE(layout(QStringLiteral("a3Flat")).at(4).toString(), QStringLiteral(" 打印 "));
    // Moved to (5, 6) with its size kept, and Visible is still 0: saving a hidden control does not
    // show it.
    QCOMPARE(layout(QStringLiteral("a4Hidden")), (QVariantList{"5", "6", "120", "24", "", "0"}));
    // Looked up with the blanks in its name, and found with the values it was added with.
    QCOMPARE(layout(QStringLiteral(" a5Padded ")), (QVariantList{"30", "40", "120", "24", "", "1"}));
}

// The row names count upwards as added and the tags name them in the order written, which runs
// from the last added to the first. Wherever in that order the refusal comes, nothing may remain.
void TstDesignCommands::saveFailingOnAnyRowChangesNothing_data()
{
    QTest::addColumn<QString>("refused");
    QTest::newRow("first row written") << QStringLiteral("c3Last");
    QTest::newRow("a middle row") << QStringLiteral("b2Refused");
    QTest::newRow("last row written") << QStringLiteral("a1First");
}

void TstDesignCommands::saveFailingOnAnyRowChangesNothing()
{
    QFETCH(QString, refused);
    // With a header row already there, the save edits it instead of creating one, so editman shows
    // whether that edit was taken back.
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), DesignCode}, {QStringLiteral("ParentHeight"), 250}});
    FStore->addControl(control(QStringLiteral("a1First"), QStringLiteral("TEdit")));
    FStore->addControl(control(QStringLiteral("b2Refused"), QStringLiteral("TEdit")));
    FStore->addControl(control(QStringLiteral("c3Last"), QStringLiteral("TEdit")));
    // The trigger refuses one row by its name. The updates of the others succeed, so they have to
    // be rolled back with it.
    FStore->refuse(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE ON SD_FormControl_Design_sub "
                                                            "WHEN OLD.controlName = '%1'").arg(refused));
    openWindow(DesignCode);
    // Every surrogate goes from 30 to 9, which gives each row something to write.
    for (QWidget* surrogate : FWindow->surrogates())
        surrogate->move(9, 9);

    QVERIFY(!FWindow->SaveDesign());
    QCOMPARE(FResponder->texts(),
             QStringList{QStringLiteral("保存设计失败!") + Refused + QStringLiteral("\n设计仍未保存，可以再次保存或放弃设计。")});
    QCOMPARE(FResponder->messages.constFirst().title, QStringLiteral("提示信息"));
    // The header was part of the same save: its editor is still null.
    QVERIFY(FStore->scalar(QStringLiteral("select editman from SD_FormControl_Design")).isNull());
    // All three rows are back at 30, also those the store had accepted before the refusal.
    for (const char* name : {"a1First", "b2Refused", "c3Last"})
        QCOMPARE(column(QLatin1String(name), QStringLiteral("controlLeft")).toInt(), 30);

    // Once the store takes it, the same save writes every row.
    FStore->allow(QStringLiteral("refuse"));
    // The failed save left the surrogates at 9 and still counted as changed, so nothing has to be
    // moved again for the retry.
    QVERIFY(FWindow->SaveDesign());
    for (const char* name : {"a1First", "b2Refused", "c3Last"})
        QCOMPARE(column(QLatin1String(name), QStringLiteral("controlLeft")).toInt(), 9);
}

// A window without a design code has no row to save to. The result is false, but no message
// appears, which sets this case apart from a save that failed.
void TstDesignCommands::saveWithoutDesignCodeWritesNothing()
{
    openWindow(QString());
    QVERIFY(!FWindow->SaveDesign());
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormControl_Design")).toInt(), 0);
}

// Once the stored height is beyond any room the window has, and once a modest height meets a
// window made too low for it.
void TstDesignCommands::saveKeepsTheHeightTheWindowHasNoRoomFor_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("windowHeight");
    QTest::newRow("taller than the window") << 2000 << 700;
    QTest::newRow("window made low") << 200 << 300;
}

void TstDesignCommands::saveKeepsTheHeightTheWindowHasNoRoomFor()
{
    QFETCH(int, stored);
    QFETCH(int, windowHeight);
    FStore->insert(QStringLiteral("SD_FormControl_Design"),
                   {{QStringLiteral("designCode"), DesignCode}, {QStringLiteral("ParentHeight"), stored}});
    // Close to the panel's lower edge: at a stored height of 200 it lies at 170, and with 24
    // pixels of height it ends at 194. It can be reached by scrolling alone when the pane is lower
    // than the panel.
    FStore->addControl(control(QStringLiteral("edtLow"), QStringLiteral("TEdit"),
                               {{QStringLiteral("controlTop"), stored - 30}}));
    openWindow(DesignCode);
    FWindow->resize(900, windowHeight);
    // The layout after the resize may still be waiting in posted events, and the heights are read
    // next.
    QCoreApplication::sendPostedEvents();

    // The panel keeps the stored height and the pane around it gives way. Were the panel squeezed
    // to fit, the save would write the smaller value.
    QCOMPARE(FWindow->panel_container()->height(), stored);
    // The pane scrolls to what the window has no room for.
    auto* pane = find<QScrollArea>(QStringLiteral("scr_design"));
    QVERIFY(pane->height() < stored);
    pane->ensureWidgetVisible(find(QStringLiteral("edtLow")));
    QVERIFY(pane->verticalScrollBar()->value() > 0);

    // Saved from the panel's height and not from the part the pane shows, so a small window does
    // not cut the layout of others.
    QVERIFY(FWindow->SaveDesign());
    QCOMPARE(FStore->scalar(QStringLiteral("select ParentHeight from SD_FormControl_Design")).toInt(), stored);
    // Once the window has room again, the pane shows the whole panel.
    FWindow->resize(900, stored + 400);
    QCOMPARE(pane->height(), stored);
}

// Each row names the reason it expects by message and title. An empty message means that the
// control may be hidden.
void TstDesignCommands::hideRules_data()
{
    QTest::addColumn<QString>("controlClass");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontColor");
    QTest::addColumn<QVariant>("isMust");
    QTest::addColumn<QString>("message"); // empty: hidden
    QTest::addColumn<QString>("title");

    const QString info = QStringLiteral("提示信息");
    const QString required = QStringLiteral("必填字段不能隐藏!");
    QTest::newRow("plain label") << "TLabel" << "备注：" << 0 << QVariant() << QString() << QString();
    // 16711680 is 0xFF0000, which is blue with blue in the high byte; 255 is red.
    QTest::newRow("blue label") << "TLabel" << "客户：" << 16711680 << QVariant() << required << info;
    QTest::newRow("black label with *") << "TLabel" << "*客户：" << 0 << QVariant() << required << info;
    // A star decides before the red colour: the text is that of a required field, while a red
    // label without a star gets a different one.
    QTest::newRow("red label with *") << "TLabel" << "客户*：" << 255 << QVariant() << required << info;
    QTest::newRow("red label") << "TLabel" << "客户：" << 255 << QVariant() << QStringLiteral("此字段不能隐藏!") << info;
    // Refused because of isMust in the row. This text ends in a full-width exclamation mark and
    // has a warning title, so it can be told from the refusal by colour or star.
    QTest::newRow("required label") << "TLabel" << "客户：" << 0 << QVariant(1) << QStringLiteral("必填字段不能隐藏！")
                                    << QStringLiteral("警告信息");
    QTest::newRow("required edit") << "TcxTextEdit" << "" << 0 << QVariant(1) << QStringLiteral("必填字段不能隐藏！")
                                   << QStringLiteral("警告信息");
    QTest::newRow("edit not required") << "TcxTextEdit" << "" << 0 << QVariant(0) << QString() << QString();
    // The star counts in a label's caption; in the row of an edit it does not prevent hiding.
    QTest::newRow("edit with * in its row") << "TEdit" << "*" << 0 << QVariant() << QString() << QString();
}

void TstDesignCommands::hideRules()
{
    QFETCH(QString, controlClass);
    QFETCH(QString, caption);
    QFETCH(int, fontColor);
    QFETCH(QVariant, isMust);
    QFETCH(QString, message);
    QFETCH(QString, title);
    // Placed at (44, 55), away from the usual position, so that a control put back at a default
    // place would be noticed.
    FStore->addControl(control(QStringLiteral("ctlTarget"), controlClass,
                               {{QStringLiteral("Caption"), caption},
                                {QStringLiteral("fontcolor"), fontColor},
                                {QStringLiteral("isMust"), isMust},
                                {QStringLiteral("controlLeft"), 44},
                                {QStringLiteral("controlTop"), 55}}));
    openWindow(DesignCode);
    QWidget* target = find(QStringLiteral("ctlTarget"));
    const QPoint offsets = target->pos();

    const bool hidden = FWindow->hideControl(target);
    // The expected message decides the branch: hideControl() has to return true exactly where no
    // refusal is expected.
    QCOMPARE(hidden, message.isEmpty());
    if (hidden) {
        QVERIFY(FResponder->messages.isEmpty());
        QCOMPARE(target->parentWidget(), FWindow->panel_bottom());
        // The tag goes with the panel: 1 on the lower one, 0 on the design panel.
        QCOMPARE(target->property("tag").toInt(), 1);
        // A control hidden in the host's window is still to be seen in the designer. Qt hides a
        // widget when it gets a new parent, so it has to be shown again after the move.
        QVERIFY(target->isVisible());
        QCOMPARE(column(QStringLiteral("ctlTarget"), QStringLiteral("Visible")).toInt(), 0);
    } else {
        QCOMPARE(FResponder->messages.size(), 1);
        QCOMPARE(FResponder->messages.constFirst().text, message);
        QCOMPARE(FResponder->messages.constFirst().title, title);
        QCOMPARE(target->parentWidget(), FWindow->panel_container());
        QCOMPARE(target->property("tag").toInt(), 0);
        // A refusal leaves the row as it was; the rule is checked before anything is written.
        QCOMPARE(column(QStringLiteral("ctlTarget"), QStringLiteral("Visible")).toInt(), 1);
    }
    // Holds for both outcomes: a control that changes panels keeps its offsets within the new one.
    QCOMPARE(target->pos(), offsets);
}

// Two ways for the read to fail after the window has loaded: the table is gone, or another
// connection holds the store.
void TstDesignCommands::hideFailsWhenTheCheckCannotRead_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("message");
    QTest::newRow("table gone") << false
                                << QStringLiteral("隐藏控件失败!\n设计库缺少数据表 SD_FormControl_Design_sub");
    QTest::newRow("store busy") << true
                                << QStringLiteral("隐藏控件失败!\n设计库正忙：另一个用户或程序正在写入，请稍后再试");
}

void TstDesignCommands::hideFailsWhenTheCheckCannotRead()
{
    QFETCH(bool, busy);
    QFETCH(QString, message);
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    QWidget* target = find(QStringLiteral("edtCustomer"));
    // Optional, so that the lock is taken for one of the two data rows and can be given back
    // before the test ends.
    std::optional<TTestStore::TReadLock> lock;
    if (busy)
        lock.emplace(*FStore);
    else
        FStore->exec(QStringLiteral("ALTER TABLE SD_FormControl_Design_sub RENAME TO SD_Moved"));
    // A read that failed is no answer: the control is not taken for a required one.
    QString reason;
    // CanHideControl() hands its reason to the caller and shows nothing; it is hideControl() that
    // turns a failure into a message. That is why the messages are still empty between the two
    // calls.
    QVERIFY(!FWindow->CanHideControl(target, reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY(FResponder->messages.isEmpty());
    QVERIFY(!FWindow->hideControl(target));
    // The store is let go before the remaining checks, so that a failing one does not go into the
    // cleanup with the lock held.
    lock.reset();
    QCOMPARE(FResponder->texts().size(), 1);
    // Compared without regard to case, so the spelling of the table's name in the message does not
    // matter.
    QCOMPARE(FResponder->texts().constFirst().toLower(), message.toLower());
    QCOMPARE(target->parentWidget(), FWindow->panel_container());
}

void TstDesignCommands::hideStatementFailureLeavesTheControl()
{
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TEdit")));
    // Without a WHEN clause the trigger refuses every update of the table. Reading still works, so
    // the window loads and the rules for hiding pass before the write fails.
    FStore->refuse(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE ON SD_FormControl_Design_sub"));
    openWindow(DesignCode);
    QWidget* target = find(QStringLiteral("edtCustomer"));
    QVERIFY(!FWindow->hideControl(target));
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("隐藏控件失败!") + Refused});
    QCOMPARE(FResponder->messages.constFirst().title, QStringLiteral("提示信息"));
    // The control moves only after the store has taken the change, so a refused write leaves it on
    // the design panel with tag 0.
    QCOMPARE(target->parentWidget(), FWindow->panel_container());
    QCOMPARE(target->property("tag").toInt(), 0);
}

// Covers a control that really is on the lower panel, and one already on the design panel whose
// row was changed behind the window's back.
void TstDesignCommands::showMovesBackToTheDesignPanel()
{
    FStore->addControl(control(QStringLiteral("edtHidden"), QStringLiteral("TEdit"),
                               {{QStringLiteral("Visible"), 0}, {QStringLiteral("controlLeft"), 12}, {QStringLiteral("controlTop"), 21}}));
    FStore->addControl(control(QStringLiteral("edtShown"), QStringLiteral("TEdit")));
    openWindow(DesignCode);
    QWidget* hidden = find(QStringLiteral("edtHidden"));
    QCOMPARE(hidden->parentWidget(), FWindow->panel_bottom());

    QVERIFY(FWindow->showControl(hidden));
    QCOMPARE(hidden->parentWidget(), FWindow->panel_container());
    QCOMPARE(hidden->property("tag").toInt(), 0);
    QVERIFY(hidden->isVisible());
    // The stored offsets held on the lower panel and hold again on this one.
    QCOMPARE(hidden->pos(), QPoint(12, 21));
    QCOMPARE(column(QStringLiteral("edtHidden"), QStringLiteral("Visible")).toInt(), 1);

    // On the design panel already: only the store is written again, after
    // asking, since someone else hid it meanwhile.
    QWidget* shown = find(QStringLiteral("edtShown"));
    // Written past the window after it loaded the row as shown, so what the window remembers and
    // what the store holds now differ.
    FStore->exec(QStringLiteral("update SD_FormControl_Design_sub set Visible = 0 where controlName = 'edtShown'"));
    QVERIFY(FWindow->showControl(shown));
    QCOMPARE(shown->parentWidget(), FWindow->panel_container());
    // The question was answered in favour of the user's own change, so the other user's 0 is
    // replaced by 1.
    QCOMPARE(column(QStringLiteral("edtShown"), QStringLiteral("Visible")).toInt(), 1);
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("其他用户在您打开此窗口之后修改了控件“edtShown”的显示状态。\n"
                                                             "确定：保留您的修改；取消：保留其他用户的修改。")});
    // Every surrogate stays listed wherever it is shown.
    QCOMPARE(FWindow->surrogates().size(), 2);
}

// The counterpart of the failed hide: the control stays on the lower panel with tag 1, as its row
// still says hidden.
void TstDesignCommands::showStatementFailureLeavesTheControl()
{
    FStore->addControl(control(QStringLiteral("edtHidden"), QStringLiteral("TEdit"), {{QStringLiteral("Visible"), 0}}));
    FStore->refuse(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE ON SD_FormControl_Design_sub"));
    openWindow(DesignCode);
    QWidget* hidden = find(QStringLiteral("edtHidden"));
    QVERIFY(!FWindow->showControl(hidden));
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("显示控件失败!") + Refused});
    QCOMPARE(hidden->parentWidget(), FWindow->panel_bottom());
    QCOMPARE(hidden->property("tag").toInt(), 1);
}

// The last column is what both label and store must hold afterwards; for the dialog given up that
// is the old caption, whatever was typed.
void TstDesignCommands::captionEditedThroughTheDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("caption");
    QTest::newRow("confirmed, trimmed") << QStringLiteral("  新名称  ") << true << QStringLiteral("新名称");
    QTest::newRow("with a quote") << QStringLiteral("O'Brien：") << true << QStringLiteral("O'Brien：");
    QTest::newRow("given up") << QStringLiteral("新名称") << false << QStringLiteral("旧名称");
}

void TstDesignCommands::captionEditedThroughTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(bool, confirm);
    QFETCH(QString, caption);
    FStore->addControl(control(QStringLiteral("lblName"), QStringLiteral("TLabel"), {{QStringLiteral("Caption"), QStringLiteral("旧名称")}}));
    openWindow(DesignCode);
    auto* label = find<TSurrogateLabel>(QStringLiteral("lblName"));
    QString shownInDialog;
    // The handler is set before the command, because the dialog is modal and the call below
    // returns once it is closed. It runs inside that call, so it may hold the local variables by
    // reference.
    FResponder->handleNextDialog([&](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edt_caption"));
        // Read before the typed text replaces it, to see what the dialog opened with.
        shownInDialog = edit->text();
        edit->setText(typed);
        dialog->findChild<QPushButton*>(confirm ? QStringLiteral("BtOk") : QStringLiteral("btNo"))->click();
    });
    FWindow->editLabelCaption(label);

    QCOMPARE(FResponder->dialogs, QStringList{QStringLiteral("frmMdyCaption")});
    QCOMPARE(shownInDialog, QStringLiteral("旧名称"));
    QCOMPARE(label->text(), caption);
    // The label fits its size to the text, so after a changed caption it has to be measured again
    // with its own font.
    QCOMPARE(label->size(), label->fontMetrics().size(0, caption));
    // The dialog writes the caption to the store at once; no SaveDesign() is called here.
    QCOMPARE(column(QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), caption);
    QVERIFY(FResponder->messages.isEmpty());
}

void TstDesignCommands::captionUpdateFailureKeepsTheLabel()
{
    FStore->addControl(control(QStringLiteral("lblName"), QStringLiteral("TLabel"), {{QStringLiteral("Caption"), QStringLiteral("旧名称")}}));
    // The dialog opens and is confirmed as usual; the store refuses the write that follows.
    FStore->refuse(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE ON SD_FormControl_Design_sub"));
    openWindow(DesignCode);
    auto* label = find<TSurrogateLabel>(QStringLiteral("lblName"));
    FResponder->handleNextDialog([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edt_caption"))->setText(QStringLiteral("新名称"));
        dialog->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
    });
    FWindow->editLabelCaption(label);
    QCOMPARE(FResponder->texts(), QStringList{QStringLiteral("更新控件标签失败!") + Refused});
    // The new text is put on the label only when the store has accepted it.
    QCOMPARE(label->text(), QStringLiteral("旧名称"));
}

// Checks that the dialog is of the right class, is filled from the row of the control passed in,
// and does not outlive its closing.
void TstDesignCommands::settingsDialogOpensOnTheControlsRow()
{
    FStore->addControl(control(QStringLiteral("edtCustomer"), QStringLiteral("TcxTextEdit"),
                               {{QStringLiteral("fieldName"), QStringLiteral("CustomerName")}}));
    openWindow(DesignCode);
    QString fieldShown;
    bool settingsDialog = false;
    // Becomes null by itself when the dialog is destroyed, so it can be asked afterwards without
    // touching a deleted object.
    QPointer<QDialog> opened;
    FResponder->handleNextDialog([&](QDialog* dialog) {
        fieldShown = dialog->findChild<QLineEdit*>(QStringLiteral("fieldName"))->text();
        settingsDialog = qobject_cast<TfrmContrlSet*>(dialog) != nullptr;
        opened = dialog;
        // Closed without accepting, as the contents are all this test needs; left open, the modal
        // dialog would keep the command from returning.
        dialog->reject();
    });
    FWindow->editControlSettings(find(QStringLiteral("edtCustomer")));
    QCOMPARE(FResponder->dialogs, QStringList{QStringLiteral("frmContrlSet")});
    QCOMPARE(fieldShown, QStringLiteral("CustomerName"));
    QVERIFY(settingsDialog);
    // The dialog goes when it closes.
    QVERIFY(!opened);
}

// Builds the program around this one test class, and the moc code for it follows here because no
// header declares it.
QTEST_MAIN(TstDesignCommands)
#include "tst_designcommands.moc"
