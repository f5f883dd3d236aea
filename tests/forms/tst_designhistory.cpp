// The history panel of the form layout designer: the revisions of the window
// listed, the controls a chosen one changed selected, and a revision or one
// change of it taken back as a step of the session that the next save writes.
#include "TDesignWindowFixture.h"
#include "TModalResponder.h"
#include "TTestStore.h"

#include "designer/TDesignerHook.h"
#include "designer/TDesignerSlot.h"
#include "forms/formdesigner/TSurrogateControls.h"
#include "forms/views/TDesignHistoryPanel.h"
#include "forms/views/TRevisionListModel.h"
#include "store/TDesignHistory.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

// The control rows, the revisions and the opened window all go by this one code, so what the tests
// store here is what the window and its history panel load.
const QString DesignCode = QStringLiteral("FRM_HISTORY");
const QString ControlTable = QStringLiteral("SD_FormControl_Design_sub");

// Each column change is a name, the value before and the value after: {"controlLeft", 10, 200} is
// listed as "10 → 200", and taking it back sets 10.
TRowChange changed(const QString& control, const QList<TColumnChange>& columns)
{
    return TRowChange{{}, ControlTable, control, TRowChange::TKind::Changed, columns};
}

} // namespace

// Each test begins with a filled store and no window. It opens the window itself, and
// startSession, openHistory and the finders work on FWindow, so they must come after openWindow.
class TstDesignHistory : public QObject, private TDesignWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsTheRevisionsOfTheWindow();
    void choosingOneSelectsItsControls();
    void revertingARevisionIsAStepTheSaveWrites();
    void revertingOneChangeLeavesTheOthers();
    void changesTheDesignerCannotTakeBackSayWhy();
    void revertIsDisabledOutsideASession();

private:
    // Two revisions, as the store holds the controls after them: the first
    // moved and widened edtCode and recaptioned lblName, the second hid
    // edtNote, changed a column the designer does not write and added a row.
    void appendRevisions();
    void append(const QString& user, const QString& summary, const QList<TRowChange>& rows);
    void startSession();
    void openHistory();
    // Chooses the revision at row of the list, newest first.
    void chooseRevision(int row);
    // The controls come in the order the designer hook gives them, and the tests compare that
    // order too, not just the set.
    QList<QWidget*> selection() const;
    TDesignHistoryPanel* panel() const { return find<TDesignHistoryPanel>(QStringLiteral("pnl_history")); }
    QPushButton* button(const char* name) const { return find<QPushButton>(QLatin1String(name)); }
    // Children are looked up by object name at each call, and a wrong name or type gives null. The
    // names in the tests must therefore follow those the window gives its widgets.
    template<typename T = QWidget>
    T* find(const QString& name) const
    {
        return FWindow->findChild<T*>(name);
    }
};

// The rows and revisions have to be stored before a test opens the window. If a check fails here,
// Qt Test skips the test function, so no test runs on a half-filled store.
void TstDesignHistory::init()
{
    QVERIFY(openStore());
    appendRevisions();
}

