/*
 * Drives TDesignerHook with simulated mouse and key events on a small form and checks what the
 * user would see: the selection, the grab handles, control geometry, stacking order and emitted
 * signals. Apart from the name test, every test builds its own TDesignSurface and starts a hook on
 * it, so no selection carries over from one test to the next. Gestures are pressed in a widget's
 * own coordinates and moved in global ones, because the widget under the cursor may itself be
 * moving. Selections are compared by object name and in order, and handles through one shared
 * check. After each test, a sweep over the top-level widgets catches windows that outlived their
 * surface.
 */
#include "TDesignSurface.h"

#include "designer/TBoundsChange.h"
#include "designer/TDesignGeometry.h"
#include "designer/TDesignState.h"
#include "designer/TDesignerHook.h"
#include "designer/TDesignerSlot.h"
#include "designer/TGrabHandle.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QRubberBand>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

// Keeps the hook's own order, which is the order of selection, so comparisons against this list
// also check that order.
QStringList Names(const TDesignerHook* hook)
{
    QStringList names;
    for (int i = 0; i < hook->ControlCount(); ++i)
        names << hook->Controls(i)->objectName();
    return names;
}

// Looks among top-level widgets only, since the band is a window of its own. A band parented
// inside the form would go unnoticed here.
QList<QRubberBand*> Bands()
{
    QList<QRubberBand*> bands;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* band = qobject_cast<QRubberBand*>(widget))
            bands << band;
    }
    return bands;
}

// The controls on the panel from the back to the front.
QStringList Stack(const QWidget* panel)
{
    QStringList names;
    for (QWidget* control : ChildControls(panel))
        names << control->objectName();
    return names;
}

// Checks the complete set of handles for one selected control. Callers expect 8 visible black
// handles for a sole selection, and 4 in the workspace colour for each member of a multiple one. A
// failed QCOMPARE returns from this helper only, so the calling test is marked as failed but runs
// on.
void VerifyHandlesAround(const QWidget* form, const QWidget* control, int visible, const QColor& colour)
{
    const QList<TGrabHandle*> handles = HandlesOf(form, control);
    // All eight exist whatever the selection; in a multiple selection the other four are merely
    // hidden.
    QCOMPARE(handles.size(), 8);
    QCOMPARE(VisibleCount(handles), visible);
    for (const TGrabHandle* handle : handles) {
        // Handles are siblings of the control, so its geometry and theirs share one coordinate
        // system and can be compared directly.
        QCOMPARE(handle->parentWidget(), control->parentWidget());
        QCOMPARE(handle->geometry(), QRect(GrabHandlePos(control->geometry(), handle->Direct()), QSize(4, 4)));
        QCOMPARE(handle->Color(), colour);
        // With four shown, it has to be the corners and not just some four.
        if (visible == 4)
            QCOMPARE(handle->isVisible(), IsCornerHandle(handle->Direct()));
    }
}

} // namespace

// QtTest finds the tests through the meta-object: private slots run in order of declaration, and a
// slot with the suffix _data supplies the rows for the slot it is named after. A new test
// therefore has to be declared among these slots to run at all.
class tst_DesignerHook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void clickSelectsAlone();
    void shiftToggles();
    void ctrlClickOnControlWithoutChildren();
    void rubberBand_data();
    void rubberBand();
    void shiftClickReplacesSelectedRoot();
    void dragMovesSelection();
    void dragKeepsGrabbedPointInParent();
    void dragDropsOtherParents();
    void dragSnapsToTheGrid_data();
    void dragSnapsToTheGrid();
    void gesturesReportWhatTheyChanged();
    void ctrlArrowsMoveSelection();
    void arrowsStopAtTwoPixels();
    void deleteTakesSelectionOff();
    void deleteSkipsRoot();
    void rightClickPopsMenu_data();
    void rightClickPopsMenu();
    void menuCommandsSetZOrder();
    void shownHandlesComeBackAboveTheirControl();
    void doubleClickRaisesOnDbClickOnce();
    void innerPartsCountAsTheirControl();
    void formKeepsItsOwnEvents();
    void addControlMode();
    void uniqueName();
    void newHookReleasesOld();
    void finishDesignRestoresWidgets();
    void freedHookLeavesTheFormsSlot_data();
    void freedHookLeavesTheFormsSlot();
    void destroyedControlLeavesSelection();
    void movedControlTakesHandlesAlong();
};

void tst_DesignerHook::initTestCase()
{
    QuietOffscreenPlatform();
}

// QtTest calls this after every test function and every data row, when the test's local surface is
// already destroyed. Hidden windows count too, so a band or menu that was closed but not freed
// fails the test, with its class and object name in the message.
void tst_DesignerHook::cleanup()
{
    QStringList leaked;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        leaked << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(u", ")));
}

