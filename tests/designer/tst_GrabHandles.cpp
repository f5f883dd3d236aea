/*
 * Drives the resize handles around selected controls with synthetic mouse events and checks what
 * comes of it: colour, cursor, visibility, position and stacking of the handles, and the bounds of
 * the control. Each case builds its own TDesignSurface and starts the hook on it before it clicks
 * a control to select it. A drag is a press on a handle, moves to global positions measured from
 * the pressed point, and a release. The slots ending in _data supply rows, and the slot of the
 * same name runs once per row.
 */
#include "TDesignSurface.h"

#include "designer/TDesignGeometry.h"
#include "designer/TDesignerHook.h"
#include "designer/TGrabHandle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class tst_GrabHandles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void colourAndVisibility_data();
    void colourAndVisibility();
    void resizeByDragging_data();
    void resizeByDragging();
    void refusedStepKeepsLastBounds();
    void resizeSnapsToTheGrid_data();
    void resizeSnapsToTheGrid();
    void multiSelectionHandlesAreInert();
    void shownHandlesLieAboveEveryControl();
};

void tst_GrabHandles::initTestCase()
{
    QuietOffscreenPlatform();
}

void tst_GrabHandles::cleanup()
{
    // Runs after each test function and after each data row. The surface is a local of the test
    // and is gone by now, so a top-level widget found here is one that outlived it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_GrabHandles::colourAndVisibility_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("visiblePerControl");
    QTest::addColumn<bool>("sizingCursors");

    QTest::newRow("one") << 1 << QColor(Qt::black) << 8 << true;
    // From two controls on, the handles only mark the selection: four corners each, in the
    // work-space colour, with the plain arrow cursor.
    QTest::newRow("two") << 2 << AppWorkSpaceColor() << 4 << false;
    QTest::newRow("three") << 3 << AppWorkSpaceColor() << 4 << false;
}

void tst_GrabHandles::colourAndVisibility()
{
    QFETCH(int, selected);
    QFETCH(QColor, colour);
    QFETCH(int, visiblePerControl);
    QFETCH(bool, sizingCursors);
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    const QList<QWidget*> controls{s.edtA, s.edtB, s.lblC};
    // Shift is held from the first click on, so each click adds its control to the selection
    // instead of replacing it.
    for (int i = 0; i < selected; ++i)
        Click(controls.at(i), {2, 2}, Qt::ShiftModifier);
    QCOMPARE(hook->ControlCount(), selected);

    for (int i = 0; i < selected; ++i) {
        const QList<TGrabHandle*> handles = HandlesOf(s.form, controls.at(i));
        // Eight handles exist per selected control whatever the size of the selection; with
        // several selected, four of them are merely hidden.
        QCOMPARE(handles.size(), 8);
        QCOMPARE(VisibleCount(handles), visiblePerControl);
        for (const TGrabHandle* handle : handles) {
            QCOMPARE(handle->Color(), colour);
            QCOMPARE(handle->size(), QSize(4, 4));
            QCOMPARE(handle->cursor().shape(), sizingCursors ? GrabHandleCursor(handle->Direct()) : Qt::ArrowCursor);
            // The count of four would also hold for the wrong four, so this pins the visible ones
            // to the corners.
            if (visiblePerControl == 4)
                QCOMPARE(handle->isVisible(), IsCornerHandle(handle->Direct()));
        }
    }
    // Counted over the whole form, so that handles left on an unselected control would show up:
    // three selected controls make 24.
    QCOMPARE(AllHandles(s.form).size(), 8 * selected);
}

void tst_GrabHandles::resizeByDragging_data()
{
    QTest::addColumn<int>("direct");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QRect>("expected");

    // The top-left corner stays at (20, 30); the width grows 10 + 10 = 20 and the height 10 + 5 =
    // 15.
    QTest::newRow("right-down 10 right 5 down") << int(fdRightDown) << QPoint(10, 5) << QRect(20, 30, 20, 15);
    // Here the far edges stay, right at 30 and bottom at 40, while the corner goes to (10, 20), so
    // both sides become 20.
    QTest::newRow("left-up 10 left 10 up") << int(fdLeftUp) << QPoint(-10, -10) << QRect(10, 20, 20, 20);
    // A travel of a single pixel is expected to change nothing: the width stays 10 and does not
    // become 11.
    QTest::newRow("one pixel") << int(fdRight) << QPoint(1, 0) << QRect(20, 30, 10, 10);
}

void tst_GrabHandles::resizeByDragging()
{
    QFETCH(int, direct);
    QFETCH(QPoint, travel);
    QFETCH(QRect, expected);
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    // The bounds are set before the click, so the handles are laid out around known numbers.
    s.edtA->setGeometry(20, 30, 10, 10);
    Click(s.edtA, {5, 5});
    TGrabHandle* handle = HandleAt(s.form, s.edtA, TGrabHandleDirect(direct));
    QCOMPARE(handle->pos(), GrabHandlePos(QRect(20, 30, 10, 10), TGrabHandleDirect(direct)));

    // Taken once, in global coordinates, before the press. The handle moves along with the
    // control's bounds, so mapping its point again later could count the travel twice.
    const QPoint start = handle->mapToGlobal(QPoint(2, 2));
    Press(handle, {2, 2});
    QVERIFY(hook->Dragging());
    // All handles are hidden while the drag lasts and come back at the new bounds after the
    // release.
    QCOMPARE(VisibleCount(AllHandles(s.form)), 0);
    MoveTo(handle, start + travel);
    QCOMPARE(s.edtA->geometry(), expected);
    ReleaseAt(handle, start + travel);

    QVERIFY(!hook->Dragging());
    // A grab that outlived the release would keep sending mouse events to the handle.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    const QList<TGrabHandle*> handles = HandlesOf(s.form, s.edtA);
    QCOMPARE(VisibleCount(handles), 8);
    for (const TGrabHandle* each : handles)
        QCOMPARE(each->pos(), GrabHandlePos(expected, each->Direct()));
}

