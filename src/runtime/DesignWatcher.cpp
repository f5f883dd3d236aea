// The host side's design watcher: the store's watch (store/TDesignWatch.h) on
// a connection opened as the host side opens its connections.
#include "vellmark/Runtime.h"

#include "TRuntimeConnection.h"

#include "store/TDesignWatch.h"

namespace vellmark {

DesignWatcher::DesignWatcher(const QString& connectionString, QObject* parent)
    : QObject(parent)
    , FWatch(new TDesignWatch(
          [connectionString](const QString& name) {
              return OpenRuntimeStore(name, RuntimeTarget(connectionString));
          },
          this))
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