void TstDesignHistory::cleanup()
{
    closeStore();
    // Checked after closeStore: a window that outlives its test fails that test instead of
    // disturbing the next one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TstDesignHistory::append(const QString& user, const QString& summary, const QList<TRowChange>& rows)
{
    // The copy is a handle to the same connection, so the transaction begun through it covers what
    // the append writes.
    QSqlDatabase db = FStore->db();
    QVERIFY(db.transaction());
    const TDesignHistory::TAppended appended = TDesignHistory::append(
        db, TRevision{0, DesignCode, TDesignHistory::FormKind, user, {}, QStringLiteral("layout"), summary, rows});
    // An empty error text means success; otherwise the text becomes the failure message and the
    // commit is not reached.
    QVERIFY2(appended.error.isEmpty(), qPrintable(appended.error));
    QVERIFY(db.commit());
}

void TstDesignHistory::appendRevisions()
{
    // The stored left is 200, the value after the first revision. The width is not given: the
    // row's default of 120 already matches that revision's change from 100 to 120.
    FStore->addControl(TTestStore::controlRow(DesignCode, QStringLiteral("edtCode"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("controlLeft"), 200}}));
    FStore->addControl(TTestStore::controlRow(DesignCode, QStringLiteral("lblName"), QStringLiteral("TLabel"),
                                              {{QStringLiteral("controlTop"), 100},
                                               {QStringLiteral("Caption"), QStringLiteral("姓名：")}}));
    // Visible 0 is the value after the second revision, so the window opens with this control on
    // the lower panel.
    FStore->addControl(TTestStore::controlRow(DesignCode, QStringLiteral("edtNote"), QStringLiteral("TEdit"),
                                              {{QStringLiteral("controlTop"), 160}, {QStringLiteral("Visible"), 0}}));
    // Appended first, so it is the older one and stands at row 1 of the list. Its two control rows
    // hold three column changes, and the panel lists one line for each column.
    append(QStringLiteral("李四"), QStringLiteral("移动 1 个控件，修改 1 个标题"),
           {changed(QStringLiteral("edtCode"), {{QStringLiteral("controlLeft"), 10, 200},
                                                {QStringLiteral("controlWidth"), 100, 120}}),
            changed(QStringLiteral("lblName"), {{QStringLiteral("Caption"), QStringLiteral("名称："),
                                                 QStringLiteral("姓名：")}})});
    // One change here can be taken back and two cannot: fontSize is a column the designer leaves
    // alone, and edtMore was added by the revision. No control row is stored for edtMore, so the
    // window has nothing to select for it.
    append(QStringLiteral("王五"), QStringLiteral("隐藏 1 个"),
           {changed(QStringLiteral("edtNote"), {{QStringLiteral("Visible"), 1, 0}}),
            changed(QStringLiteral("edtCode"), {{QStringLiteral("fontSize"), 9, 10}}),
            TRowChange{{}, ControlTable, QStringLiteral("edtMore"), TRowChange::TKind::Added,
                       {{QStringLiteral("controlLeft"), {}, 5}}}});
}

void TstDesignHistory::startSession()
{
    find<QToolButton>(QStringLiteral("TBegin"))->click();
}

void TstDesignHistory::openHistory()
{
    find<QToolButton>(QStringLiteral("THistory"))->click();
    QVERIFY(panel()->isVisible());
}

void TstDesignHistory::chooseRevision(int row)
{
    panel()->choose(row);
}

QList<QWidget*> TstDesignHistory::selection() const
{
    // Without a designer hook on the window the list stays empty.
    QList<QWidget*> selected;
    if (const TDesignerHook* hook = TDesignerSlot::Designer(FWindow.get()))
        for (int i = 0; i < hook->ControlCount(); ++i)
            selected << hook->Controls(i);
    return selected;
}

void TstDesignHistory::listsTheRevisionsOfTheWindow()
{
    openWindow(DesignCode);
    QVERIFY(!panel()->isVisible());
    openHistory();
    // No session is started in this test: the revisions and their changes can be read without one.
    const TRevisionListModel* revisions = panel()->revisions();
    QCOMPARE(revisions->rowCount(), 2);
    const auto shown = [revisions](int row, int column) { return revisions->index(row, column).data().toString(); };
    QCOMPARE(shown(0, TRevisionListModel::ColUser), QStringLiteral("王五"));
    QCOMPARE(shown(0, TRevisionListModel::ColSummary), QStringLiteral("隐藏 1 个"));
    QCOMPARE(shown(1, TRevisionListModel::ColUser), QStringLiteral("李四"));
    QVERIFY(!shown(1, TRevisionListModel::ColTime).isEmpty());

    chooseRevision(1);
    const TRevisionChangesModel* changes = panel()->changes();
    // Two rows make three lines: controlLeft and controlWidth of edtCode, then Caption of lblName.
    QCOMPARE(changes->rowCount(), 3);
    const auto line = [changes](int row) {
        QStringList texts;
        // Stopping before ColNote leaves the note out, so a line reads control, column and values,
        // joined by bars.
        for (int column = 0; column < TRevisionChangesModel::ColNote; ++column)
            texts << changes->index(row, column).data().toString();
        return texts.join(QLatin1Char('|'));
    };
    QCOMPARE(line(0), QStringLiteral("edtCode|controlLeft|10 → 200"));
    QCOMPARE(line(2), QStringLiteral("lblName|Caption|名称： → 姓名："));
}

