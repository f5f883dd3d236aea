// The table view of the list windows over a client table: fields by name,
// check boxes, columns that never take the cell cursor, and the header menu.
#include "forms/views/TFieldGridView.h"
#include "forms/views/TGridHeaderMenu.h"
#include "store/TClientTable.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// Captions are Chinese and need fromUtf8(); names and fields are plain ASCII, for which
// fromLatin1() is enough.
TViewColumn column(const char* name, const char* caption, const char* field, TColumnEditor editor = TColumnEditor::Text)
{
    TViewColumn c;
    c.name = QString::fromLatin1(name);
    c.caption = QString::fromUtf8(caption);
    c.fieldName = QString::fromLatin1(field);
    c.editor = editor;
    return c;
}

// The tests address these columns by position: 0 is a check box, 1 is locked, 2 is plain text, 3
// is hidden and not customisable, 4 is hidden but customisable, and 5 names a field the table
// lacks. NAME and caption differ in case from the table's name and Caption, so that finding them
// shows the lookup ignores case.
QList<TViewColumn> testColumns()
{
    TViewColumn locked = column("vName", "名称", "NAME");
    locked.focusable = false;
    locked.editable = false;
    TViewColumn fixed = column("vOrder", "顺序", "ord");
    fixed.hidden = true;
    fixed.customisable = false;
    TViewColumn optional = column("vNote", "备注", "note");
    optional.hidden = true;
    return {column("vSel", "选", "sel", TColumnEditor::CheckBox), locked, column("vCaption", "标题", "caption"),
            fixed, optional, column("vMissing", "缺少", "missing")};
}

} // namespace

// Each case starts from a new three-row table with a visible view bound to it, while a model
// tester watches the view's model and reports broken model rules as test failures.
class tst_FieldGridView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsFieldsByNameWhateverTheSource();
    void checkBoxesPostAtOnce();
    void lockedColumnNeverTakesTheCursor();
    void headerMenuOffersOnlyCustomisableColumns();

private:
    std::unique_ptr<TClientTable> FTable;
    std::unique_ptr<TFieldGridView> FView;
    std::unique_ptr<QAbstractItemModelTester> FTester;
};

void tst_FieldGridView::init()
{
    FTable = std::make_unique<TClientTable>();
    // An empty result means success, here and for appendRow().
    QVERIFY(FTable->defineColumns({{QStringLiteral("sel"), QMetaType(QMetaType::Int)},
                                   {QStringLiteral("name"), QMetaType(QMetaType::QString)},
                                   {QStringLiteral("Caption"), QMetaType(QMetaType::QString)},
                                   {QStringLiteral("ord"), QMetaType(QMetaType::Int)},
                                   {QStringLiteral("note"), QMetaType(QMetaType::QString)}})
                .isEmpty());
    // Gives the rows (n0, c0, 3), (n1, c1, 2) and (n2, c2, 1). The sel field is null, and note
    // gets no value at all.
    for (int i = 0; i < 3; ++i)
        QVERIFY(FTable->appendRow({QVariant(), QStringLiteral("n%1").arg(i), QStringLiteral("c%1").arg(i), 3 - i})
                    .isEmpty());
    FView = std::make_unique<TFieldGridView>();
    FView->bind(FTable.get(), testColumns());
    // Made after bind(), so that it checks the model in its bound state.
    FTester = std::make_unique<QAbstractItemModelTester>(FView->model(),
                                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    FView->resize(800, 300);
    FView->show();
    // The tests click at positions taken from visualRect(), which need a window that is shown and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(FView.get()));
}

void tst_FieldGridView::cleanup()
{
    // Taken down in reverse order of use: the tester watches the view's model, and the view reads
    // the table.
    FTester.reset();
    FView.reset();
    FTable.reset();
}

void tst_FieldGridView::showsFieldsByNameWhateverTheSource()
{
    QAbstractItemModel* model = FView->model();
    QCOMPARE(model->columnCount(), 6);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("n2"));
    QCOMPARE(model->index(2, 2).data().toString(), QStringLiteral("c2"));
    // A column whose field is not in the table stays in place, with no value and no editing,
    // instead of causing an error.
    QVERIFY(!model->index(0, 5).data().isValid());
    QVERIFY(!(model->index(0, 5).flags() & Qt::ItemIsEditable));
    QVERIFY(!(model->index(0, 1).flags() & Qt::ItemIsEditable));

    // The source rebuilt with other columns: the view keeps its own and finds the fields again.
    {
        // Covers both the new columns and the new row. The view is checked only after the scope
        // has ended and this object is gone.
        const TSuspendedNotifications suspended(*FTable);
        QVERIFY(FTable->defineColumns({{QStringLiteral("caption"), QMetaType(QMetaType::QString)},
                                       {QStringLiteral("missing"), QMetaType(QMetaType::QString)}})
                    .isEmpty());
        QVERIFY(FTable->appendRow({QStringLiteral("new"), QStringLiteral("here")}).isEmpty());
    }
    QCOMPARE(model->columnCount(), 6);
    QCOMPARE(model->rowCount(), 1);
    // View column 2 now reads source field 0, column 5 has found its field, and column 1 has lost
    // the one it had.
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("new"));
    QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("here"));
    QVERIFY(!model->index(0, 1).data().isValid());
    QVERIFY(FView->currentIndex().isValid());
}

