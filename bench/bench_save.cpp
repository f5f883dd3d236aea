// Saving a designed window after every control moved and after one moved,
// against the header row and the moved rows written in one transaction.
#include "TBenchFixtures.h"
#include "TBenchSuites.h"
#include "TBenchTable.h"
#include "TDesignerOpen.h"
#include "TFloorForms.h"
#include "TTestStore.h"

#include "forms/formdesigner/TfrmDesignForm.h"
#include "session/Session.h"

#include <QElapsedTimer>

namespace {

enum class TMoved { Every, One };

// Moves the first control, or every one, by 1 px to and fro.
void move(const QList<QWidget*>& controls, TMoved moved, int& offset)
{
    const QPoint delta(offset == 0 ? 1 : -1, 0);
    offset = 1 - offset;
    const qsizetype count = moved == TMoved::One ? 1 : controls.size();
    for (qsizetype i = 0; i < count; ++i)
        controls.at(i)->move(controls.at(i)->pos() + delta);
}

TBenchResult saveRow(const TBenchOptions& options, TBenchTable& table, const QString& operation, int count,
                     TMoved moved)
{
    // Each writes a window of its own in the one store file: a row written
    // with the values it already holds changes no page, and a commit that
    // changes none skips the disk.
    const QString code = QStringLiteral("BENCH_SAVE");
    const QString floorCode = QStringLiteral("BENCH_SAVE_FLOOR");
    const QList<TBenchControl> controls = benchControls(count, TFormShape::Edits);
    TTestStore store;
    storeForm(store, code, controls);
    storeForm(store, floorCode, controls);
    const TSession session = openBenchSession(store);
    qint64 unused = 0;
    auto window = openVellmark(session, code, unused);
    auto floor = openFloor(store, floorCode, unused);
    const QList<QWidget*> surrogates = window->surrogates();
    const QList<QWidget*> floorControls = floor->designControls();
    const int height = designHeight(controls);

    TBenchRow row;
    row.operation = operation;
    row.n = count;
    row.target = 1.3;
    // A save ends in a flush to the disk, whose time varies most from one
    // to the next: more rounds than elsewhere.
    row.rounds = options.rounds() * 3;
    int offset = 0;
    row.vellmark = [&] {
        move(surrogates, moved, offset);
        QElapsedTimer timer;
        timer.start();
        expect(window->SaveDesign(), "the designer saved");
        return double(timer.nsecsElapsed());
    };
    int floorOffset = 0;
    row.floor = [&] {
        move(floorControls, moved, floorOffset);
        const QList<QWidget*> written = moved == TMoved::One ? floorControls.mid(0, 1) : floorControls;
        QElapsedTimer timer;
        timer.start();
        expect(floorSave(store.db(), floorCode, height, written), "the floor saved");
        return double(timer.nsecsElapsed());
    };
    return table.run(row);
}

} // namespace

void runSaveBench(const TBenchOptions& options, TBenchTable& table)
{
    const QString every = QStringLiteral("save, every control moved");
    if (options.wants(every)) {
        QList<int> counts{200, 2000};
        if (!options.quick)
            counts << 20000;
        QList<TBenchResult> results;
        for (const int count : counts)
            results << saveRow(options, table, every, count, TMoved::Every);
        for (qsizetype i = 1; i < counts.size(); ++i)
            TBenchTable::printGrowth(every, counts.at(i - 1), results.at(i - 1), counts.at(i), results.at(i));
    }
    const QString one = QStringLiteral("save, one control moved");
    if (options.wants(one))
        saveRow(options, table, one, 2000, TMoved::One);
}