void TstDesignHistory::choosingOneSelectsItsControls()
{
    openWindow(DesignCode);
    startSession();
    openHistory();
    chooseRevision(1);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    QCOMPARE(selection(), (QList<QWidget*>{find(QStringLiteral("edtCode")), find(QStringLiteral("lblName"))}));
    // A control that lies hidden is selected on the lower panel; a control
    // is marked whatever column of its row changed.
    chooseRevision(0);
    QCOMPARE(selection(), (QList<QWidget*>{find(QStringLiteral("edtNote")), find(QStringLiteral("edtCode"))}));
}

void TstDesignHistory::revertingARevisionIsAStepTheSaveWrites()
{
    openWindow(DesignCode);
    startSession();
    openHistory();
    chooseRevision(1);
    // The widgets are fetched once and read again after each step, so the test also needs revert,
    // undo and redo to work on the same widgets rather than build new ones.
    QWidget* edit = find(QStringLiteral("edtCode"));
    auto* label = find<QLabel>(QStringLiteral("lblName"));
    QVERIFY(button("btn_revertRevision")->isEnabled());
    button("btn_revertRevision")->click();
    // Left goes from 200 to 10 and width from 120 to 100. Top 40 and height 24 are not part of the
    // revision and stay.
    QCOMPARE(edit->geometry(), QRect(10, 40, 100, 24));
    QCOMPARE(label->text(), QStringLiteral("名称："));

    QAction* undo = find<QAction>(QStringLiteral("actUndo"));
    QCOMPARE(undo->toolTip(), QStringLiteral("撤销：撤回此次修改"));
    // A single undo brings back all three columns on both controls, so the whole revision is one
    // step.
    undo->trigger();
    QCOMPARE(edit->geometry(), QRect(200, 40, 120, 24));
    QCOMPARE(label->text(), QStringLiteral("姓名："));
    // Redone so that the save below has the reverted values to write.
    find<QAction>(QStringLiteral("actRedo"))->trigger();
    QCOMPARE(edit->geometry(), QRect(10, 40, 100, 24));

    // Nothing is written before the save.
    QCOMPARE(column(QStringLiteral("edtCode"), QStringLiteral("controlLeft")).toInt(), 200);
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    // The save had nothing to ask and no failure to report.
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(column(QStringLiteral("edtCode"), QStringLiteral("controlLeft")).toInt(), 10);
    QCOMPARE(column(QStringLiteral("edtCode"), QStringLiteral("controlWidth")).toInt(), 100);
    QCOMPARE(column(QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), QStringLiteral("名称："));
}

