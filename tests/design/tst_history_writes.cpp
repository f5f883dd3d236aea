// Every write that changes a design records a revision in its own
// transaction, on every backend: the layout save, the immediate hide, show
// and caption writes, the control settings dialog, the grid save, enabling,
// disabling and resetting grid columns (the host side's registration: see
// tests/runtime).
// A write that changes nothing records none; a revision that cannot be
// recorded takes its write with it.
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "design/TRevisionSummary.h"
#include "store/TBatchUpdateModel.h"
#include "store/TClientTable.h"
#include "store/TControlSettingsStore.h"
#include "store/TDesignHistory.h"
#include "store/TDesignValue.h"
#include "store/TFormDesignStore.h"
#include "store/TGridDesignStore.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>

namespace {

// Form and grid have different codes, so listing one's revisions cannot pick up the other's.
const QString Form = QStringLiteral("SO_HIST");
const QString Grid = QStringLiteral("SO_HIST_GRID");
const QString User = QStringLiteral("张三");

// A window with a text box and its label, and a grid with a used and an unused column.
void addDesigns(TTestStore& store)
{
    // The height equals the 300 that the layout save passes, so the header adds no change of its
    // own.
    store.insert(QStringLiteral("SD_FormControl_Design"),
                 {{QStringLiteral("designCode"), Form}, {QStringLiteral("ParentHeight"), 300}});
    // The empty strings match what the settings write passes for the same fields, leaving tabOrder
    // as the one value that differs. Left and top are not given and come from controlRow as 30 and
    // 40.
    store.addControl(TTestStore::controlRow(Form, QStringLiteral("edtQty"), QStringLiteral("TEdit"),
                                            {{QStringLiteral("LabelCtrlName"), QStringLiteral("lblQty")},
                                             {QStringLiteral("tabOrder"), 1},
                                             {QStringLiteral("InitSql"), QStringLiteral("")},
                                             {QStringLiteral("MustCheckType"), QStringLiteral("")},
                                             {QStringLiteral("DefaultValue"), QStringLiteral("")},
                                             {QStringLiteral("Caption"), QStringLiteral("")}}));
    store.addControl(TTestStore::controlRow(Form, QStringLiteral("lblQty"), QStringLiteral("TLabel"),
                                            {{QStringLiteral("Caption"), QStringLiteral("数量")}}));
    store.insert(QStringLiteral("SD_FormGrid_Main"),
                 {{QStringLiteral("designCode"), Grid}, {QStringLiteral("gridName"), Grid}});
    // addFlag is set opposite to valid. The name also serves as field name and caption, so a
    // change line can be traced to its column easily.
    const auto column = [&](const QString& name, int valid, int order) {
        store.insert(QStringLiteral("SD_FormGrid_Design"),
                     {{QStringLiteral("formId"), 0}, {QStringLiteral("designCode"), Grid},
                      {QStringLiteral("ColumnName"), name}, {QStringLiteral("fieldName"), name},
                      {QStringLiteral("caption"), name}, {QStringLiteral("valid"), valid},
                      {QStringLiteral("addFlag"), valid ? 0 : 1}, {QStringLiteral("width"), 80},
                      {QStringLiteral("ColumnOrder"), order}});
    };
    // One column of each sort gives enable and disable a row to change and a row already in the
    // wanted state: Brand to enable and Qty to disable, or the other way round for an unchanged
    // write.
    column(QStringLiteral("Qty"), 1, 1);
    column(QStringLiteral("Brand"), 0, 2);
}

// Travels through the test data as an int and is cast back. A new value needs a case in
// writeKindOf, runWrite and the expected changes, an entry in EveryWrite, and one in designOf if
// it writes to the grid.
enum class TWrite { Layout, Hide, Show, Caption, Settings, GridSave, Enable, Disable, Reset };

// Gives the kind stored with the revision, which the test reads back, and part of each data row's
// name. Reset leaves the switch and uses the final return, so every path returns a string.
const char* writeKindOf(TWrite write)
{
    switch (write) {
    case TWrite::Layout: return "layout";
    case TWrite::Hide: return "hide";
    case TWrite::Show: return "show";
    case TWrite::Caption: return "caption";
    case TWrite::Settings: return "settings";
    case TWrite::GridSave: return "grid";
    case TWrite::Enable: return "enable";
    case TWrite::Disable: return "disable";
    case TWrite::Reset: break;
    }
    return "reset";
}

// Reads all controls afresh and picks one by its exact name. On failure it returns a default row
// and sets problem, so callers must look at problem before using the row; on success problem is
// empty.
TControlRow controlRow(TFormDesignStore& store, const QString& name, QString& problem)
{
    QList<TControlRow> rows;
    problem = store.readControls(Form, rows);
    for (const TControlRow& row : std::as_const(rows))
        if (row.controlName == name)
            return row;
    if (problem.isEmpty())
        problem = QStringLiteral("no control %1").arg(name);
    return {};
}

// Writes once as write does; unchanged writes what the store holds already.
QString runWrite(const QSqlDatabase& db, TWrite write, bool unchanged)
{
    // The same note goes with whichever write runs, so the recorded user and kind can be checked
    // in one way for all of them.
    const TRevisionNote note = TRevisionSummary::note(User, QString::fromLatin1(writeKindOf(write)));
    TFormDesignStore form(db);
    QString problem;
    // Writes a single column. The row is read on each call and its stored value is passed along as
    // the old one; an unchanged write passes that value as the new one too.
    const auto column = [&](const QString& name, int at, const QVariant& value) -> QString {
        const TControlRow row = controlRow(form, name, problem);
        if (!problem.isEmpty())
            return problem;
        const TWriteOutcome outcome =
            form.writeControlColumn(Form, row, at, unchanged ? row.stored[at] : value, row.stored[at], note);
        // An empty result means success, so the suffix makes sure a failure is never empty, even
        // if it comes without a reason.
        return outcome.result == TWriteOutcome::TResult::Written ? QString() : outcome.reason + QStringLiteral(" (not written)");
    };
    const TGridDesignStore grid(db, Grid);
    switch (write) {
    case TWrite::Layout: {
        const TControlRow row = controlRow(form, QStringLiteral("edtQty"), problem);
        if (!problem.isEmpty())
            return problem;
        TStoredLayout now;
        // The store holds left 30 and top 40. Moving to 99 therefore changes controlLeft alone,
        // and an unchanged save sends 30 and 40, just what is there.
        const TLayoutWrites writes{{TControlWrite{row, {{lcLeft, unchanged ? 30 : 99}, {lcTop, 40}}}}, 300};
        // The callback is given the stored layout and returns the writes to make; here they are
        // fixed beforehand, so it ignores its argument.
        const TSaveOutcome saved =
            form.saveLayout(Form, User, 300, {}, [&](const TStoredLayout&) { return std::optional(writes); }, now, note);
        return saved.result == TSaveOutcome::TResult::Saved ? QString() : saved.reason + QStringLiteral(" (not saved)");
    }
    case TWrite::Hide: return column(QStringLiteral("edtQty"), lcVisible, 0);
    case TWrite::Show: {
        // Hidden first, without a record, then shown.
        if (QString hidden = column(QStringLiteral("edtQty"), lcVisible, 0); !hidden.isEmpty())
            return hidden;
        // The row is read again, so the old value is the 0 just written. Both calls carry the same
        // note, which means the hiding is recorded too, as a revision of kind show; the test
        // expects two revisions for this reason.
        return column(QStringLiteral("edtQty"), lcVisible, 1);
    }
    case TWrite::Caption: return column(QStringLiteral("lblQty"), lcCaption, QStringLiteral("件数"));
    case TWrite::Settings: {
        TControlSettingsStore settings(db);
        const QString none = QStringLiteral("");
        // lblQty and the empty strings repeat what addDesigns stored. The tab order is 1 in the
        // store, so 5 is a change and 1 is not.
        const TControlSettingsEdit edit{none, QStringLiteral("lblQty"), false, unchanged ? 1 : 5, none, none, none};
        const TControlSettingsStore::TResult saved = settings.save(Form, QStringLiteral("edtQty"), edit, note);
        return saved.outcome == TControlSettingsStore::TOutcome::Done ? QString() : saved.reason;
    }
    case TWrite::GridSave: {
        TClientTable used;
        TGridSavedBy savedBy;
        if (problem = grid.loadColumns(used, savedBy); !problem.isEmpty())
            return problem;
        // Loaded because save takes both lists; the unused fields are passed on untouched.
        TBatchUpdateModel unused;
        if (problem = grid.loadUnusedFields(unused); !problem.isEmpty())
            return problem;
        // A copy of the grid as it was loaded, for save to compare with. It has to be filled
        // before the width is set below, or the edit would be part of the copy and not count as a
        // change.
        TGridColumnsState state;
        for (int row = 0; row < used.rowCount(); ++row) {
            QVariantList values;
            for (int at = 0; at < used.columnCount(); ++at)
                values << used.value(row, at);
            state.loaded << values;
        }
        // Stored and loaded are the same, as if nobody else had saved in between, so no merge is
        // needed and TMergeChoice::Ask has nothing to ask.
        state.stored = state.loaded;
        state.savedBy = savedBy;
        // Row 0 is Qty, the one column in use; its width goes from 80 to 120.
        if (!unchanged)
            used.setValue(0, used.columnIndex(QStringLiteral("width")), 120);
        const TGridSaveInput input{0, {}, Grid, User};
        const TGridSaveResult saved = grid.save(used, state, unused, input, TMergeChoice::Ask, note);
        return saved.outcome == TGridSaveResult::TOutcome::Saved ? QString() : saved.reason + QStringLiteral(" (not saved)");
    }
    // Qty is already in use, so enabling it changes nothing, while Brand goes from 0 to 1.
    case TWrite::Enable: return grid.enableField(unchanged ? QStringLiteral("Qty") : QStringLiteral("Brand"), note);
    case TWrite::Disable: {
        // Columns are disabled by id, which the store assigns, so it is looked up by name. The
        // name is enough because the store holds a single grid.
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select id from SD_FormGrid_Design where ColumnName = ?"));
        query.addBindValue(unchanged ? QStringLiteral("Brand") : QStringLiteral("Qty"));
        if (!query.exec() || !query.next())
            return QStringLiteral("no column id");
        const QVariant id = query.value(0);
        // Ends the select before the same connection is used for the write. The id is copied out
        // first, since a finished query no longer gives its values.
        query.finish();
        return grid.disableColumns({id}, note);
    }
    // Ignores unchanged: with columns present, a reset always has rows to delete.
    case TWrite::Reset: return grid.deleteColumns(note);
    }
    // Not reached for the listed writes. The text is not empty, so an unhandled value would count
    // as a failure.
    return QStringLiteral("no such write");
}

// One line per changed column: "table key kind column: before -> after".
QStringList describe(const TRevision& revision)
{
    QStringList lines;
    // A removed row gives a line for each recorded column with null after the arrow, such as "Qty
    // removed ColumnName: "Qty" -> null". Text values appear in quotes and numbers without.
    for (const TRowChange& row : revision.rows)
        for (const TColumnChange& column : row.columns)
            lines << QStringLiteral("%1 %2 %3 %4: %5 -> %6")
                         .arg(row.table, row.rowKey, TDesignHistory::kindName(row.kind), column.column,
                              TDesignValue::toText(column.before), TDesignValue::toText(column.after));
    return lines;
}

// The four grid writes are recorded under the grid's code; the rest fall to the default and belong
// to the form.
QString designOf(TWrite write)
{
    switch (write) {
    case TWrite::GridSave:
    case TWrite::Enable:
    case TWrite::Disable:
    case TWrite::Reset: return Grid;
    default: return Form;
    }
}

// Kept by hand: a write missing here is not tested, and nothing reports it.
const QList<TWrite> EveryWrite{TWrite::Layout,   TWrite::Hide,     TWrite::Show,   TWrite::Caption, TWrite::Settings,
                               TWrite::GridSave, TWrite::Enable,   TWrite::Disable, TWrite::Reset};

// Must run before any row is added. Rows are filled by position, so a test adds its own columns
// after these two.
void addWriteColumns()
{
    QTest::addColumn<TTestBackend>("backend");
    QTest::addColumn<int>("write");
}

// Each of writes on every backend, after addWriteColumns and the test's own columns.
void addWriteRows(const QList<TWrite>& writes, const std::function<void(QTestData&, TWrite)>& more = {})
{
    for (const TTestBackend backend : TTestStore::backends())
        for (const TWrite write : writes) {
            // The number at the end of the name follows the enum, for example 0 for layout. The
            // row is kept as a reference so that more can append the test's own values to it.
            QTestData& row = QTest::addRow("%s %s %d", TTestStore::name(backend), writeKindOf(write), int(write))
                             << backend << int(write);
            // The default is an empty function, and calling one would throw.
            if (more)
                more(row, write);
        }
}

} // namespace