void tst_FieldGridView::checkBoxesPostAtOnce()
{
    QAbstractItemModel* model = FView->model();
    // A null sel shows as an unchecked box, and the cell gives no text to draw beside it.
    QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!model->index(0, 0).data(Qt::DisplayRole).isValid());
    const QRect cell = FView->visualRect(model->index(1, 0));
    QTest::mouseClick(FView->viewport(), Qt::LeftButton, {}, cell.center());
    // Read from the table itself right after the click, with no move to another row in between.
    // The first click turns null into 1, the second turns it into 0 and not back into null.
    QCOMPARE(FTable->value(1, 0), QVariant(1));
    QTest::mouseClick(FView->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(FTable->value(1, 0), QVariant(0));
}

void tst_FieldGridView::lockedColumnNeverTakesTheCursor()
{
    QAbstractItemModel* model = FView->model();
    FView->setFocus();
    FView->setCurrentIndex(model->index(0, 0));
    QTest::keyClick(FView.get(), Qt::Key_Right);
    // The cursor steps over locked column 1 in both directions, from 0 to 2 and back.
    QCOMPARE(FView->currentIndex(), model->index(0, 2));
    QTest::keyClick(FView.get(), Qt::Key_Left);
    QCOMPARE(FView->currentIndex(), model->index(0, 0));

    QTest::mouseClick(FView->viewport(), Qt::LeftButton, {}, FView->visualRect(model->index(2, 1)).center());
    // A click in the locked column still selects its row: the cursor goes to row 2 but stays in
    // column 0.
    QCOMPARE(FView->currentIndex(), model->index(2, 0));
    QCOMPARE(FView->currentSourceRow(), 2);
}

void tst_FieldGridView::headerMenuOffersOnlyCustomisableColumns()
{
    QMenu menu;
    // The menu is filled for column 2, the caption column, which is the one the two sort commands
    // act on below.
    TGridHeaderMenu::fill(&menu, FView.get(), 2);
    QMenu* chooser = nullptr;
    QAction* ascending = nullptr;
    QAction* descending = nullptr;
    for (QAction* action : menu.actions()) {
        // The column chooser is the entry with a submenu; the sort commands are told apart by
        // their text.
        if (action->menu())
            chooser = action->menu();
        else if (action->text() == QStringLiteral("升序排序"))
            ascending = action;
        else if (action->text() == QStringLiteral("降序排序"))
            descending = action;
    }
    QVERIFY(chooser && ascending && descending);
    QStringList offered;
    for (QAction* action : chooser->actions())
        offered << action->text() + (action->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
    // A plus marks a column that is shown. Column 3 is missing from the list because it is not
    // customisable, and the hidden column 4 is offered unchecked.
    QCOMPARE(offered, (QStringList{"选+", "名称+", "标题+", "备注-", "缺少+"}));

    // Positions in the chooser are not view columns: with column 3 left out, entry 3 stands for
    // view column 4.
    chooser->actions().at(3)->trigger();
    QVERIFY(!FView->horizontalHeader()->isSectionHidden(4));
    chooser->actions().at(0)->trigger();
    QVERIFY(FView->horizontalHeader()->isSectionHidden(0));

    descending->trigger();
    QCOMPARE(FView->model()->index(0, 2).data().toString(), QStringLiteral("c2"));
    // Sorting changes the view's order only. The top row is now c2, and it still maps to row 2 of
    // the table.
    QCOMPARE(FView->sourceRow(FView->model()->index(0, 2)), 2);
    ascending->trigger();
    QCOMPARE(FView->model()->index(0, 2).data().toString(), QStringLiteral("c0"));
}

QTEST_MAIN(tst_FieldGridView)
#include "tst_FieldGridView.moc"
