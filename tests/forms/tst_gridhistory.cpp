// The history panel of the grid column designer: the revisions of the grid
// listed, the columns a chosen one changed selected, and a revision or one
// change of it taken back as a step that the next save writes.
#include "TModalResponder.h"
#include "TTestStore.h"
#include "TViewProbe.h"

#include "forms/griddesigner/TfrmFormGridDesign.h"
#include "forms/views/TDesignHistoryPanel.h"
#include "forms/views/TFieldGridView.h"
#include "forms/views/TRevisionListModel.h"
#include "session/Session.h"
#include "session/TADODBMD_Vellmark.h"
#include "store/TDesignHistory.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>
#include <optional>

namespace {

const QString DesignCode = QStringLiteral("GRID_HISTORY");
const QString ColumnTable = QStringLiteral("SD_FormGrid_Design");
const QString Caption = QStringLiteral("当前显示名称");
const QString Width = QStringLiteral("宽度");
const QString Shown = QStringLiteral("显示");

// The column name is the key of the row, and each TColumnChange gives a field, its value before
// and its value after. {width, 50, 80} therefore reads as widened from 50 to 80, and taking it
// back puts 50 in the cell.
TRowChange changed(const QString& column, const QList<TColumnChange>& columns)
{
    return TRowChange{{}, ColumnTable, column, TRowChange::TKind::Changed, columns};
}

// Another program takes the store as the first message box shows, and holds it.
class TLockOnFirstBox : public QObject
{
public:
    // The filter sits on the application, so it sees boxes that the designer creates itself and to
    // which the test has no pointer. The store is held by reference and must outlive this object.
    explicit TLockOnFirstBox(const TTestStore& store)
        : FStore(store)
    {
        qApp->installEventFilter(this);
    }

    // Also serves as the one-shot flag: it is empty until the first box shows, and later boxes
    // find it set. Destroying this object gives the store back.
    std::optional<TTestStore::TReadLock> lock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) && !lock)
            lock.emplace(FStore);
        // The event is passed on, so the box still shows and can be answered.
        return false;
    }

private:
    const TTestStore& FStore;
};

} // namespace

// The tests address rows by position. The columns c1, c2 and c3 stand in rows 0, 1 and 2.
// Revisions are listed newest first, so revision 1 is the older of the two, and its changes 0, 1
// and 2 are c1's caption, c1's width and c2's Visible. A save or a disabling in the designer puts
// a new revision on top and moves these down by one.
class TstGridHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsTheRevisionsOfTheGrid();
    void choosingOneSelectsItsColumns();
    void revertingARevisionIsAStepTheSaveWrites();
    void revertingOneChangeLeavesTheOthers();
    void changesTheDesignerCannotTakeBackSayWhy();
    void undoKeepsWhatWasTypedSince();
    void loadingTheColumnsAgainEndsTheSteps();
    void nothingIsTakenBackBeforeTheColumnsAreRead();

private:
    // The grid's columns as the store holds them after two revisions: the
    // first recaptioned and widened c1 and hid c2; the second changed c2's
    // order, which the designer does not edit, recaptioned a column since
    // removed and added c3. A window of the same code has a revision too.
    void appendRevisions();
    void append(const QString& kind, const QString& user, const QString& summary, const QList<TRowChange>& rows);
    void addColumn(const QString& name, int order, const QVariantMap& more = {});
    void openWindow();
    void openHistory();
    void chooseRevision(int row) { panel()->choose(row); }
    // The row counts within the revision chosen last, so chooseRevision() has to come first.
    void chooseChange(int row);
    // Ticks a used column for disabling.
    void tick(int row);
    // The column names of the rows selected in the column list.
    QStringList selectedColumns() const;
    // Reads what the designer displays, under the column titled caption; until a save this may
    // differ from what stored() finds in the table.
    QVariant shown(int row, const QString& caption) const { return TViewProbe::value(columns(), row, caption); }
    QVariant stored(const QString& column, const QString& field) const;
    void trigger(const char* action) { find<QAction>(QLatin1String(action))->trigger(); }
    TDesignHistoryPanel* panel() const { return find<TDesignHistoryPanel>(QStringLiteral("pnl_history")); }
    TFieldGridView* columns() const { return find<TFieldGridView>(QStringLiteral("Tv1")); }
    QPushButton* button(const char* name) const { return find<QPushButton>(QLatin1String(name)); }
    // Gives null when the window has no child of that type and name, and needs FWindow to be set,
    // so openWindow() comes before any helper built on it.
    template<typename T = QWidget>
    T* find(const QString& name) const
    {
        return FWindow->findChild<T*>(name);
    }

    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<TModalResponder> FResponder;
    std::unique_ptr<TfrmFormGridDesign> FWindow;
    TSession FSession;
};