class tst_HistoryWrites : public QObject
{
    Q_OBJECT

private slots:
    void writeRecordsItsChanges_data();
    void writeRecordsItsChanges();
    void unchangedWriteRecordsNothing_data();
    void unchangedWriteRecordsNothing();
    void unrecordedWriteChangesNothing_data();
    void unrecordedWriteChangesNothing();
};

void tst_HistoryWrites::writeRecordsItsChanges_data()
{
    addWriteColumns();
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("changes"); // among the revision's
    // Prefixes end in a space so that they join with the rest to give exactly the lines describe
    // builds.
    const QString sub = QStringLiteral("SD_FormControl_Design_sub ");
    const QString columns = QStringLiteral("SD_FormGrid_Design ");
    // Captures by reference are fine here because addWriteRows calls the function before it
    // returns.
    addWriteRows(EveryWrite, [&](QTestData& row, TWrite write) {
        switch (write) {
        case TWrite::Layout:
            row << QStringLiteral("移动 1 个控件") << QStringList{sub + QStringLiteral("edtQty changed controlLeft: 30 -> 99")};
            return;
        case TWrite::Hide:
            row << QStringLiteral("隐藏 1 个控件") << QStringList{sub + QStringLiteral("edtQty changed Visible: 1 -> 0")};
            return;
        case TWrite::Show:
            row << QStringLiteral("显示 1 个控件") << QStringList{sub + QStringLiteral("edtQty changed Visible: 0 -> 1")};
            return;
        case TWrite::Caption:
            row << QStringLiteral("修改标题 1 个控件")
                << QStringList{sub + QStringLiteral("lblQty changed Caption: \"数量\" -> \"件数\"")};
            return;
        case TWrite::Settings:
            row << QStringLiteral("调整顺序 1 个控件") << QStringList{sub + QStringLiteral("edtQty changed tabOrder: 1 -> 5")};
            return;
        case TWrite::GridSave:
            row << QStringLiteral("调整宽度 1 列") << QStringList{columns + QStringLiteral("Qty changed width: 80 -> 120")};
            return;
        case TWrite::Enable:
            row << QStringLiteral("启用 1 列") << QStringList{columns + QStringLiteral("Brand changed valid: 0 -> 1")};
            return;
        case TWrite::Disable:
            row << QStringLiteral("停用 1 列") << QStringList{columns + QStringLiteral("Qty changed valid: 1 -> 0")};
            return;
        // Both columns go, the unused one included, hence a count of 2. Three lines are picked
        // from the many that two whole rows produce.
        case TWrite::Reset:
            // Whole rows, in the schema's spelling of their columns.
            row << QStringLiteral("删除 2 列")
                << QStringList{columns + QStringLiteral("Qty removed ColumnName: \"Qty\" -> null"),
                               columns + QStringLiteral("Brand removed ColumnOrder: 2 -> null"),
                               columns + QStringLiteral("Brand removed valid: 0 -> null")};
            return;
        }
    });
}