// A plain click replaces the selection, and the handles of the control that was selected before
// disappear with it.
void tst_DesignerHook::clickSelectsAlone()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    const auto* seenByA = new TEventCounter(s.edtA);

    Click(s.edtA, {5, 5});
    QCOMPARE(Names(hook), QStringList{"edtA"});
    VerifyHandlesAround(s.form, s.edtA, 8, Qt::black);
    for (const TGrabHandle* handle : HandlesOf(s.form, s.edtA))
        QCOMPARE(handle->cursor().shape(), GrabHandleCursor(handle->Direct()));
    // The click is consumed by the designer: neither the edit nor the form behind it gets to see
    // it.
    QCOMPARE(seenByA->fInput, 0);
    QCOMPARE(s.form->fMousePresses, 0);

    Click(s.edtB, {5, 5});
    QCOMPARE(Names(hook), QStringList{"edtB"});
    QVERIFY(HandlesOf(s.form, s.edtA).isEmpty());
    QCOMPARE(AllHandles(s.form).size(), 8);
}

// Shift adds a control that is not selected and removes one that is. Handles follow the size of
// the selection, so going from two controls back to one turns four workspace-coloured corners into
// eight black handles again.
void tst_DesignerHook::shiftToggles()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();

    Click(s.edtA, {5, 5});
    Click(s.edtB, {5, 5}, Qt::ShiftModifier);
    QCOMPARE(Names(hook), (QStringList{"edtA", "edtB"}));
    VerifyHandlesAround(s.form, s.edtA, 4, AppWorkSpaceColor());
    VerifyHandlesAround(s.form, s.edtB, 4, AppWorkSpaceColor());
    // Handles of a multiple selection offer no resizing, which the plain arrow cursor shows.
    for (const TGrabHandle* handle : AllHandles(s.form))
        QCOMPARE(handle->cursor().shape(), Qt::ArrowCursor);

    Click(s.edtA, {5, 5}, Qt::ShiftModifier);
    QCOMPARE(Names(hook), QStringList{"edtB"});
    QVERIFY(HandlesOf(s.form, s.edtA).isEmpty());
    VerifyHandlesAround(s.form, s.edtB, 8, Qt::black);

    // With Ctrl held as well, Shift still decides. edtA comes back at the end of the list, behind
    // edtB, because the order is that of selection and not of position.
    Click(s.edtA, {5, 5}, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(Names(hook), (QStringList{"edtB", "edtA"}));

    // The root panel cannot join controls that are already selected, so this click changes
    // nothing.
    Click(s.root, {300, 200}, Qt::ShiftModifier);
    QCOMPARE(Names(hook), (QStringList{"edtB", "edtA"}));
}

// The first Ctrl+click moves the selection from edtB to edtA; repeating it on the selected edtA
// leaves nothing selected. Either way no rubber band may survive the release.
void tst_DesignerHook::ctrlClickOnControlWithoutChildren()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtB, {5, 5});

    Click(s.edtA, {5, 5}, Qt::ControlModifier);
    QCOMPARE(Names(hook), QStringList{"edtA"});
    VerifyHandlesAround(s.form, s.edtA, 8, Qt::black);

    Click(s.edtA, {5, 5}, Qt::ControlModifier);
    QCOMPARE(hook->ControlCount(), 0);
    QVERIFY(AllHandles(s.form).isEmpty());
    QVERIFY(Bands().isEmpty());

    // A control without a window of its own clears the selection and takes
    // neither the selection nor a band.
    SetWindowedControl(s.lblC, false);
    // Selects something first, so that the empty selection below proves the clearing.
    Click(s.edtB, {5, 5});
    Click(s.lblC, {5, 5}, Qt::ControlModifier);
    QCOMPARE(hook->ControlCount(), 0);
    QVERIFY(AllHandles(s.form).isEmpty());
    QVERIFY(Bands().isEmpty());
}

// Coordinates are those of the root panel, where edtA covers x 20 to 79 and edtB x 120 to 179,
// both y 30 to 49. Touching is enough: a band from (10, 20) to (130, 35) reaches only the first
// pixels of edtB and still takes it. A band that catches nothing selects the panel itself.
void tst_DesignerHook::rubberBand_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("touching two partly") << QPoint(10, 20) << QPoint(130, 35) << QStringList{"edtA", "edtB"};
    // Starts at the lower right and ends at the upper left, so the band has to be normalised
    // before it is tested against the controls.
    QTest::newRow("drawn backwards") << QPoint(190, 45) << QPoint(70, 35) << QStringList{"edtA", "edtB"};
    QTest::newRow("catching one") << QPoint(10, 20) << QPoint(30, 35) << QStringList{"edtA"};
    QTest::newRow("catching none") << QPoint(300, 200) << QPoint(350, 250) << QStringList{"panel_container"};
    // Press and release on one spot, which makes this a plain click on the panel.
    QTest::newRow("without movement") << QPoint(300, 200) << QPoint(300, 200) << QStringList{"panel_container"};
}