void tst_GrabHandles::refusedStepKeepsLastBounds()
{
    TDesignSurface s;
    s.startHook();
    s.edtA->setGeometry(20, 30, 10, 10);
    Click(s.edtA, {5, 5});
    TGrabHandle* handle = HandleAt(s.form, s.edtA, fdLeft);
    const QPoint start = handle->mapToGlobal(QPoint(2, 2));

    Press(handle, {2, 2});
    MoveTo(handle, start + QPoint(5, 0));
    // The left edge goes from 20 to 25 while the right edge stays at 30, which leaves a width of
    // 5.
    QCOMPARE(s.edtA->geometry(), QRect(25, 30, 5, 10));
    // 12 pixels would put the left edge at 32, past the right edge at 30, so the step is refused
    // and the bounds of the previous step stay.
    MoveTo(handle, start + QPoint(12, 0));
    QCOMPARE(s.edtA->geometry(), QRect(25, 30, 5, 10));
    // The refusal does not end the drag or shift its origin: 8 pixels from the start give a left
    // edge of 28 and a width of 2.
    MoveTo(handle, start + QPoint(8, 0));
    QCOMPARE(s.edtA->geometry(), QRect(28, 30, 2, 10));
    ReleaseAt(handle, start + QPoint(8, 0));
}

void tst_GrabHandles::resizeSnapsToTheGrid_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QRect>("expected");

    // The right-down handle of (20, 30) 10 x 10 dragged 13 right and 6 down:
    // freely its right edge to 43 and its bottom edge to 46.
    QTest::newRow("no grid") << 0 << int(Qt::NoModifier) << QRect(20, 30, 23, 16);
    // Edges go to the nearest grid line: 43 falls back to 40 and 46 goes on to 50, so the row
    // covers both directions.
    QTest::newRow("grid of 10") << 10 << int(Qt::NoModifier) << QRect(20, 30, 20, 20);
    QTest::newRow("Alt bypasses the grid") << 10 << int(Qt::AltModifier) << QRect(20, 30, 23, 16);
}

void tst_GrabHandles::resizeSnapsToTheGrid()
{
    QFETCH(int, grid);
    QFETCH(int, modifiers);
    QFETCH(QRect, expected);
    TDesignSurface s;
    s.startHook()->SetGridStep(grid);
    s.edtA->setGeometry(20, 30, 10, 10);
    Click(s.edtA, {5, 5});
    TGrabHandle* handle = HandleAt(s.form, s.edtA, fdRightDown);
    const QPoint start = handle->mapToGlobal(QPoint(2, 2));

    Press(handle, {2, 2});
    // Steps of a few pixels add up: the free edges, not the snapped ones, follow the cursor.
    for (const QPoint travel : {QPoint(3, 2), QPoint(6, 4), QPoint(9, 5), QPoint(13, 6)})
        MoveTo(handle, start + travel, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(s.edtA->geometry(), expected);
    // No modifier is passed with the release, not even in the Alt row, and it must still leave the
    // bounds as the last move set them.
    ReleaseAt(handle, start + QPoint(13, 6));
    QCOMPARE(s.edtA->geometry(), expected);
}

void tst_GrabHandles::multiSelectionHandlesAreInert()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtA, {5, 5});
    Click(s.edtB, {5, 5}, Qt::ShiftModifier);
    const QRect before = s.edtA->geometry();
    TGrabHandle* handle = HandleAt(s.form, s.edtA, fdRightDown);
    const QPoint start = handle->mapToGlobal(QPoint(2, 2));

    Press(handle, {2, 2});
    // With two controls selected, a press on a visible corner handle starts no drag, so the move
    // and release below must change neither the bounds nor the selection.
    QVERIFY(!hook->Dragging());
    MoveTo(handle, start + QPoint(10, 10));
    ReleaseAt(handle, start + QPoint(10, 10));
    QCOMPARE(s.edtA->geometry(), before);
    QCOMPARE(hook->ControlCount(), 2);
    QCOMPARE(VisibleCount(HandlesOf(s.form, s.edtA)), 4);
    QCOMPARE(VisibleCount(HandlesOf(s.form, s.edtB)), 4);
}

QTEST_MAIN(tst_GrabHandles)
#include "tst_GrabHandles.moc"

void tst_GrabHandles::shownHandlesLieAboveEveryControl()
{
    // The edges of a multiple selection wait hidden beneath the controls;
    // once one control is left selected, its eight show above them all.
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtA, {2, 2}, Qt::ShiftModifier);
    Click(s.edtB, {2, 2}, Qt::ShiftModifier);
    QCOMPARE(hook->ControlCount(), 2);
    // A second Shift click on a selected control takes it out of the selection, which leaves edtA
    // alone.
    Click(s.edtB, {2, 2}, Qt::ShiftModifier);
    QCOMPARE(hook->ControlCount(), 1);

    const QList<TGrabHandle*> handles = HandlesOf(s.form, s.edtA);
    QCOMPARE(VisibleCount(handles), 8);
    // Qt keeps sibling widgets in stacking order in the parent's child list, the last one on top,
    // so a higher index means nearer to the viewer.
    const QObjectList& siblings = s.edtA->parentWidget()->children();
    qsizetype topControl = -1;
    for (qsizetype i = 0; i < siblings.size(); ++i)
        if (!qobject_cast<TGrabHandle*>(siblings.at(i)))
            topControl = i;
    // A handle with another parent would get index -1 here and fail too.
    for (TGrabHandle* handle : handles)
        QVERIFY(siblings.indexOf(handle) > topControl);
}