void tst_HistoryWrites::writeRecordsItsChanges()
{
    QFETCH(TTestBackend, backend);
    QFETCH(int, write);
    QFETCH(QString, summary);
    QFETCH(QStringList, changes);
    VELLMARK_TEST_STORE(store, backend);
    addDesigns(store);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    const QString problem = runWrite(library.db(), TWrite(write), false);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const QString design = designOf(TWrite(write));
    const TDesignHistory::TRevisions revisions = TDesignHistory::list(library.db(), design);
    QVERIFY2(revisions.error.isEmpty(), qPrintable(revisions.error));
    // Show hides first through the same write: its revision is the newest.
    QCOMPARE(revisions.revisions.size(), TWrite(write) == TWrite::Show ? 2 : 1);
    // The list is used to find the newest revision; its row changes are then taken from read.
    const TDesignHistory::TRevisionRead read = TDesignHistory::read(library.db(), revisions.revisions.first().id);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.revision.designCode, design);
    QCOMPARE(read.revision.designKind, design == Grid ? TDesignHistory::GridKind : TDesignHistory::FormKind);
    QCOMPARE(read.revision.user, User);
    QCOMPARE(read.revision.writeKind, QString::fromLatin1(writeKindOf(TWrite(write))));
    QCOMPARE(read.revision.summary, summary);
    // The expected lines have to be among the recorded ones, and others may be there too, since a
    // write can touch further columns of the same row.
    const QStringList lines = describe(read.revision);
    for (const QString& change : std::as_const(changes))
        QVERIFY2(lines.contains(change), qPrintable(change + QStringLiteral(" not among:\n") + lines.join(u'\n')));
}

