// The load run: host processes applying a window's design in a loop and
// designer processes saving moves of their own controls through GetDllForm,
// all at once on one PostgreSQL store (the test server of scripts/test.sh,
// found by its VELLMARK_TEST_PG* variables). Prints apply latency p50 and
// p99, applies and saves per second and the errors, then checks that the
// store holds every save. Exits 0 only when nothing failed and nothing was lost.
//
//   bench_load [--seconds 60] [--hosts 8] [--designers 2] [--controls 200]
//
// It starts copies of itself with --host N or --designer N for the processes.
#include "TLoadCheck.h"
#include "TLoadDesigner.h"
#include "TLoadHost.h"
#include "TLoadWindow.h"

#include "TTestStore.h"

#include "vellmark/Runtime.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// A process that has not finished this long after the run's end is stopped.
const int GraceMs = 120000;

// The driver fills this from its own command line and hands the processes what they need as
// arguments. With host and designer both at -1 the program is the driver.
struct TOptions
{
    int seconds = 60;
    int hosts = 8;
    int designers = 2;
    int controls = 200;
    int host = -1;     // this process is host N
    int designer = -1; // this process is designer N
    QString connection;
    qint64 fromMs = 0; // the processes' loops run from then ...
    qint64 untilMs = 0; // ... until then
};

// Reads the command line into options and returns false when a checked number is malformed or out
// of its range. QCommandLineParser::process ends the program itself for --help or an unknown
// option, so neither comes back here.
bool parse(const QStringList& arguments, TOptions& options)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("How long the run lasts."),
                                     QStringLiteral("n"), QStringLiteral("60"));
    const QCommandLineOption hosts(QStringLiteral("hosts"), QStringLiteral("Host processes."), QStringLiteral("n"),
                                   QStringLiteral("8"));
    const QCommandLineOption designers(QStringLiteral("designers"), QStringLiteral("Designer processes."),
                                       QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption controls(QStringLiteral("controls"), QStringLiteral("Controls of the window."),
                                      QStringLiteral("n"), QStringLiteral("200"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Run as host process n."),
                                  QStringLiteral("n"));
    const QCommandLineOption designer(QStringLiteral("designer"), QStringLiteral("Run as designer process n."),
                                      QStringLiteral("n"));
    const QCommandLineOption connection(QStringLiteral("connection"), QStringLiteral("The store (processes)."),
                                        QStringLiteral("text"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("Epoch ms the run starts (processes)."),
                                  QStringLiteral("ms"));
    const QCommandLineOption until(QStringLiteral("until"), QStringLiteral("Epoch ms the run ends (processes)."),
                                   QStringLiteral("ms"));
    parser.addOptions({seconds, hosts, designers, controls, host, designer, connection, from, until});
    parser.process(arguments);
    // An option that has a default is parsed even when absent, so the default text above decides,
    // not the initial value in TOptions. One without a default, host or designer, is accepted when
    // absent and its -1 stays.
    const auto number = [&parser](const QCommandLineOption& option, int low, int high, int& value) {
        if (!parser.isSet(option) && option.defaultValues().isEmpty())
            return true;
        bool ok = false;
        value = parser.value(option).toInt(&ok);
        return ok && value >= low && value <= high;
    };
    options.connection = parser.value(connection);
    options.fromMs = parser.value(from).toLongLong();
    options.untilMs = parser.value(until).toLongLong();
    return number(seconds, 1, 600, options.seconds) && number(hosts, 0, 32, options.hosts)
           && number(designers, 0, 8, options.designers) && number(controls, 10, 2000, options.controls)
           && number(host, 0, 31, options.host) && number(designer, 0, 7, options.designer);
}

void print(const QJsonObject& result)
{
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // Takes an element of the sorted list without interpolating: of 200 values, p 0.5 gives index
    // 100. The min keeps the index inside the list when p is 1.
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * double(values.size()))));
}