void tst_DesignerHook::rubberBand()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, expected);
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    // Gives the press a selection to clear; the selection must be gone at the press already and
    // not only at the release.
    Click(s.edtA, {5, 5});

    Press(s.root, from);
    QCOMPARE(hook->ControlCount(), 0);
    QCOMPARE(Bands().size(), 1);
    QVERIFY(Bands().constFirst()->isVisible());
    if (to != from) {
        MoveTo(s.root, s.root->mapToGlobal(to));
        // The band is a top-level window, so its geometry is in global coordinates and both
        // corners are mapped before the comparison.
        QCOMPARE(Bands().constFirst()->geometry(), BandRect(s.root->mapToGlobal(from), s.root->mapToGlobal(to)));
    }
    ReleaseAt(s.root, s.root->mapToGlobal(to));

    QVERIFY(Bands().isEmpty());
    QCOMPARE(Names(hook), expected);
    // Whether one control was caught or the panel stands in for none, a single selection gets the
    // full set of handles.
    if (expected.size() == 1) {
        const QWidget* selected = hook->Controls(0);
        VerifyHandlesAround(s.form, selected, 8, Qt::black);
    } else {
        for (int i = 0; i < hook->ControlCount(); ++i)
            VerifyHandlesAround(s.form, hook->Controls(i), 4, AppWorkSpaceColor());
    }
}

// The panel and the controls on it are not selected together. Shift+click on a control therefore
// drops the selected panel instead of extending the selection.
void tst_DesignerHook::shiftClickReplacesSelectedRoot()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.root, {300, 200});
    QCOMPARE(Names(hook), QStringList{"panel_container"});

    Click(s.edtA, {5, 5}, Qt::ShiftModifier);
    QCOMPARE(Names(hook), QStringList{"edtA"});
    QVERIFY(HandlesOf(s.form, s.root).isEmpty());
}

// Pressing on a selected control keeps the whole selection and hides its handles for the length of
// the drag; the release shows them at the new places.
void tst_DesignerHook::dragMovesSelection()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtA, {5, 5});
    Click(s.edtB, {5, 5}, Qt::ShiftModifier);

    // Taken before the press, because the control follows the cursor and mapping the same local
    // point later would give a shifted position.
    const QPoint start = s.edtA->mapToGlobal(QPoint(5, 5));
    Press(s.edtA, {5, 5});
    QVERIFY(hook->Dragging());
    QCOMPARE(VisibleCount(AllHandles(s.form)), 0);
    MoveTo(s.edtA, start + QPoint(10, 4));
    // Offsets count from the press and do not add up: after (10, 4) and (15, 7), edtA has gone
    // from (20, 30) to (35, 37), not to (45, 41).
    MoveTo(s.edtA, start + QPoint(15, 7));
    QCOMPARE(s.edtA->pos(), QPoint(35, 37));
    QCOMPARE(s.edtB->pos(), QPoint(135, 37));
    QCOMPARE(VisibleCount(AllHandles(s.form)), 0);

    ReleaseAt(s.edtA, start + QPoint(15, 7));
    QVERIFY(!hook->Dragging());
    QCOMPARE(Names(hook), (QStringList{"edtA", "edtB"}));
    VerifyHandlesAround(s.form, s.edtA, 4, AppWorkSpaceColor());
    VerifyHandlesAround(s.form, s.edtB, 4, AppWorkSpaceColor());
}

