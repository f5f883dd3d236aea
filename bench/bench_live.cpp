// The host side on a PostgreSQL server: applying a registered window's
// design, and registering it again, against the floor (the same rows read
// with one statement prepared once on a kept connection, the same geometries
// and visibility set, or compared with the defaults, every control found to
// have its row), on loopback and through a proxy that
// delays every packet by a millisecond each way. Each row names the round
// trips each side makes, counted by the proxy. Runs where scripts/test-server.sh
// has started a server (VELLMARK_TEST_PG…).
#include "TBenchFixtures.h"
#include "TBenchSuites.h"
#include "TBenchTable.h"
#include "TDelayProxy.h"
#include "TTestStore.h"

#include "vellmark/Runtime.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#include <memory>

namespace {

constexpr int Controls = 200;
// A call takes about a millisecond and this machine's pace wanders: many rounds
// keep one slow stretch from deciding the median.
constexpr int Rounds = 101;
const QString Code = QStringLiteral("BENCH_LIVE");

std::unique_ptr<QWidget> liveForm(const QList<TBenchControl>& controls)
{
    auto form = std::make_unique<QWidget>();
    form->resize(900, designHeight(controls));
    for (const TBenchControl& control : controls) {
        auto* edit = new QLineEdit(form.get());
        edit->setObjectName(control.name);
        edit->setGeometry(control.bounds);
    }
    return form;
}

// The least work of each job on a kept connection, its statement prepared once.
class TFloorHost
{
public:
    TFloorHost(const QSqlDatabase& db, QWidget* form)
        : FApply(db), FCheck(db)
    {
        for (QWidget* widget : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            FByName.insert(widget->objectName(), widget);
        expect(FApply.prepare(QStringLiteral("select controlName, controlLeft, controlTop, controlWidth, "
                                             "controlHeight, Visible from SD_FormControl_Design_sub "
                                             "where designCode=?")),
               "the floor prepared its read");
        expect(FCheck.prepare(QStringLiteral("select 0, controlName, controlLeft, controlTop, controlWidth, "
                                             "controlHeight, Visible from SD_FormControl_Default "
                                             "where designCode=? union all select 1, controlName, null, null, "
                                             "null, null, null from SD_FormControl_Design_sub "
                                             "where designCode=?")),
               "the floor prepared its check");
    }

    // The window's rows read, each control given its geometry and visibility.
    int apply()
    {
        FApply.bindValue(0, Code);
        expect(FApply.exec(), "the floor read the design");
        int applied = 0;
        while (FApply.next())
            if (QWidget* widget = FByName.value(FApply.value(0).toString())) {
                widget->setGeometry(FApply.value(1).toInt(), FApply.value(2).toInt(), FApply.value(3).toInt(),
                                    FApply.value(4).toInt());
                widget->setVisible(FApply.value(5).toInt() != 0);
                ++applied;
            }
        FApply.finish();
        return applied;
    }

    // The window's defaults and the names of its rows read, the defaults
    // found to be the controls as they are and every control with a row.
    bool registered()
    {
        FCheck.bindValue(0, Code);
        FCheck.bindValue(1, Code);
        expect(FCheck.exec(), "the floor read the defaults");
        int same = 0;
        int rows = 0;
        while (FCheck.next()) {
            const QWidget* widget = FByName.value(FCheck.value(1).toString());
            if (!widget)
                continue;
            if (FCheck.value(0).toInt() == 1)
                ++rows;
            else if (widget->geometry()
                         == QRect(FCheck.value(2).toInt(), FCheck.value(3).toInt(), FCheck.value(4).toInt(),
                                  FCheck.value(5).toInt())
                     && widget->isVisibleTo(widget->parentWidget()) == (FCheck.value(6).toInt() != 0))
                ++same;
        }
        FCheck.finish();
        return same == FByName.size() && rows == FByName.size();
    }

private:
    QSqlQuery FApply;
    QSqlQuery FCheck;
    QHash<QString, QWidget*> FByName;
};

// One way to the server: the connection string the host side takes and the
// floor's own connection, both kept.
struct TRoute
{
    QString name;
    QString connectionString;
    QSqlDatabase floorDb;
};

// The round trips of one call as the proxy counted them, once its
// statements are prepared.
int roundTrips(TDelayProxy& proxy, const std::function<void()>& call)
{
    call();
    proxy.resetRoundTrips();
    call();
    return proxy.roundTrips();
}

void liveRow(TBenchTable& table, const QString& operation, double target, const TRoute& route,
             const std::function<double()>& vellmark, const std::function<double()>& floor, int vellmarkTrips,
             int floorTrips)
{
    TBenchRow row;
    row.operation = QStringLiteral("%1, %2 (round trips: %3, floor %4)")
                        .arg(operation, route.name)
                        .arg(vellmarkTrips)
                        .arg(floorTrips);
    row.n = Controls;
    row.target = target;
    row.rounds = Rounds;
    row.vellmark = vellmark;
    row.floor = floor;
    table.run(row);
}

template<typename TWork>
double timed(TWork work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed());
}

} // namespace