void TstGridHistory::init()
{
    FStore = std::make_unique<TTestStore>();
    // An object still there from an earlier session is removed before OpenSession runs. Deleting
    // null does nothing, so this also works when there is none.
    delete ADODBMD_Vellmark.data();
    const std::optional<TSession> session = OpenSession(QStringLiteral("张三"), FStore->connectionString(), {});
    QVERIFY(session);
    FSession = *session;
    FResponder = std::make_unique<TModalResponder>();
    appendRevisions();
}

void TstGridHistory::cleanup()
{
    // The window goes first, while the responder and the store still exist, and the store goes
    // last.
    FWindow.reset();
    FResponder.reset();
    delete ADODBMD_Vellmark.data();
    FStore.reset();
    // A window still alive here was left behind by the test just run and would otherwise stay open
    // during the next one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TstGridHistory::append(const QString& kind, const QString& user, const QString& summary,
                            const QList<TRowChange>& rows)
{
    QSqlDatabase db = FStore->db();
    // The revision is appended inside a transaction of this helper and committed once append()
    // reports no error. A QVERIFY that fails in a helper returns from the helper alone: the test
    // counts as failed, but its caller runs on.
    QVERIFY(db.transaction());
    const TDesignHistory::TAppended appended =
        TDesignHistory::append(db, TRevision{0, DesignCode, kind, user, {}, QStringLiteral("grid"), summary, rows});
    QVERIFY2(appended.error.isEmpty(), qPrintable(appended.error));
    QVERIFY(db.commit());
}

void TstGridHistory::addColumn(const QString& name, int order, const QVariantMap& more)
{
    QVariantMap row{{QStringLiteral("designCode"), DesignCode}, {QStringLiteral("ColumnName"), name},
                    {QStringLiteral("fieldName"), name},        {QStringLiteral("caption"), name},
                    {QStringLiteral("valid"), 1},               {QStringLiteral("addFlag"), 0},
                    {QStringLiteral("width"), 50},              {QStringLiteral("Visible"), 1},
                    {QStringLiteral("ColumnOrder"), order}};
    // Values in more replace the defaults of the same key. For c1 the caption "c1" becomes 新甲 and
    // the width 50 becomes 80, while valid and Visible stay 1. Keys are compared with case, so
    // they must be spelled as above.
    row.insert(more);
    FStore->insert(ColumnTable, row);
}

void TstGridHistory::appendRevisions()
{
    // The rows go straight into the table, which records no revision, and they hold the state
    // after both revisions below. History and table have to agree: c1's width is stored as 80
    // because its change runs from 50 to 80.
    addColumn(QStringLiteral("c1"), 1, {{QStringLiteral("caption"), QStringLiteral("新甲")}, {QStringLiteral("width"), 80}});
    addColumn(QStringLiteral("c2"), 2, {{QStringLiteral("caption"), QStringLiteral("乙")}, {QStringLiteral("Visible"), 0}});
    addColumn(QStringLiteral("c3"), 3, {{QStringLiteral("caption"), QStringLiteral("丙")}});
    append(TDesignHistory::GridKind, QStringLiteral("李四"), QStringLiteral("修改 2 列"),
           {changed(QStringLiteral("c1"), {{QStringLiteral("caption"), QStringLiteral("甲"), QStringLiteral("新甲")},
                                           {QStringLiteral("width"), 50, 80}}),
            changed(QStringLiteral("c2"), {{QStringLiteral("Visible"), 1, 0}})});
    // Each of these three rows meets a different reason for refusing a revert, and
    // changesTheDesignerCannotTakeBackSayWhy() expects the three notes in this order.
    append(TDesignHistory::GridKind, QStringLiteral("王五"), QStringLiteral("修改 2 列，新增 1 列"),
           {changed(QStringLiteral("c2"), {{QStringLiteral("ColumnOrder"), 3, 2}}),
            changed(QStringLiteral("gone"), {{QStringLiteral("caption"), QStringLiteral("旧"), QStringLiteral("去")}}),
            TRowChange{{}, ColumnTable, QStringLiteral("c3"), TRowChange::TKind::Added,
                       {{QStringLiteral("caption"), {}, QStringLiteral("丙")}}}});
    append(TDesignHistory::FormKind, QStringLiteral("赵六"), QStringLiteral("移动 1 个控件"),
           {TRowChange{{}, QStringLiteral("SD_FormControl_Design_sub"), QStringLiteral("edtCode"),
                       TRowChange::TKind::Changed, {{QStringLiteral("controlLeft"), 10, 200}}}});
}