// The grabbed point, not the control's edge, is held inside the parent, so a control may stick out
// by as much as the grab offset. Grabbed at (5, 5) and pulled far to the upper left, edtA stops at
// (-5, -5), with the grabbed point on (0, 0).
void tst_DesignerHook::dragKeepsGrabbedPointInParent()
{
    TDesignSurface s;
    s.startHook();

    const QPoint start = s.edtA->mapToGlobal(QPoint(5, 5));
    Press(s.edtA, {5, 5});
    MoveTo(s.edtA, start - QPoint(500, 500));
    QCOMPARE(s.edtA->pos(), QPoint(-5, -5));
    MoveTo(s.edtA, s.root->mapToGlobal(QPoint(1000, 1000)));
    // Here the grabbed point rests at (399, 299), the last pixel of the 400 by 300 panel.
    QCOMPARE(s.edtA->pos(), QPoint(394, 294));
    MoveTo(s.edtA, s.root->mapToGlobal(QPoint(390, 290)));
    // Coming back inside, the control follows at once: (390, 290) less the grab offset gives (385,
    // 285). The overshoot has left no remainder.
    QCOMPARE(s.edtA->pos(), QPoint(385, 285));
    ReleaseAt(s.edtA, s.root->mapToGlobal(QPoint(390, 290)));
    // A mouse grab left behind would send the events of later gestures to this control.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

// A drag moves only controls that share the parent of the grabbed one. edtG sits on the lower
// panel, so it leaves the selection and stays put, and edtA, now alone, ends with eight handles.
void tst_DesignerHook::dragDropsOtherParents()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtA, {5, 5});
    Click(s.edtG, {5, 5}, Qt::ShiftModifier);
    QCOMPARE(Names(hook), (QStringList{"edtA", "edtG"}));
    QCOMPARE(HandleAt(s.form, s.edtG, fdLeftUp)->parentWidget(), s.bottom);

    const QPoint start = s.edtA->mapToGlobal(QPoint(5, 5));
    Press(s.edtA, {5, 5});
    MoveTo(s.edtA, start + QPoint(10, 0));
    QCOMPARE(Names(hook), QStringList{"edtA"});
    QVERIFY(HandlesOf(s.form, s.edtG).isEmpty());
    QCOMPARE(s.edtA->pos(), QPoint(30, 30));
    QCOMPARE(s.edtG->pos(), QPoint(10, 10));
    ReleaseAt(s.edtA, start + QPoint(10, 0));
    VerifyHandlesAround(s.form, s.edtA, 8, Qt::black);
}

void tst_DesignerHook::dragSnapsToTheGrid_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("expected");

    // edtA at (20, 30), dragged 13 right and 4 down: freely to (33, 34).
    QTest::newRow("no grid") << 0 << int(Qt::NoModifier) << QPoint(33, 34);
    // Rounds to the nearest step, so 33 and 34 both become 30.
    QTest::newRow("grid of 10") << 10 << int(Qt::NoModifier) << QPoint(30, 30);
    // 33 lies nearest to 32, while 34 is halfway between 32 and 36 and goes up.
    QTest::newRow("grid of 4") << 4 << int(Qt::NoModifier) << QPoint(32, 36);
    QTest::newRow("Alt bypasses the grid") << 10 << int(Qt::AltModifier) << QPoint(33, 34);
}

void tst_DesignerHook::dragSnapsToTheGrid()
{
    QFETCH(int, grid);
    QFETCH(int, modifiers);
    QFETCH(QPoint, expected);
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    hook->SetGridStep(grid);
    Click(s.edtA, {5, 5});
    Click(s.edtB, {5, 5}, Qt::ShiftModifier);

    const QPoint start = s.edtA->mapToGlobal(QPoint(5, 5));
    Press(s.edtA, {5, 5});
    // This step tells absolute from cumulative snapping. With a grid of 10 it already lands on
    // (30, 30); adding the remaining (7, 2) to that would give (37, 32) and snap to (40, 30)
    // instead of the expected (30, 30).
    MoveTo(s.edtA, start + QPoint(6, 2), Qt::KeyboardModifiers(modifiers));
    MoveTo(s.edtA, start + QPoint(13, 4), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(s.edtA->pos(), expected);
    // The rest of the selection keeps its distance, on the grid or not.
    QCOMPARE(s.edtB->pos(), expected + QPoint(100, 0));
    ReleaseAt(s.edtA, start + QPoint(13, 4));
    QCOMPARE(s.edtA->pos(), expected);
}

// Follows one spy through a click, a drag, a resize and a run of nudges. The reports are consumed
// as they are checked, so each later count covers only what came since.
void tst_DesignerHook::gesturesReportWhatTheyChanged()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    QSignalSpy reports(hook, &TDesignerHook::OnBoundsChanged);
    // Removes the oldest report from the spy and unpacks its single argument; calling it on an
    // empty spy is not allowed, so a count or an expected report has to come first.
    const auto report = [&reports] { return reports.takeFirst().constFirst().value<TGestureChange>(); };

    // A click moves nothing and reports nothing; a drag reports at its release.
    Click(s.edtA, {5, 5});
    const QPoint start = s.edtA->mapToGlobal(QPoint(5, 5));
    Press(s.edtA, {5, 5});
    MoveTo(s.edtA, start + QPoint(10, 4));
    MoveTo(s.edtA, start + QPoint(15, 7));
    QCOMPARE(reports.count(), 0);
    ReleaseAt(s.edtA, start + QPoint(15, 7));
    QCOMPARE(reports.count(), 1);
    TGestureChange change = report();
    QCOMPARE(change.Gesture, TBoundsGesture::Drag);
    QCOMPARE(change.Changes.size(), 1);
    QCOMPARE(change.Changes.constFirst().Control, s.edtA);
    // Before is the geometry at the press. The intermediate move to (30, 34) appears nowhere in
    // the report.
    QCOMPARE(change.Changes.constFirst().Before, QRect(20, 30, 60, 20));
    QCOMPARE(change.Changes.constFirst().After, QRect(35, 37, 60, 20));

    // Through a handle, a resize.
    TGrabHandle* handle = HandleAt(s.form, s.edtA, fdRight);
    const QPoint grip = handle->mapToGlobal(QPoint(2, 2));
    // Grabbed near the middle of the 4 by 4 handle. Moving the right one by 5 widens the control
    // from 60 to 65 and leaves its position alone.
    Press(handle, {2, 2});
    MoveTo(handle, grip + QPoint(5, 0));
    ReleaseAt(handle, grip + QPoint(5, 0));
    change = report();
    QCOMPARE(change.Gesture, TBoundsGesture::Resize);
    QCOMPARE(change.Changes.constFirst().After, QRect(35, 37, 65, 20));

    // Nudges soon after each other share a burst; a pause or a press starts another.
    const quint64 pause = TDesignerHook::NudgeBurstPause;
    // The second key comes exactly one pause after the first and still belongs to its burst; the
    // third comes one tick later than that and opens a new one. The fourth follows the third by a
    // single tick, so only the click in between can separate them.
    PressKeyAt(s.form, Qt::Key_Right, Qt::ControlModifier, 10000);
    PressKeyAt(s.form, Qt::Key_Down, {}, 10000 + pause);
    PressKeyAt(s.form, Qt::Key_Right, Qt::ControlModifier, 10000 + 2 * pause + 1);
    Click(s.edtA, {5, 5});
    PressKeyAt(s.form, Qt::Key_Left, Qt::ControlModifier, 10000 + 2 * pause + 2);
    QCOMPARE(reports.count(), 4);
    QList<int> bursts;
    for (int i = 0; i < 4; ++i) {
        change = report();
        QCOMPARE(change.Gesture, TBoundsGesture::Nudge);
        bursts << change.Burst;
    }
    QCOMPARE(bursts.at(1), bursts.at(0));
    QCOMPARE(bursts.at(2), bursts.at(1) + 1);
    QCOMPARE(bursts.at(3), bursts.at(2) + 1);
    // From (35, 37, 65, 20): two steps right and one left make x 36, and the Down key without Ctrl
    // makes the height 21.
    QCOMPARE(s.edtA->geometry(), QRect(36, 37, 65, 21));

    // A nudge at the floor changes nothing and reports nothing.
    s.edtA->resize(2, 2);
    PressKey(s.form, Qt::Key_Left);
    QCOMPARE(reports.count(), 0);
}