// Registers the window, starts the processes, collects one result from each and compares the
// designers' reports with the store. Returns 2 when the store cannot be opened, 1 when registering
// failed, an error was counted or the check found a problem, and 0 otherwise.
int drive(const TOptions& options)
{
    TTestStore store(TTestBackend::PostgreSql);
    if (!store.isOpen()) {
        std::fprintf(stderr, "bench_load needs the PostgreSQL test server: %s\n", qPrintable(store.why()));
        return 2;
    }
    {
        // The window has to be in the store before a process starts, as the hosts apply it and the
        // designers open it by the same design code. This copy is only needed for registering and
        // is gone at the end of the block.
        const std::unique_ptr<QWidget> window(TLoadWindow::build(options.controls));
        const vellmark::RuntimeReport registered =
            vellmark::registerForm(window.get(), TLoadWindow::DesignCode, store.connectionString());
        if (!registered.ok) {
            std::fprintf(stderr, "cannot register the window: %s\n", qPrintable(registered.error));
            return 1;
        }
    }

    // Every process gets ready (a designer opens its window), then all start
    // their loops at once and end them at the same moment.
    const qint64 fromMs = QDateTime::currentMSecsSinceEpoch() + 10000;
    // Both moments are absolute, so a process that gets ready later than fromMs starts late but
    // still aims at the same end as the others.
    const qint64 untilMs = fromMs + qint64(options.seconds) * 1000;
    QList<std::shared_ptr<QProcess>> processes;
    const auto start = [&](const QString& role, int index) {
        auto process = std::make_shared<QProcess>();
        // Error output passes through to the driver's own, while standard output stays readable
        // here for the result.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {role, QString::number(index), QStringLiteral("--controls"), QString::number(options.controls),
                        QStringLiteral("--designers"), QString::number(options.designers),
                        QStringLiteral("--connection"), store.connectionString(), QStringLiteral("--from"),
                        QString::number(fromMs), QStringLiteral("--until"), QString::number(untilMs)});
        processes << process;
    };
    // Hosts go first and designers after them, each in index order. The code below finds the
    // results by that order, so the two must change together.
    for (int i = 0; i < options.hosts; ++i)
        start(QStringLiteral("--host"), i);
    for (int i = 0; i < options.designers; ++i)
        start(QStringLiteral("--designer"), i);

    QList<QJsonObject> results;
    int errors = 0;
    QStringList firstErrors;
    for (const auto& process : std::as_const(processes)) {
        // The waits run one after another against the same limit, untilMs plus GraceMs. Once that
        // has passed, a process still gets one second, and the value never reaches -1, which
        // waitForFinished takes as no time limit.
        const qint64 left = std::max<qint64>(untilMs + GraceMs - QDateTime::currentMSecsSinceEpoch(), 1000);
        if (!process->waitForFinished(int(left))) {
            process->kill();
            process->waitForFinished();
        }
        const QJsonObject result = QJsonDocument::fromJson(process->readAllStandardOutput().trimmed()).object();
        // A process reports its own errors inside the JSON and still exits 0, so a crash, another
        // exit code or an empty result counts as one more error.
        if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0 || result.isEmpty()) {
            ++errors;
            firstErrors << QStringLiteral("a process ended without its result (exit %1)").arg(process->exitCode());
        }
        errors += result.value(QStringLiteral("errors")).toInt();
        if (const QString first = result.value(QStringLiteral("firstError")).toString(); !first.isEmpty())
            firstErrors << first;
        // Even an empty result is added, so that position i stays the process that was started as
        // number i.
        results << result;
    }

    QList<double> latencies;
    // The latencies of all hosts go into one list, in milliseconds, so the percentiles are over
    // the calls of the whole run and not per host.
    for (int i = 0; i < options.hosts; ++i)
        for (const QJsonValue value : results.at(i).value(QStringLiteral("latenciesNs")).toArray())
            latencies << value.toDouble() / 1e6;
    // With the hosts cut off, position d is designer d, from which TLoadCheck derives the user
    // name of its revisions.
    QList<QJsonObject> designers = results.mid(options.hosts);
    qsizetype saves = 0;
    for (const QJsonObject& designer : std::as_const(designers))
        saves += designer.value(QStringLiteral("saves")).toArray().size();
    const QStringList lost = TLoadCheck::lost(store.db(), designers);

    std::printf("load run: %d hosts applying a %d-control window, %d designers saving, %d s, PostgreSQL\n",
                options.hosts, options.controls, options.designers, options.seconds);
    std::printf("  applies: %lld (%.1f/s), latency p50 %.1f ms, p99 %.1f ms\n", qlonglong(latencies.size()),
                double(latencies.size()) / options.seconds, percentile(latencies, 0.5), percentile(latencies, 0.99));
    std::printf("  saves: %lld (%.2f/s)\n", qlonglong(saves), double(saves) / options.seconds);
    std::printf("  errors: %d\n", errors);
    for (const QString& error : std::as_const(firstErrors))
        std::printf("    %s\n", qPrintable(error));
    std::printf("  lost: %s\n", lost.isEmpty() ? "nothing (every save is in the store)" : "");
    for (const QString& problem : lost)
        std::printf("    %s\n", qPrintable(problem));
    return errors == 0 && lost.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable when the application object is constructed, so it has to be set
    // before that. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TOptions options;
    if (!parse(app.arguments(), options)) {
        std::fputs("bench_load: a number is out of range (see --help)\n", stderr);
        return 2;
    }
    // A role number marks a started copy, which runs its loop and prints its result for the
    // driver. If both are given, host wins.
    if (options.host >= 0 || options.designer >= 0) {
        print(options.host >= 0
                  ? TLoadHost::run(options.connection, options.controls, options.fromMs, options.untilMs)
                  : TLoadDesigner::run(options.connection, options.designer, options.designers, options.controls,
                                       options.fromMs, options.untilMs));
        return 0;
    }
    return drive(options);
}