void runLiveBench(const TBenchOptions& options, TBenchTable& table)
{
    const QString apply = QStringLiteral("applyForm");
    const QString reregister = QStringLiteral("registerForm, rows present");
    if (!options.wants(apply) && !options.wants(reregister))
        return;
    TTestStore store(TTestBackend::PostgreSql);
    if (!store.isOpen()) {
        QTextStream(stdout) << "| host side on PostgreSQL | | | | | | | | skipped: " << store.why() << " |\n";
        return;
    }
    const QList<TBenchControl> controls = benchControls(Controls, TFormShape::Edits);
    storeForm(store, Code, controls);
    const quint16 serverPort = quint16(qEnvironmentVariableIntValue("VELLMARK_TEST_PGPORT"));
    TDelayProxy proxy(serverPort, std::chrono::milliseconds(1), std::chrono::minutes(10));
    expect(proxy.port() != 0, "the proxy listened");

    const QString serverAt = QStringLiteral("127.0.0.1,%1;").arg(serverPort);
    const QString direct = store.connectionString();
    expect(direct.contains(serverAt), "the store's connection string names the server's port");
    QSqlDatabase floorDirect = QSqlDatabase::cloneDatabase(store.db(), QStringLiteral("bench.floor.direct"));
    QSqlDatabase floorProxied = QSqlDatabase::cloneDatabase(store.db(), QStringLiteral("bench.floor.proxied"));
    floorProxied.setPort(proxy.port());
    expect(floorDirect.open() && floorProxied.open(), "the floor connected");
    const QList<TRoute> routes{
        {QStringLiteral("loopback"), direct, floorDirect},
        {QStringLiteral("proxy 1 ms each way"),
         QString(direct).replace(serverAt, QStringLiteral("127.0.0.1,%1;").arg(proxy.port())), floorProxied}};

    const std::unique_ptr<QWidget> form = liveForm(controls);
    const std::unique_ptr<QWidget> floorForm = liveForm(controls);
    for (const TRoute& route : routes) {
        const vellmark::RuntimeReport first = vellmark::registerForm(form.get(), Code, route.connectionString);
        expect(first.ok, "the host side registered the window");
    }
    const auto applied = [&](const QString& connectionString) {
        const vellmark::RuntimeReport report = vellmark::applyForm(form.get(), Code, connectionString);
        expect(report.ok && report.applied.size() == Controls, "the host side applied the design");
    };
    const auto registered = [&](const QString& connectionString) {
        const vellmark::RuntimeReport report = vellmark::registerForm(form.get(), Code, connectionString);
        expect(report.ok && report.added.isEmpty(), "the host side found the window registered");
    };
    const QString proxied = routes.last().connectionString;
    TFloorHost proxiedFloor(floorProxied, floorForm.get());
    const int applyTrips = roundTrips(proxy, [&] { applied(proxied); });
    const int floorApplyTrips = roundTrips(proxy, [&] { expect(proxiedFloor.apply() == Controls, "the floor applied"); });
    const int registerTrips = roundTrips(proxy, [&] { registered(proxied); });
    const int floorRegisterTrips = roundTrips(proxy, [&] { expect(proxiedFloor.registered(), "the floor checked"); });

    for (const TRoute& route : routes) {
        auto floor = std::make_shared<TFloorHost>(route.floorDb, floorForm.get());
        if (options.wants(apply))
            liveRow(
                table, apply, 1.3, route, [&] { return timed([&] { applied(route.connectionString); }); },
                [floor] { return timed([&] { expect(floor->apply() == Controls, "the floor applied"); }); },
                applyTrips, floorApplyTrips);
        if (options.wants(reregister))
            liveRow(
                table, reregister, 1.5, route, [&] { return timed([&] { registered(route.connectionString); }); },
                [floor] { return timed([&] { expect(floor->registered(), "the floor checked"); }); },
                registerTrips, floorRegisterTrips);
    }
}