// With Ctrl an arrow moves every selected control by one pixel, sizes unchanged, and the handles
// go along.
void tst_DesignerHook::ctrlArrowsMoveSelection()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtA, {5, 5});
    Click(s.edtB, {5, 5}, Qt::ShiftModifier);

    PressKey(s.form, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(s.edtA->geometry(), QRect(21, 30, 60, 20));
    QCOMPARE(s.edtB->geometry(), QRect(121, 30, 60, 20));
    PressKey(s.form, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(s.edtA->pos(), QPoint(21, 29));
    VerifyHandlesAround(s.form, s.edtA, 4, AppWorkSpaceColor());
    VerifyHandlesAround(s.form, s.edtB, 4, AppWorkSpaceColor());
    // The form has the focus and still gets its keys.
    QCOMPARE(s.form->fKeyPresses, 2);
    QCOMPARE(hook->ControlCount(), 2);
}

// Without Ctrl the arrows resize: Left narrows, Right widens and Down heightens, by one pixel
// each. A width of 2 is the floor, so Left has no effect there.
void tst_DesignerHook::arrowsStopAtTwoPixels()
{
    TDesignSurface s;
    s.startHook();
    s.edtA->resize(2, 20);
    // The control is only two pixels wide, so x has to be 0 or 1 to hit it.
    Click(s.edtA, {1, 5});

    PressKey(s.form, Qt::Key_Left);
    QCOMPARE(s.edtA->size(), QSize(2, 20));
    PressKey(s.form, Qt::Key_Right);
    QCOMPARE(s.edtA->size(), QSize(3, 20));
    PressKey(s.form, Qt::Key_Down);
    QCOMPARE(s.edtA->size(), QSize(3, 21));
    VerifyHandlesAround(s.form, s.edtA, 8, Qt::black);
}

void tst_DesignerHook::deleteTakesSelectionOff()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    QSignalSpy deleted(hook, &TDesignerHook::OnDeleted);
    Click(s.edtA, {5, 5});
    Click(s.edtB, {5, 5}, Qt::ShiftModifier);

    // Delete counts only without Ctrl; with it, nothing is hidden and no signal is sent.
    PressKey(s.form, Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(s.edtA->isVisible() && s.edtB->isVisible());
    QCOMPARE(deleted.count(), 0);

    // Hidden, not destroyed, so that the owner can bring them back.
    PressKey(s.form, Qt::Key_Delete);
    QVERIFY(s.edtA->isHidden());
    QVERIFY(s.edtB->isHidden());
    QCOMPARE(hook->ControlCount(), 0);
    QVERIFY(AllHandles(s.form).isEmpty());
    // One signal carries the whole selection in its order, not one signal per control.
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.constFirst().constFirst().value<QList<QWidget*>>(), (QList<QWidget*>{s.edtA, s.edtB}));

    // A band no longer catches them.
    Press(s.root, {10, 20});
    MoveTo(s.root, s.root->mapToGlobal(QPoint(200, 60)));
    ReleaseAt(s.root, s.root->mapToGlobal(QPoint(200, 60)));
    QCOMPARE(Names(hook), QStringList{"panel_container"});
}