void tst_HistoryWrites::unchangedWriteRecordsNothing_data()
{
    // A reset always removes rows; showing what is shown is the unchanged hide.
    QList<TWrite> writes = EveryWrite;
    writes.removeAll(TWrite::Reset);
    writes.removeAll(TWrite::Show);
    addWriteColumns();
    addWriteRows(writes);
}

// An unchanged write has to succeed, not be refused, and still leave both history tables empty.
void tst_HistoryWrites::unchangedWriteRecordsNothing()
{
    QFETCH(TTestBackend, backend);
    QFETCH(int, write);
    VELLMARK_TEST_STORE(store, backend);
    addDesigns(store);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    const QString problem = runWrite(library.db(), TWrite(write), true);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 0);
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_Design_Change")).toInt(), 0);
}

void tst_HistoryWrites::unrecordedWriteChangesNothing_data()
{
    addWriteColumns();
    addWriteRows(EveryWrite);
}

void tst_HistoryWrites::unrecordedWriteChangesNothing()
{
    QFETCH(TTestBackend, backend);
    QFETCH(int, write);
    VELLMARK_TEST_STORE(store, backend);
    addDesigns(store);
    // Whole rows with their ids, in a fixed order, so that even a row deleted and inserted again
    // with the same values would show up.
    const auto dump = [&] {
        return QList<QList<QVariantList>>{
            store.rows(QStringLiteral("select * from SD_FormControl_Design order by designCode")),
            store.rows(QStringLiteral("select * from SD_FormControl_Design_sub order by id")),
            store.rows(QStringLiteral("select * from SD_FormControl_Default order by controlName")),
            store.rows(QStringLiteral("select * from SD_FormGrid_Main order by designCode")),
            store.rows(QStringLiteral("select * from SD_FormGrid_Design order by id"))};
    };
    const QList<QList<QVariantList>> before = dump();
    // Refuses the change rows, not the revision itself, so a revision row inserted before them has
    // to be rolled back as well; the count at the end checks this.
    store.refuse(QStringLiteral("refuse_history"), QStringLiteral("BEFORE INSERT ON SD_Design_Change"));
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    // The write must report the failure; losing the user's change silently would not pass.
    QVERIFY(!runWrite(library.db(), TWrite(write), false).isEmpty());
    QCOMPARE(dump(), before);
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 0);
}

QTEST_GUILESS_MAIN(tst_HistoryWrites)
#include "tst_history_writes.moc"