void TstGridHistory::openWindow()
{
    FWindow = std::make_unique<TfrmFormGridDesign>(FSession);
    // The code is set before the show, since showing the window makes it read the columns of that
    // design. The check below allows no message box on the way, so a test that expects one builds
    // the window itself.
    FWindow->fDesignCode = DesignCode;
    FWindow->show();
    QVERIFY(FResponder->messages.isEmpty());
}

void TstGridHistory::openHistory()
{
    find<QToolButton>(QStringLiteral("THistory"))->click();
    QVERIFY(panel()->isVisible());
}

void TstGridHistory::chooseChange(int row)
{
    // Setting the current row in the view is what a click does, and it decides whether
    // btn_revertChange is enabled. The index comes from the panel's model because a view works
    // with indexes of its own model.
    find<QTreeView>(QStringLiteral("lst_changes"))->setCurrentIndex(panel()->changes()->index(row, 0));
}

void TstGridHistory::tick(int row)
{
    // The tick only marks the row; the TzfCol action, triggered afterwards, does the disabling.
    QVERIFY(columns()->model()->setData(TViewProbe::index(columns(), row, QStringLiteral("选")), Qt::Checked,
                                        Qt::CheckStateRole));
}

QStringList TstGridHistory::selectedColumns() const
{
    QStringList names;
    for (const QModelIndex& row : columns()->selectionModel()->selectedRows())
        names << TViewProbe::value(columns(), row.row(), QStringLiteral("字段名称")).toString();
    // The selection model promises no order of its rows, so the names are sorted before they are
    // compared with a fixed list.
    names.sort();
    return names;
}

QVariant TstGridHistory::stored(const QString& column, const QString& field) const
{
    // A field name cannot be bound as a parameter, so it is put into the text; the design code and
    // the column name are bound.
    return FStore->scalar(QStringLiteral("select %1 from SD_FormGrid_Design where designCode = ? and ColumnName = ?")
                              .arg(field),
                          {DesignCode, column});
}

void TstGridHistory::listsTheRevisionsOfTheGrid()
{
    openWindow();
    QVERIFY(!panel()->isVisible());
    openHistory();
    // The window of the same code keeps its revision to itself.
    const TRevisionListModel* revisions = panel()->revisions();
    QCOMPARE(revisions->rowCount(), 2);
    const auto listed = [revisions](int row, int column) { return revisions->index(row, column).data().toString(); };
    QCOMPARE(listed(0, TRevisionListModel::ColUser), QStringLiteral("王五"));
    QCOMPARE(listed(0, TRevisionListModel::ColSummary), QStringLiteral("修改 2 列，新增 1 列"));
    QCOMPARE(listed(1, TRevisionListModel::ColUser), QStringLiteral("李四"));

    chooseRevision(1);
    const TRevisionChangesModel* changes = panel()->changes();
    // There is a line for each changed field, not for each column: two for c1 and one for c2.
    QCOMPARE(changes->rowCount(), 3);
    const auto line = [changes](int row) {
        QStringList texts;
        // The loop stops before ColNote, so a line is the column, the field and the two values.
        for (int column = 0; column < TRevisionChangesModel::ColNote; ++column)
            texts << changes->index(row, column).data().toString();
        return texts.join(QLatin1Char('|'));
    };
    QCOMPARE(line(0), QStringLiteral("c1|caption|甲 → 新甲"));
    QCOMPARE(line(2), QStringLiteral("c2|Visible|1 → 0"));
}

void TstGridHistory::choosingOneSelectsItsColumns()
{
    openWindow();
    openHistory();
    chooseRevision(1);
    // c1 has two changes in this revision but is one row in the grid, so it appears once.
    QCOMPARE(selectedColumns(), (QStringList{"c1", "c2"}));
    // A column is marked whatever field of its row changed; one no longer in
    // the grid marks nothing.
    chooseRevision(0);
    QCOMPARE(selectedColumns(), (QStringList{"c2", "c3"}));
}