// Delete leaves a selected root panel as it is: still there, still selected, with its handles and
// its five controls. The QPointer would turn null if the panel were destroyed.
void tst_DesignerHook::deleteSkipsRoot()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    const QPointer<QWidget> root = s.root;
    Click(s.root, {300, 200});

    PressKey(s.form, Qt::Key_Delete);
    QVERIFY(root);
    QCOMPARE(Names(hook), QStringList{"panel_container"});
    VerifyHandlesAround(s.form, s.root, 8, Qt::black);
    QCOMPARE(ChildControls(s.root).size(), 5);
}

void tst_DesignerHook::rightClickPopsMenu_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("on a control") << QStringLiteral("edtA") << QPoint(5, 5);
    QTest::newRow("on the form's own area") << QStringLiteral("frmTest") << QPoint(415, 5);
}

void tst_DesignerHook::rightClickPopsMenu()
{
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtB, {5, 5});
    // findChild searches descendants only, so the form's own name has to be handled apart.
    QWidget* widget = target == s.form->objectName() ? s.form : s.form->findChild<QWidget*>(target);

    Click(widget, at, {}, Qt::RightButton);
    QMenu* menu = hook->PopupMenu();
    QVERIFY(menu->isVisible());
    menu->close();
    // A right click pops the menu without selecting what is under the cursor, so edtB stays
    // selected in both rows.
    QCOMPARE(Names(hook), QStringList{"edtB"});

    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("Control"));
    const QList<QAction*> commands = menu->actions().constFirst()->menu()->actions();
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands.at(0)->text(), QStringLiteral("Bring to &Front"));
    QCOMPARE(commands.at(0)->data().toInt(), 1);
    QCOMPARE(commands.at(1)->text(), QStringLiteral("Send to &Back"));
    QCOMPARE(commands.at(1)->data().toInt(), 2);
}

// The commands act on the selection in its order, and the first selected control goes furthest in
// either direction. With edtB selected before edtA, edtB ends topmost after the first command and
// backmost after the second.
void tst_DesignerHook::menuCommandsSetZOrder()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    const QList<QAction*> commands = hook->PopupMenu()->actions().constFirst()->menu()->actions();
    const QStringList original = Stack(s.root);

    // Without a selection both commands leave the stacking as it is.
    commands.at(0)->trigger();
    commands.at(1)->trigger();
    QCOMPARE(Stack(s.root), original);

    Click(s.edtB, {5, 5});
    Click(s.edtA, {5, 5}, Qt::ShiftModifier);
    commands.at(0)->trigger();
    // The panel has five controls, so mid(3) is the front pair.
    QCOMPARE(Stack(s.root).mid(3), (QStringList{"edtA", "edtB"}));
    commands.at(1)->trigger();
    QCOMPARE(Stack(s.root).mid(0, 2), (QStringList{"edtB", "edtA"}));
}

void tst_DesignerHook::shownHandlesComeBackAboveTheirControl()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    const QList<QAction*> commands = hook->PopupMenu()->actions().constFirst()->menu()->actions();
    Click(s.edtA, {5, 5});
    Click(s.edtB, {5, 5}, Qt::ShiftModifier);
    // Brought to the front, the controls cover their handles until the
    // handles are shown again.
    commands.at(0)->trigger();
    // Clicking a member keeps both selected, while the press hides the handles and the release
    // shows them again.
    Click(s.edtA, {5, 5});
    // Qt keeps sibling widgets in stacking order in the parent's child list, so a higher index
    // means further to the front.
    const QObjectList& stack = s.root->children();
    for (const QWidget* control : {s.edtA, s.edtB}) {
        const QList<TGrabHandle*> handles = HandlesOf(s.form, control);
        QCOMPARE(VisibleCount(handles), 4);
        for (const TGrabHandle* handle : handles)
            if (handle->isVisible())
                QVERIFY(stack.indexOf(handle) > stack.indexOf(control));
    }
}

