// Vellmark against the floor and a peer: opening the form layout designer,
// dragging in it, saving it, opening the grid column designer, memory, and
// the host side on a PostgreSQL server.
// Run a Release build; without a display, with QT_QPA_PLATFORM=offscreen.
#include "TBenchSuites.h"
#include "TBenchTable.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>

#include <cstdlib>

namespace {

QtMessageHandler gPreviousHandler = nullptr;

// The offscreen platform says what it cannot do at every window; that is
// no news for a benchmark.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        gPreviousHandler(type, context, message);
}

QString processorName()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    return QSysInfo::currentCpuArchitecture();
}

} // namespace

void expect(bool condition, const char* what)
{
    if (condition)
        return;
    QTextStream(stderr) << "benchmark stopped: expected " << what << "\n";
    std::exit(2);
}

int main(int argc, char* argv[])
{
    gPreviousHandler = qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vellmark against the floor and a QUiLoader peer."));
    parser.addHelpOption();
    const QCommandLineOption quick(QStringLiteral("quick"),
                                   QStringLiteral("Three rounds instead of five, without the largest sizes."));
    const QCommandLineOption only(QStringLiteral("only"), QStringLiteral("Runs the operations whose name has <text>."),
                                  QStringLiteral("text"));
    parser.addOptions({quick, only});
    parser.process(app);

    TBenchOptions options;
    options.quick = parser.isSet(quick);
    options.only = parser.value(only);

    QTextStream(stdout) << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << ", " << processorName() << " ("
                        << QThread::idealThreadCount() << " threads), " << QSysInfo::prettyProductName() << ", Qt "
                        << qVersion() << ", " << QGuiApplication::platformName() << ", medians of "
                        << options.rounds()
#ifdef NDEBUG
                        << " runs\n\n";
#else
                        << " runs, NOT an optimised build\n\n";
#endif
    TBenchTable::printHeader();
    TBenchTable table(options);
    runOpenBench(options, table);
    runDragBench(options, table);
    runSaveBench(options, table);
    runGridBench(options, table);
    runMemoryBench(options, table);
    runLiveBench(options, table);
    return 0;
}
