// Opening the form layout designer: all controls visible at three sizes, and
// half of them hidden with every control class in turn.
#include "TBenchFixtures.h"
#include "TBenchSuites.h"
#include "TBenchTable.h"
#include "TDesignerOpen.h"
#include "TFloorForms.h"
#include "TPeerForms.h"
#include "TTestStore.h"

#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"

#include <QUiLoader>

namespace {

TBenchResult openRow(TBenchTable& table, const QString& operation, int count, TFormShape shape)
{
    const QString code = QStringLiteral("BENCH_OPEN");
    const QList<TBenchControl> controls = benchControls(count, shape);
    TTestStore store;
    storeForm(store, code, controls);
    const TSession session = openBenchSession(store);
    const QString uiFile = store.path() + QStringLiteral(".ui");
    writeDesignUi(uiFile, controls);
    QUiLoader loader;

    TBenchRow row;
    row.operation = operation;
    row.n = count;
    row.target = 2;
    row.vellmark = [&] {
        return timeOpening([&](qint64& elapsed) {
            auto window = openVellmark(session, code, elapsed);
            // A window that dropped rows would open faster, so the count has to match before the
            // sample stands.
            expect(window->surrogates().size() == count, "every row got its surrogate");
            return window;
        });
    };
    row.floor = [&] { return timeOpening([&](qint64& elapsed) { return openFloor(store, code, elapsed); }); };
    row.peer = [&] { return timeOpening([&](qint64& elapsed) { return openPeer(loader, uiFile, elapsed); }); };
    return table.run(row);
}

void openRows(const TBenchOptions& options, TBenchTable& table, const QString& operation, TFormShape shape)
{
    // The filter sees the bare operation name, so the sizes run together or not at all, and
    // nothing is stored for an unwanted operation.
    if (!options.wants(operation))
        return;
    QList<int> counts{200, 2000};
    if (!options.quick)
        counts << 20000;
    QList<TBenchResult> results;
    for (const int count : counts)
        results << openRow(table, operation, count, shape);
    // Pairs each size with the one before it: 200 with 2,000, then 2,000 with 20,000 unless the
    // run is quick. This relies on results being in the order of counts.
    for (qsizetype i = 1; i < counts.size(); ++i)
        TBenchTable::printGrowth(operation, counts.at(i - 1), results.at(i - 1), counts.at(i), results.at(i));
}

} // namespace

void runOpenBench(const TBenchOptions& options, TBenchTable& table)
{
    openRows(options, table, QStringLiteral("open, all visible"), TFormShape::Edits);
    openRows(options, table, QStringLiteral("open, half hidden, mixed kinds"), TFormShape::MixedHalfHidden);
}