// The sequence of press, release and double click must raise the signal once, not once per press.
// For the line edit inside the spin box the signal names the spin box.
void tst_DesignerHook::doubleClickRaisesOnDbClickOnce()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    QSignalSpy spy(hook, &TDesignerHook::OnDbClick);

    DoubleClick(s.lblC, {5, 5});
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QWidget*>(), s.lblC);
    QCOMPARE(Names(hook), QStringList{"lblC"});

    auto* inner = s.spnE->findChild<QLineEdit*>();
    DoubleClick(inner, {3, 3});
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).value<QWidget*>(), s.spnE);
}

void tst_DesignerHook::innerPartsCountAsTheirControl()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    QLineEdit* inner = s.cmbD->lineEdit();
    const auto* seenByInner = new TEventCounter(inner);
    QCOMPARE(inner->focusPolicy(), Qt::NoFocus);
    QCOMPARE(s.cmbD->focusPolicy(), Qt::NoFocus);

    const QPoint grabbed = inner->mapTo(s.cmbD, QPoint(3, 3));
    // Makes sure the two coordinate systems differ here; otherwise the final position could not
    // show whether the press was converted.
    QVERIFY(grabbed != QPoint(3, 3));
    const QPoint start = inner->mapToGlobal(QPoint(3, 3));
    Press(inner, {3, 3});
    QCOMPARE(Names(hook), QStringList{"cmbD"});
    // Dragged beyond the panel's top-left corner, the combo box's grabbed point
    // stops on it: the press was converted to the combo box's coordinates.
    MoveTo(inner, start - QPoint(500, 500));
    QCOMPARE(s.cmbD->pos(), -grabbed);
    ReleaseAt(inner, start - QPoint(500, 500));
    QCOMPARE(seenByInner->fInput, 0);
    VerifyHandlesAround(s.form, s.cmbD, 8, Qt::black);
}

// Input on the form's own area reaches the form as usual and selects nothing.
void tst_DesignerHook::formKeepsItsOwnEvents()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();

    Click(s.form, {415, 5});
    QCOMPARE(s.form->fMousePresses, 1);
    QCOMPARE(hook->ControlCount(), 0);
    PressKey(s.form, Qt::Key_Right);
    QCOMPARE(s.form->fKeyPresses, 1);

    // The lower panel is not designed; a press it leaves to the form was not
    // aimed at the form's own area and starts no band there.
    Press(s.bottom, {200, 50}, Qt::ControlModifier);
    QVERIFY(Bands().isEmpty());
    QCOMPARE(s.form->fMousePresses, 2);
    Release(s.bottom, {200, 50}, Qt::ControlModifier);
    QCOMPARE(hook->ControlCount(), 0);
}

// The mode lasts for one gesture. The press clears the selection, and the release reports the
// parent and the drawn rectangle in the parent's coordinates, then switches the mode off, so the
// next click adds nothing.
void tst_DesignerHook::addControlMode()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    QSignalSpy spy(hook, &TDesignerHook::OnAddControl);
    Click(s.edtA, {5, 5});

    hook->SetAddControl(true);
    Press(s.root, {300, 150});
    QCOMPARE(hook->ControlCount(), 0);
    MoveTo(s.root, s.root->mapToGlobal(QPoint(340, 180)));
    ReleaseAt(s.root, s.root->mapToGlobal(QPoint(340, 180)));

    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QWidget*>(), s.root);
    // From (300, 150) to (340, 180) the size is the plain difference, 40 by 30, without counting
    // the end pixel.
    QCOMPARE(spy.at(0).at(1).toRect(), QRect(300, 150, 40, 30));
    QVERIFY(!hook->AddControl());
    QVERIFY(Bands().isEmpty());

    Click(s.root, {300, 150});
    QCOMPARE(spy.size(), 1);
}

