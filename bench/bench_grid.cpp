// Opening the grid column designer with 50, 500 and 5,000 column rows.
#include "TBenchFixtures.h"
#include "TBenchSuites.h"
#include "TBenchTable.h"
#include "TDesignerOpen.h"
#include "TFirstPaint.h"
#include "TFloorForms.h"
#include "TPeerForms.h"
#include "TTestStore.h"

#include "forms/griddesigner/TfrmFormGridDesign.h"
#include "session/Session.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <QUiLoader>

namespace {

// Takes over the window and returns the nanoseconds from the caller's timer start to the first
// paint of the column list. The caller starts the timer before it builds the window, so
// construction and loading count too.
template<typename T>
double showPainted(std::unique_ptr<T> window, const QElapsedTimer& timer)
{
    auto* view = window->template findChild<QTableView*>(QStringLiteral("Tv1"));
    expect(view != nullptr, "the window has its column list");
    // The watcher goes on the viewport, since that is the widget a table view paints its cells on,
    // and it must be there before show() so the first paint can't slip past.
    auto* paint = new TFirstPaint(view->viewport());
    window->show();
    expect(paint->wait(), "the window painted");
    const double elapsed = double(timer.nsecsElapsed());
    // Checked after the clock is read. An empty list would paint quickly and pass for a good time.
    expect(view->model()->rowCount() > 0, "the column list is filled");
    // Closing the window stays out of the sample, and settling here keeps its leftover events out
    // of the next one.
    window.reset();
    settle();
    return elapsed;
}

} // namespace

void runGridBench(const TBenchOptions& options, TBenchTable& table)
{
    const QString operation = QStringLiteral("grid designer open");
    if (!options.wants(operation))
        return;
    // One store holds the grids of every size.
    const QList<int> counts{50, 500, 5000};
    TTestStore store;
    for (const int count : counts)
        storeGrid(store, QStringLiteral("BENCH_GRID%1").arg(count), count);
    const TSession session = openBenchSession(store);
    const QString uiFile = store.path() + QStringLiteral(".grid.ui");
    writeGridUi(uiFile);
    QUiLoader loader;

    for (const int count : counts) {
        const QString code = QStringLiteral("BENCH_GRID%1").arg(count);
        TBenchRow row;
        row.operation = operation;
        row.n = count;
        row.target = 1.5;
        // The lambdas hold code and the timers' surroundings by reference, so table.run has to be
        // called within this pass of the loop.
        row.vellmark = [&] {
            QElapsedTimer timer;
            timer.start();
            auto window = std::make_unique<TfrmFormGridDesign>(session);
            window->fDesignCode = code;
            return showPainted(std::move(window), timer);
        };
        row.floor = [&] {
            QElapsedTimer timer;
            timer.start();
            return showPainted(std::make_unique<TFloorGridWindow>(store.db(), code), timer);
        };
        row.peer = [&] {
            QElapsedTimer timer;
            timer.start();
            // The unique_ptr takes over the raw pointer from the loader; both models are children
            // of the window and go with it.
            std::unique_ptr<QWidget> window(loadUi(loader, uiFile));
            expect(window != nullptr, "the peer loaded its .ui file");
            window->setWindowState(Qt::WindowMaximized);
            auto* used = new QStandardItemModel(window.get());
            auto* unused = new QStandardItemModel(window.get());
            loadGridLists(store.db(), code, used, unused);
            // The models are attached only after loading, so the views don't have to follow the
            // rows as they are inserted.
            window->findChild<QTableView*>(QStringLiteral("Tv1"))->setModel(used);
            window->findChild<QTableView*>(QStringLiteral("Tv2"))->setModel(unused);
            return showPainted(std::move(window), timer);
        };
        table.run(row);
    }
}
