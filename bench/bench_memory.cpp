// What a hundred openings and closings of the form layout designer leave
// behind in the process, against the floor's and the peer's windows.
#include "TBenchFixtures.h"
#include "TBenchSuites.h"
#include "TBenchTable.h"
#include "TDesignerOpen.h"
#include "TFloorForms.h"
#include "TPeerForms.h"
#include "TTestStore.h"

#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"

#include <QFile>
#include <QUiLoader>

#include <functional>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Resident memory, after handing freed heap back to the system.
double residentBytes()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

double growthOver(int cycles, const std::function<void()>& cycle)
{
    // The first openings load fonts, styles and plugins for good.
    for (int i = 0; i < 3; ++i)
        cycle();
    const double before = residentBytes();
    for (int i = 0; i < cycles; ++i)
        cycle();
    return std::max(0.0, residentBytes() - before);
}

} // namespace

void runMemoryBench(const TBenchOptions& options, TBenchTable& table)
{
    const QString operation = QStringLiteral("memory over %1 open/close cycles");
    const int cycles = options.quick ? 20 : 100;
    if (!options.wants(operation.arg(cycles)))
        return;
    constexpr int ControlCount = 200;
    const QString code = QStringLiteral("BENCH_MEMORY");
    const QList<TBenchControl> controls = benchControls(ControlCount, TFormShape::MixedHalfHidden);
    TTestStore store;
    storeForm(store, code, controls);
    const TSession session = openBenchSession(store);
    const QString uiFile = store.path() + QStringLiteral(".ui");
    writeDesignUi(uiFile, controls);
    QUiLoader loader;

    TBenchRow row;
    row.operation = operation.arg(cycles);
    row.n = ControlCount;
    row.bytes = true;
    row.rounds = 1;
    // Nothing more left behind than the floor leaves.
    row.target = 1;
    row.vellmark = [&] {
        return growthOver(cycles, [&] { timeOpening([&](qint64& elapsed) { return openVellmark(session, code, elapsed); }); });
    };
    row.floor = [&] {
        return growthOver(cycles, [&] { timeOpening([&](qint64& elapsed) { return openFloor(store, code, elapsed); }); });
    };
    row.peer = [&] {
        return growthOver(cycles, [&] { timeOpening([&](qint64& elapsed) { return openPeer(loader, uiFile, elapsed); }); });
    };
    table.run(row);
}