void TstDesignHistory::revertingOneChangeLeavesTheOthers()
{
    openWindow(DesignCode);
    startSession();
    openHistory();
    chooseRevision(1);
    auto* changes = find<QTreeView>(QStringLiteral("lst_changes"));
    // A revision is chosen but none of its changes yet, so there is nothing for this button to act
    // on.
    QVERIFY(!button("btn_revertChange")->isEnabled());
    changes->setCurrentIndex(panel()->changes()->index(1, 0)); // edtCode's width
    QVERIFY(button("btn_revertChange")->isEnabled());
    button("btn_revertChange")->click();
    QWidget* edit = find(QStringLiteral("edtCode"));
    // The width drops from 120 to 100 while left keeps 200, although both columns belong to the
    // same row of the revision.
    QCOMPARE(edit->geometry(), QRect(200, 40, 100, 24));
    QCOMPARE(find<QLabel>(QStringLiteral("lblName"))->text(), QStringLiteral("姓名："));
    find<QAction>(QStringLiteral("actUndo"))->trigger();
    QCOMPARE(edit->width(), 120);
    find<QAction>(QStringLiteral("actRedo"))->trigger();

    // A hidden control shown again, the same way.
    chooseRevision(0);
    // Row 0 is now the change of edtNote's Visible from 1 to 0, because the list was refilled for
    // the other revision.
    changes->setCurrentIndex(panel()->changes()->index(0, 0));
    button("btn_revertChange")->click();
    QWidget* note = find(QStringLiteral("edtNote"));
    QVERIFY(!TSurrogate::onLowerPanel(note));
    find<QAction>(QStringLiteral("actUndo"))->trigger();
    QVERIFY(TSurrogate::onLowerPanel(note));
    find<QAction>(QStringLiteral("actRedo"))->trigger();

    // Two separate steps from two revisions go into one save. The columns not taken back,
    // edtCode's left and lblName's caption, must keep their stored values.
    find<QToolButton>(QStringLiteral("TEndDs"))->click();
    QVERIFY(FResponder->messages.isEmpty());
    QCOMPARE(column(QStringLiteral("edtCode"), QStringLiteral("controlLeft")).toInt(), 200);
    QCOMPARE(column(QStringLiteral("edtCode"), QStringLiteral("controlWidth")).toInt(), 100);
    QCOMPARE(column(QStringLiteral("edtNote"), QStringLiteral("Visible")).toInt(), 1);
    QCOMPARE(column(QStringLiteral("lblName"), QStringLiteral("Caption")).toString(), QStringLiteral("姓名："));
}

void TstDesignHistory::changesTheDesignerCannotTakeBackSayWhy()
{
    openWindow(DesignCode);
    startSession();
    openHistory();
    chooseRevision(0);
    const TRevisionChangesModel* changes = panel()->changes();
    QCOMPARE(changes->rowCount(), 3);
    const auto note = [changes](int row) { return changes->index(row, TRevisionChangesModel::ColNote).data().toString(); };
    // An empty note marks a change that can be taken back; the other two give the reason they
    // cannot.
    QCOMPARE(note(0), QString());
    QCOMPARE(note(1), QStringLiteral("设计器不修改这个字段"));
    QCOMPARE(note(2), QStringLiteral("这个控件是这次修改新增的，设计器不能删除它"));
    auto* view = find<QTreeView>(QStringLiteral("lst_changes"));
    view->setCurrentIndex(changes->index(1, 0));
    QVERIFY(!button("btn_revertChange")->isEnabled());
    // The disabled button repeats the note of the chosen change, so the reason can be read where
    // the user tries to act.
    QCOMPARE(button("btn_revertChange")->toolTip(), QStringLiteral("设计器不修改这个字段"));

    // The whole revision takes back what it can, and says what it left.
    button("btn_revertRevision")->click();
    QVERIFY(!TSurrogate::onLowerPanel(find(QStringLiteral("edtNote"))));
    // The two items are the fontSize change and the added edtMore.
    QCOMPARE(find<QLabel>(QStringLiteral("lbl_historyStatus"))->text(), QStringLiteral("有 2 项不能在设计器中撤回，未作改动"));
}

void TstDesignHistory::revertIsDisabledOutsideASession()
{
    openWindow(DesignCode);
    openHistory();
    chooseRevision(1);
    // With a revision and a change both chosen, the session is the one thing still lacking, and
    // both tooltips must say so.
    find<QTreeView>(QStringLiteral("lst_changes"))->setCurrentIndex(panel()->changes()->index(0, 0));
    for (const char* name : {"btn_revertRevision", "btn_revertChange"}) {
        QVERIFY2(!button(name)->isEnabled(), name);
        QCOMPARE(button(name)->toolTip(), QStringLiteral("开始设计后才能撤回修改"));
    }
    // Nothing is chosen again afterwards: starting the session has to enable the buttons for the
    // choice already made.
    startSession();
    for (const char* name : {"btn_revertRevision", "btn_revertChange"})
        QVERIFY2(button(name)->isEnabled(), name);
}

QTEST_MAIN(TstDesignHistory)
#include "tst_designhistory.moc"