void TstGridHistory::revertingARevisionIsAStepTheSaveWrites()
{
    openWindow();
    openHistory();
    chooseRevision(1);
    QVERIFY(button("btn_revertRevision")->isEnabled());
    button("btn_revertRevision")->click();
    QCOMPARE(shown(0, Caption).toString(), QStringLiteral("甲"));
    QCOMPARE(shown(0, Width).toInt(), 50);
    // Row 1 is c2, hidden in the store; its Visible goes from 0 back to 1, which ticks the box.
    QVERIFY(TViewProbe::checked(columns(), 1, Shown));

    QAction* undo = find<QAction>(QStringLiteral("TUndo"));
    QCOMPARE(undo->toolTip(), QStringLiteral("撤销：撤回此次修改"));
    undo->trigger();
    QCOMPARE(shown(0, Caption).toString(), QStringLiteral("新甲"));
    QCOMPARE(shown(0, Width).toInt(), 80);
    QVERIFY(!TViewProbe::checked(columns(), 1, Shown));
    // With its only step undone the grid equals the store again, so nothing counts as unsaved,
    // although the step can still be redone.
    QVERIFY(!FWindow->hasUnsavedEdits());
    trigger("TRedo");
    QCOMPARE(shown(0, Caption).toString(), QStringLiteral("甲"));
    QVERIFY(FWindow->hasUnsavedEdits());

    // Nothing is written before the save, which records its own revision.
    QCOMPARE(stored(QStringLiteral("c1"), QStringLiteral("caption")).toString(), QStringLiteral("新甲"));
    // The save asks first, and the responder's answer lets it go on. The two older revisions stay,
    // and the revert is listed above them as a third, under the user of this session and not under
    // the one whose change was taken back.
    trigger("TEndDs");
    QCOMPARE(FResponder->texts(), QStringList{"确定要保存当前修改吗?"});
    QCOMPARE(stored(QStringLiteral("c1"), QStringLiteral("caption")).toString(), QStringLiteral("甲"));
    QCOMPARE(stored(QStringLiteral("c1"), QStringLiteral("width")).toInt(), 50);
    QCOMPARE(stored(QStringLiteral("c2"), QStringLiteral("Visible")).toInt(), 1);
    QCOMPARE(panel()->revisions()->rowCount(), 3);
    QCOMPARE(panel()->revisions()->revision(0).user, QStringLiteral("张三"));
}

void TstGridHistory::revertingOneChangeLeavesTheOthers()
{
    openWindow();
    openHistory();
    chooseRevision(1);
    // A revision is chosen but no single change in it yet, so this button has nothing to act on.
    QVERIFY(!button("btn_revertChange")->isEnabled());
    chooseChange(1); // c1's width
    QVERIFY(button("btn_revertChange")->isEnabled());
    button("btn_revertChange")->click();
    QCOMPARE(shown(0, Width).toInt(), 50);
    QCOMPARE(shown(0, Caption).toString(), QStringLiteral("新甲"));
    QVERIFY(!TViewProbe::checked(columns(), 1, Shown));
    QCOMPARE(find<QAction>(QStringLiteral("TUndo"))->toolTip(), QStringLiteral("撤销：撤回此项修改"));

    trigger("TEndDs");
    QCOMPARE(stored(QStringLiteral("c1"), QStringLiteral("width")).toInt(), 50);
    QCOMPARE(stored(QStringLiteral("c1"), QStringLiteral("caption")).toString(), QStringLiteral("新甲"));
    QCOMPARE(stored(QStringLiteral("c2"), QStringLiteral("Visible")).toInt(), 0);
}

void TstGridHistory::changesTheDesignerCannotTakeBackSayWhy()
{
    openWindow();
    openHistory();
    chooseRevision(0);
    const TRevisionChangesModel* changes = panel()->changes();
    QCOMPARE(changes->rowCount(), 3);
    // The note is read from the model at each call, so the same lambda serves after another
    // revision is chosen further down.
    const auto note = [changes](int row) { return changes->index(row, TRevisionChangesModel::ColNote).data().toString(); };
    QCOMPARE(note(0), QStringLiteral("设计器不修改这个字段"));
    QCOMPARE(note(1), QStringLiteral("表格中已没有这一列（已停用或已删除）"));
    QCOMPARE(note(2), QStringLiteral("这一列是这次修改新增的，设计器不能删除它"));
    chooseChange(1);
    QVERIFY(!button("btn_revertChange")->isEnabled());
    QCOMPARE(button("btn_revertChange")->toolTip(), QStringLiteral("表格中已没有这一列（已停用或已删除）"));
    // The whole revision is refused because none of its changes can be taken back. One that can is
    // enough to enable the button, as the end of this test shows.
    QVERIFY(!button("btn_revertRevision")->isEnabled());
    QCOMPARE(button("btn_revertRevision")->toolTip(), QStringLiteral("这次修改中没有可以在设计器中撤回的内容"));

    // A column disabled in the designer leaves the list: its changes can no
    // longer be taken back here. The disabling is the newest revision now.
    tick(0);
    trigger("TzfCol");
    // The disabling of c1 is now revision 0, which has moved the oldest one from row 1 to row 2.
    chooseRevision(2);
    QCOMPARE(note(0), QStringLiteral("表格中已没有这一列（已停用或已删除）"));
    QCOMPARE(note(2), QString());
    // A revert does what it can: c1's caption and width are the 2 counted as left out, while c2,
    // now in row 0, gets its Visible back.
    button("btn_revertRevision")->click();
    QCOMPARE(find<QLabel>(QStringLiteral("lbl_historyStatus"))->text(), QStringLiteral("有 2 项不能在设计器中撤回，未作改动"));
    QCOMPARE(TViewProbe::texts(columns(), QStringLiteral("字段名称")), (QStringList{"c2", "c3"}));
    QVERIFY(TViewProbe::checked(columns(), 0, Shown));
}

