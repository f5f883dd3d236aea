// The host side's design watcher: the store's watch (store/TDesignWatch.h) on
// a connection opened as the host side opens its connections.
#include "vellmark/Runtime.h"

#include "store/TConnectionSettings.h"
#include "store/TDesignWatch.h"
#include "store/TStoreConnection.h"
#include "store/TStoreVersion.h"

#include <QSqlDatabase>

namespace {

// The store GetDllForm would work on for this string, at this release's version.
QString openWatchConnection(const QString& connectionName, const QString& connectionString)
{
    const TConnectionSettings settings = TConnectionSettings::load(IniFileName());
    TStoreConnection::TOptions options;
    options.odbcDriver = settings.odbcDriver;
    if (const QString problem =
            TStoreConnection::open(connectionName, SessionConnectionString(connectionString, settings), options);
        !problem.isEmpty())
        return QStringLiteral("cannot open the design store: %1").arg(problem);
    const TStoreVersion::TReading reading = TStoreVersion::read(QSqlDatabase::database(connectionName, false));
    return reading.error.isEmpty() ? TStoreVersion::userRefusal(reading.version)
                                   : QStringLiteral("reading the design store failed: %1").arg(reading.error);
}

} // namespace

namespace vellmark {

DesignWatcher::DesignWatcher(const QString& connectionString, QObject* parent)
    : QObject(parent)
    , FWatch(new TDesignWatch(
          [connectionString](const QString& name) { return openWatchConnection(name, connectionString); }, this))
{
    connect(FWatch, &TDesignWatch::designChanged, this, &DesignWatcher::designChanged);
}

DesignWatcher::~DesignWatcher() = default;

void DesignWatcher::watch(const QString& designCode)
{
    FWatch->watch(designCode);
}

void DesignWatcher::unwatch(const QString& designCode)
{
    FWatch->unwatch(designCode);
}

bool DesignWatcher::ok() const
{
    return FWatch->ok();
}

QString DesignWatcher::error() const
{
    return FWatch->error();
}

} // namespace vellmark