// The name is the given prefix followed by 32 uppercase hex digits, and two calls with the same
// prefix differ.
void tst_DesignerHook::uniqueName()
{
    const QString first = TDesignerHook::UniqueName(QStringLiteral("Edit"));
    const QString second = TDesignerHook::UniqueName(QStringLiteral("Edit"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Edit[0-9A-F]{32}$")).match(first).hasMatch(), qPrintable(first));
    QVERIFY(first != second);
}

// A form has one designer at a time. Constructing a second hook frees the first, which takes its
// handles, design state and focus changes with it. The new hook holds the slot at once but puts
// nothing into the design state before StartDesign.
void tst_DesignerHook::newHookReleasesOld()
{
    TDesignSurface s;
    const QPointer<TDesignerHook> first = s.startHook();
    Click(s.edtA, {5, 5});
    QCOMPARE(s.edtA->focusPolicy(), Qt::NoFocus);

    auto* second = new TDesignerHook(s.form, s.root);
    QVERIFY(!first);
    QCOMPARE(TDesignerSlot::Designer(s.form), second);
    QVERIFY(AllHandles(s.form).isEmpty());
    QVERIFY(!InDesignState(s.edtA));
    QVERIFY(!InDesignState(s.form));
    QCOMPARE(s.edtA->focusPolicy(), Qt::StrongFocus);

    second->SetDesigning(s.root, 0);
    second->StartDesign();
    QVERIFY(InDesignState(s.form));
    QVERIFY(InDesignState(s.edtA));
    Click(s.edtA, {5, 5});
    QCOMPARE(Names(second), QStringList{"edtA"});
    QCOMPARE(AllHandles(s.form).size(), 8);
}

void tst_DesignerHook::finishDesignRestoresWidgets()
{
    TDesignSurface s;
    // Collected before the hook starts, so the list holds no grab handles, whose pointers would
    // dangle once the design is finished.
    const QList<QWidget*> widgets = QList<QWidget*>{s.form} + s.form->findChildren<QWidget*>();
    QList<Qt::FocusPolicy> before;
    for (const QWidget* widget : widgets)
        before << widget->focusPolicy();
    const QPointer<TDesignerHook> hook = s.startHook();
    Click(s.edtA, {5, 5});

    hook->FinishDesign();
    // FinishDesign frees the hook before it returns, so callers must not touch their pointer
    // afterwards.
    QVERIFY(!hook);
    QCOMPARE(TDesignerSlot::Designer(s.form), nullptr);
    QVERIFY(AllHandles(s.form).isEmpty());
    for (int i = 0; i < widgets.size(); ++i) {
        QVERIFY2(!InDesignState(widgets.at(i)), qPrintable(widgets.at(i)->objectName()));
        QCOMPARE(widgets.at(i)->focusPolicy(), before.at(i));
    }

    const auto* seenByA = new TEventCounter(s.edtA);
    Click(s.edtA, {5, 5});
    // Press and release now arrive at the edit itself, where clickSelectsAlone sees none.
    QCOMPARE(seenByA->fInput, 2);
}

void tst_DesignerHook::freedHookLeavesTheFormsSlot_data()
{
    QTest::addColumn<bool>("leaveFormFirst");
    QTest::newRow("deleted while designing") << false;
    QTest::newRow("finished after leaving its form") << true;
}

void tst_DesignerHook::freedHookLeavesTheFormsSlot()
{
    QFETCH(bool, leaveFormFirst);
    // Held by pointer so that the surface can be destroyed inside the test, after the hook.
    auto s = std::make_unique<TDesignSurface>();
    const QPointer<TDesignerHook> hook = s->startHook();
    Click(s->edtA, {5, 5});
    if (leaveFormFirst) {
        // Leaving the form empties its slot straight away; the hook itself lives until
        // FinishDesign.
        hook->SetCustomForm(nullptr);
        QCOMPARE(TDesignerSlot::Designer(s->form), nullptr);
        hook->FinishDesign();
    } else {
        delete hook.data();
    }
    QVERIFY(!hook);
    QCOMPARE(TDesignerSlot::Designer(s->form), nullptr);
    // The form goes without reaching for the freed hook.
    s.reset();
}

// Deleting a selected control from outside must remove it from the selection along with its
// handles. Eight handles in total, all belonging to edtB, leave none for edtA.
void tst_DesignerHook::destroyedControlLeavesSelection()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtA, {5, 5});
    Click(s.edtB, {5, 5}, Qt::ShiftModifier);

    delete s.edtA;
    QCOMPARE(Names(hook), QStringList{"edtB"});
    QCOMPARE(AllHandles(s.form).size(), 8);
    QVERIFY(HandlesOf(s.form, s.edtB).size() == 8);
}

void tst_DesignerHook::movedControlTakesHandlesAlong()
{
    TDesignSurface s;
    TDesignerHook* hook = s.startHook();
    Click(s.edtA, {5, 5});

    s.edtA->setParent(s.bottom);
    // setParent hides a widget, so it has to be shown again.
    s.edtA->show();
    // Modified notices the new parent and leaves no handle visible; selecting the control again
    // brings the handles up on the lower panel, which the parent check in VerifyHandlesAround
    // confirms.
    hook->Modified();
    QCOMPARE(VisibleCount(HandlesOf(s.form, s.edtA)), 0);
    hook->SetFoucs(s.edtA);
    QCOMPARE(Names(hook), QStringList{"edtA"});
    VerifyHandlesAround(s.form, s.edtA, 8, Qt::black);
}

// The class with Q_OBJECT lives in a source file, so its moc output has to be included after the
// class definition.
QTEST_MAIN(tst_DesignerHook)
#include "tst_DesignerHook.moc"