void TstGridHistory::undoKeepsWhatWasTypedSince()
{
    openWindow();
    openHistory();
    chooseRevision(1);
    button("btn_revertRevision")->click();
    QVERIFY(TViewProbe::type(columns(), 0, Caption, QStringLiteral("typed")));
    // The edit still in its cell is taken first, and the step leaves it.
    trigger("TUndo");
    // The step had set the caption to 甲 and the width to 50. The width still holds 50 and returns
    // to 80, but the caption no longer holds what the step wrote, so the typed text stays. The
    // redo passes over it in the same way.
    QCOMPARE(shown(0, Caption).toString(), QStringLiteral("typed"));
    QCOMPARE(shown(0, Width).toInt(), 80);
    trigger("TRedo");
    QCOMPARE(shown(0, Caption).toString(), QStringLiteral("typed"));
    QCOMPARE(shown(0, Width).toInt(), 50);
}

void TstGridHistory::loadingTheColumnsAgainEndsTheSteps()
{
    openWindow();
    openHistory();
    chooseRevision(1);
    button("btn_revertRevision")->click();
    QVERIFY(find<QAction>(QStringLiteral("TUndo"))->isEnabled());
    // Disabling a column writes the store at once and loads the list again.
    tick(2);
    trigger("TzfCol");
    QCOMPARE(TViewProbe::texts(columns(), QStringLiteral("字段名称")), (QStringList{"c1", "c2"}));
    // The revert was never saved, so the reload replaces it with the stored values. A step kept
    // past this point would refer to cell values that are gone.
    QVERIFY(!find<QAction>(QStringLiteral("TUndo"))->isEnabled());
    QCOMPARE(shown(0, Caption).toString(), QStringLiteral("新甲"));
    // The write is listed as the newest revision.
    QCOMPARE(panel()->revisions()->rowCount(), 3);
}

void TstGridHistory::nothingIsTakenBackBeforeTheColumnsAreRead()
{
    // A store made before the unique key has c1 twice: the designer warns of
    // it before it reads the columns, and by then the store is taken.
    FStore->exec(QStringLiteral("drop index UX_FormGrid_Design_column"));
    // The insert depends on the index being dropped first, as the unique key would refuse a second
    // c1.
    addColumn(QStringLiteral("c1"), 4);
    {
        // The scope ends right after the show and releases the store with it, so that the history
        // can be read below.
        TLockOnFirstBox taker(*FStore);
        FWindow = std::make_unique<TfrmFormGridDesign>(FSession);
        FWindow->fDesignCode = DesignCode;
        FWindow->show();
        QVERIFY(taker.lock);
    }
    // The warning about the doubled column is the first box, and the store is taken as it shows.
    // Reading the columns then fails, which brings the second box and leaves the grid empty.
    QCOMPARE(FResponder->messages.size(), 2);
    QCOMPARE(columns()->model()->rowCount(), 0);
    openHistory();
    chooseRevision(1);
    // This is c2's Visible, a change that can be taken back once the columns are loaded. The
    // buttons are thus disabled for the unread columns and not for the choice made here.
    chooseChange(2);
    for (const char* name : {"btn_revertRevision", "btn_revertChange"}) {
        QVERIFY2(!button(name)->isEnabled(), name);
        QCOMPARE(button(name)->toolTip(), QStringLiteral("表格的列读出后才能撤回修改"));
    }
}

QTEST_MAIN(TstGridHistory)
#include "tst_gridhistory.moc"
