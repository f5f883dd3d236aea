// The four calls of the host side: the checks every call makes, then the work
// of the window or grid on the calling thread's kept connection to the store.
#include "vellmark/Runtime.h"

#include "TDesignCodes.h"
#include "TKeptConnections.h"
#include "TLiveForm.h"
#include "TLiveFormStore.h"
#include "TLiveLayouts.h"
#include "TLiveGrid.h"
#include "TLiveGridStore.h"
#include "TRuntimeConnection.h"

#include "design/TRevisionSummary.h"
#include "store/TOsUser.h"
#include "store/TStoreLog.h"
#include "store/TStoreReason.h"

#include <QHash>
#include <QTableView>
#include <QWidget>

#include <exception>

namespace vellmark {

namespace {

// Fills in the error alone; ok is set to true only at the successful exits of the work functions.
RuntimeReport failure(const QString& error)
{
    RuntimeReport report;
    report.error = error;
    return report;
}

// A store failure as the host reads it: the store's own reason, never a
// driver's text, which goes to the store's log.
RuntimeReport storeFailure(const char* what, const QString& problem)
{
    qCInfo(lcStore).noquote() << problem;
    // Both values go into one arg call, so a "%1" inside the reason is not taken for a
    // placeholder.
    return failure(QStringLiteral("%1 failed: %2").arg(QLatin1StringView(what), UserReason(problem)));
}

// Returns an empty text when the input can be used. A code of spaces alone counts as blank, but
// the callers pass the code on untrimmed.
QString checkInput(const QObject* target, const char* what, const QString& designCode)
{
    if (!target)
        return QStringLiteral("no %1 was given").arg(QLatin1StringView(what));
    if (designCode.trimmed().isEmpty())
        return QStringLiteral("the design code is blank");
    return {};
}

// A host calls these from its event handlers: nothing may escape into them.
template<typename TWork>
RuntimeReport guarded(TWork work)
{
    // The work runs inside this call, and what it throws becomes a failed report. An exception not
    // derived from std::exception carries no text to pass on.
    try {
        return work();
    } catch (const std::exception& e) {
        return failure(QStringLiteral("unexpected failure: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        return failure(QStringLiteral("unexpected failure"));
    }
}

// Compares the window's controls with what the store has registered and writes only when the two
// differ, so repeating the call on an unchanged window costs reads alone. The checks of the input
// and of the control names come before the connection is fetched, so a window that fails them
// causes no store access.
RuntimeReport registerFormWork(QWidget* form, const QString& designCode, const QString& connectionString)
{
    if (const QString problem = checkInput(form, "window", designCode); !problem.isEmpty())
        return failure(problem);
    const QList<TLiveControl> controls = TLiveForm::controls(form);
    if (const QString name = TLiveForm::duplicateName(controls); !name.isEmpty())
        return failure(QStringLiteral("two controls of the window are named %1").arg(name));

    QString error;
    TRuntimeConnection* connection = TKeptConnections::forThread(connectionString, error);
    // The error from forThread is returned as it stands, without the prefix and log entry that
    // storeFailure adds.
    if (!connection)
        return failure(error);
    TLiveFormStore store(*connection);
    // Where layouts place the controls, the places they give.
    TLiveLayouts::settle(form);
    // One description serves both the comparison with the registered rows and the write further
    // down, so both see the same geometry. It has to follow settle, or it could hold places the
    // layouts are about to change.
    const QList<TControlRecord> coded = TLiveForm::describe(form, controls);
    TLiveFormStore::TRegistered registered;
    if (const QString problem = store.readRegistered(designCode, coded, registered); !problem.isEmpty()) {
        bool hasDefaults = true;
        // The special message needs three things: the read failed on a missing table, the probe
        // itself succeeded, and it found no default table. When a different table is missing, or
        // the probe fails too, the general report below is used; hasDefaults starts as true so
        // that an unanswered probe blames nothing.
        if (IsMissingTableReason(problem) && store.probeDefaultTable(hasDefaults).isEmpty() && !hasDefaults)
            return failure(QStringLiteral("the design store has no table SD_FormControl_Default; "
                                          "add it from this version's schema"));
        return storeFailure("reading the design store", problem);
    }
    RuntimeReport report;
    if (registered.holds()) {
        // Registered as coded already: nothing to write.
        report.orphaned = registered.orphaned;
        report.ok = true;
        return report;
    }
    const QString problem = store.registerControls(designCode, form->height(), coded,
                                                   TRevisionSummary::note(OsUserName(), QStringLiteral("register")),
                                                   report.added, report.orphaned);
    // storeFailure builds a new report, so names already placed in added or orphaned are not
    // returned with an error.
    if (!problem.isEmpty())
        return storeFailure("registering the window", problem);
    report.ok = true;
    return report;
}

// Reads the design first and changes the window afterwards: both store reads come before the
// resize and the apply calls, so a failed read returns before them. Controls without a stored
// record are left out of the designed list and of the applied names.
RuntimeReport applyFormWork(QWidget* form, const QString& designCode, const QString& connectionString)
{
    if (const QString problem = checkInput(form, "window", designCode); !problem.isEmpty())
        return failure(problem);
    QString error;
    TRuntimeConnection* connection = TKeptConnections::forThread(connectionString, error);
    if (!connection)
        return failure(error);
    const QList<TLiveControl> controls = TLiveForm::controls(form);
    TLiveFormStore::TLiveDesign design;
    if (const QString problem = TLiveFormStore(*connection).readDesign(designCode, controls, design);
        !problem.isEmpty())
        return storeFailure("reading the window's design", problem);

    RuntimeReport report;
    QList<TDesignedControl> designed;
    // The records run parallel to controls, an empty entry meaning that the store has no design
    // for that control. With controls A, B and C and records at 0 and 2, applied becomes A, C.
    for (qsizetype control = 0; control < controls.size(); ++control)
        if (const std::optional<TControlRecord>& record = design.records.at(control)) {
            // The pointer refers into design.records, so that list must stay alive and unchanged
            // for as long as designed is in use.
            designed.append({controls.at(control), &*record});
            report.applied << controls.at(control).name;
        }
    // Where layouts place controls, the design moves those that differ from
    // the window as registered.
    QHash<QString, QRect> coded;
    // The registered geometries cost another query, so they are read only when placeAny reports
    // true; otherwise coded stays empty.
    if (TLiveLayouts::placeAny(designed))
        if (const QString problem = TLiveFormStore(*connection).readCodedGeometries(designCode, coded);
            !problem.isEmpty())
            return storeFailure("reading the window's design", problem);
    // Only the height comes from the design: a window of 640 x 480 with a stored height of 600
    // becomes 640 x 600. A missing, zero or negative height leaves the size alone.
    if (design.parentHeight && *design.parentHeight > 0)
        form->resize(form->width(), *design.parentHeight);
    const TLiveLayouts layouts(form, designed, coded);
    for (const auto& [control, record] : designed)
        TLiveForm::apply(control, *record, layouts.designedPosition(control.widget));
    // Called once, after the last control has been applied.
    layouts.finish();
    // The tab order as the designer shows it: by tabOrder, ties in the order
    // the rows are built.
    QList<std::pair<QWidget*, int>> tabOrders;
    tabOrders.reserve(design.rowOrder.size());
    // rowOrder holds indexes into controls, and each must belong to a control with a record,
    // because the optional is read directly. An order of 2, 0 lists the third control before the
    // first, and that sequence is what settles equal tabOrder values.
    for (const qsizetype control : std::as_const(design.rowOrder))
        tabOrders.append({controls.at(control).widget, design.records.at(control)->tabOrder});
    TLiveForm::applyTabOrder(tabOrders);
    report.ok = true;
    return report;
}

// Works like the registration of a window: the columns as coded are compared with the registered
// ones, and registerColumns runs only when they differ.
RuntimeReport registerGridWork(QTableView* view, const QString& designCode, const QString& connectionString)
{
    if (const QString problem = checkInput(view, "grid", designCode); !problem.isEmpty())
        return failure(problem);
    // The columns are described from a view that has a model, so a view without one is turned away
    // before the store is used.
    if (!view->model())
        return failure(QStringLiteral("the grid has no model"));
    QString error;
    TRuntimeConnection* connection = TKeptConnections::forThread(connectionString, error);
    if (!connection)
        return failure(error);
    TLiveGridStore store(*connection);
    const QList<TColumnRecord> coded = TLiveGrid::describe(view);
    TLiveGridStore::TRegistered registered;
    if (const QString problem = store.readRegistered(designCode, registered); !problem.isEmpty())
        return storeFailure("registering the grid", problem);
    RuntimeReport report;
    if (registered.holds(coded)) {
        // Orphaned columns are reported even when nothing is written, so the host learns of them
        // on repeated calls as well.
        report.orphaned = registered.orphans(coded);
        report.ok = true;
        return report;
    }
    const QString problem = store.registerColumns(designCode, coded,
                                                  TRevisionSummary::note(OsUserName(), QStringLiteral("register")),
                                                  report.added, report.orphaned);
    if (!problem.isEmpty())
        return storeFailure("registering the grid", problem);
    report.ok = true;
    return report;
}

// The stored columns are read completely before the view is touched, so a failed read leaves the
// grid as it was.
RuntimeReport applyGridWork(QTableView* view, const QString& designCode, const QString& connectionString)
{
    if (const QString problem = checkInput(view, "grid", designCode); !problem.isEmpty())
        return failure(problem);
    if (!view->model())
        return failure(QStringLiteral("the grid has no model"));
    QString error;
    TRuntimeConnection* connection = TKeptConnections::forThread(connectionString, error);
    if (!connection)
        return failure(error);
    QList<TColumnRecord> stored;
    if (const QString problem = TLiveGridStore(*connection).readColumns(designCode, stored);
        !problem.isEmpty())
        return storeFailure("reading the grid's design", problem);
    RuntimeReport report;
    report.applied = TLiveGrid::apply(view, stored);
    report.ok = true;
    return report;
}

} // namespace

// Does its own catching because guarded returns a RuntimeReport, while this call returns
// DesignCodes. The error text alone decides the outcome: ok is derived from it at the end.
DesignCodes listDesignCodes(const QString& connectionString)
{
    DesignCodes codes;
    try {
        // forThread puts its reason into codes.error when it returns null; otherwise the result of
        // read replaces the text, and is empty on success.
        if (TRuntimeConnection* connection = TKeptConnections::forThread(connectionString, codes.error))
            codes.error = TDesignCodes::read(connection->db(), codes.forms, codes.grids);
    } catch (const std::exception& e) {
        codes.error = QStringLiteral("unexpected failure: %1").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        codes.error = QStringLiteral("unexpected failure");
    }
    codes.ok = codes.error.isEmpty();
    if (!codes.ok) {
        // The forms are read before the grids, so a failure on the grids would otherwise return a
        // filled forms list beside an error.
        codes.forms.clear();
        codes.grids.clear();
    }
    return codes;
}

RuntimeReport registerForm(QWidget* form, const QString& designCode, const QString& connectionString)
{
    // Capturing by reference works because guarded finishes the work before it returns.
    return guarded([&] { return registerFormWork(form, designCode, connectionString); });
}

RuntimeReport applyForm(QWidget* form, const QString& designCode, const QString& connectionString)
{
    return guarded([&] { return applyFormWork(form, designCode, connectionString); });
}

RuntimeReport registerGrid(QTableView* view, const QString& designCode, const QString& connectionString)
{
    return guarded([&] { return registerGridWork(view, designCode, connectionString); });
}

RuntimeReport applyGrid(QTableView* view, const QString& designCode, const QString& connectionString)
{
    return guarded([&] { return applyGridWork(view, designCode, connectionString); });
}

} // namespace vellmark
