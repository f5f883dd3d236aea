// Dragging in the form layout designer with mouse events sent the way a user
// makes them, through the designer hook: 1 px steps with 1, 50 and 500
// controls selected, and the release that shows the handles again.
#include "TBenchFixtures.h"
#include "TBenchSuites.h"
#include "TBenchTable.h"
#include "TDesignerOpen.h"
#include "TFloorForms.h"
#include "TTestStore.h"

#include "designer/TDesignGeometry.h"
#include "designer/TGrabHandle.h"
#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int ControlCount = 2000;
constexpr int StepsPerSample = 20;

int visibleHandles(const QWidget* panel)
{
    int shown = 0;
    for (const TGrabHandle* handle : panel->findChildren<TGrabHandle*>(Qt::FindDirectChildrenOnly))
        shown += handle->isVisibleTo(panel) ? 1 : 0;
    return shown;
}

// Selects the first count controls: a click for one, a rubber band drawn on
// the design panel for more.
void select(TfrmDesignForm& window, int count)
{
    QFrame* panel = window.panel_container();
    if (count == 1) {
        QWidget* first = window.surrogates().constFirst();
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    } else {
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(panel, bandCornerFor(count));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, bandCornerFor(count));
    }
    settle();
    expect(visibleHandles(panel) == (count == 1 ? 8 : 4 * count), "the selection wears its handles");
}

// Presses on the first control; each step moves the cursor 1 px from where
// the last one left it.
class TDrag
{
public:
    explicit TDrag(QWidget* control)
        : FControl(control)
        , FStart(control->mapToGlobal(control->rect().center()))
    {
        QTest::mousePress(FControl, Qt::LeftButton, {}, FControl->mapFromGlobal(FStart));
        // The event loop repaints after the press, before the first move.
        paintPending(FControl->window());
    }
    void step()
    {
        FOffset = 1 - FOffset;
        QTest::mouseMove(FControl, FControl->mapFromGlobal(FStart + QPoint(FOffset, 0)));
        paintPending(FControl->window());
    }
    void release()
    {
        QTest::mouseRelease(FControl, Qt::LeftButton, {}, FControl->mapFromGlobal(FStart + QPoint(FOffset, 0)));
        paintPending(FControl->window());
    }

private:
    QWidget* FControl;
    QPoint FStart;
    int FOffset = 0;
};

// What the floor does for a drag step: the selected widgets move by 1 px.
void floorStep(const QList<QWidget*>& controls, int count, int& offset)
{
    const QPoint delta(offset == 0 ? 1 : -1, 0);
    offset = 1 - offset;
    for (int i = 0; i < count; ++i)
        controls.at(i)->move(controls.at(i)->pos() + delta);
    paintPending(controls.constFirst()->window());
}

} // namespace

void runDragBench(const TBenchOptions& options, TBenchTable& table)
{
    const QString stepOperation = QStringLiteral("drag step 1 px, %1 selected");
    const QString releaseOperation = QStringLiteral("drag release, 500 selected");
    const QList<int> counts{1, 50, 500};
    const bool wantsStep = std::any_of(counts.begin(), counts.end(),
                                       [&](int count) { return options.wants(stepOperation.arg(count)); });
    if (!wantsStep && !options.wants(releaseOperation))
        return;
    const QString code = QStringLiteral("BENCH_DRAG");
    TTestStore store;
    storeForm(store, code, benchControls(ControlCount, TFormShape::Edits));
    const TSession session = openBenchSession(store);
    qint64 unused = 0;
    auto window = openVellmark(session, code, unused);
    window->findChild<QToolButton*>(QStringLiteral("TBegin"))->click();
    auto floor = openFloor(store, code, unused);
    // The rubber band catches the controls on the first lines, whatever order
    // the rows came in: the floor moves those.
    QList<QWidget*> floorControls = floor->designControls();
    std::sort(floorControls.begin(), floorControls.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });

    for (const int count : counts) {
        if (!options.wants(stepOperation.arg(count)))
            continue;
        select(*window, count);
        TBenchRow row;
        row.operation = stepOperation.arg(count);
        row.n = ControlCount;
        row.target = 1.2;
        row.vellmark = [&] {
            TDrag drag(window->surrogates().constFirst());
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < StepsPerSample; ++i)
                drag.step();
            const double elapsed = double(timer.nsecsElapsed()) / StepsPerSample;
            drag.release();
            return elapsed;
        };
        int floorOffset = 0;
        row.floor = [&] {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < StepsPerSample; ++i)
                floorStep(floorControls, count, floorOffset);
            return double(timer.nsecsElapsed()) / StepsPerSample;
        };
        table.run(row);
    }

    if (!options.wants(releaseOperation))
        return;
    // The floor shows the four corner handles of each selected control.
    constexpr int Selected = 500;
    select(*window, Selected);
    QList<QWidget*> floorHandles;
    for (int i = 0; i < Selected * 4; ++i) {
        auto* handle = new QWidget(floor->panel_container());
        handle->setAutoFillBackground(true);
        handle->hide();
        floorHandles << handle;
    }
    TBenchRow row;
    row.operation = releaseOperation;
    row.n = ControlCount;
    row.target = 1.3;
    row.vellmark = [&] {
        TDrag drag(window->surrogates().constFirst());
        drag.step();
        QElapsedTimer timer;
        timer.start();
        drag.release();
        const double elapsed = double(timer.nsecsElapsed());
        expect(visibleHandles(window->panel_container()) == 4 * Selected, "the handles show again");
        return elapsed;
    };
    row.floor = [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Selected; ++i) {
            const QRect bounds = floorControls.at(i)->geometry();
            const QPoint corners[] = {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()};
            for (int corner = 0; corner < 4; ++corner) {
                QWidget* handle = floorHandles.at(i * 4 + corner);
                handle->setGeometry(QRect(corners[corner] - QPoint(GrabHandleSize / 2, GrabHandleSize / 2), QSize(GrabHandleSize, GrabHandleSize)));
                handle->show();
            }
        }
        paintPending(floor.get());
        const double elapsed = double(timer.nsecsElapsed());
        for (QWidget* handle : std::as_const(floorHandles))
            handle->hide();
        paintPending(floor.get());
        return elapsed;
    };
    table.run(row);
}
