#include "TKeptConnections.h"

#include "TRuntimeConnection.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QThreadStorage>

#include <map>
#include <memory>

namespace {

// One thread's connections, by the ODBC driver and the connection string.
class TThreadConnections
{
    Q_DISABLE_COPY_MOVE(TThreadConnections)

public:
    TThreadConnections();
    ~TThreadConnections();

    std::map<QString, std::unique_ptr<TRuntimeConnection>> byKey;
};

// Every thread's connections, so that unloading the library closes them all:
// Qt's thread storage only forgets what it holds when the library is gone.
class TAllConnections
{
    Q_DISABLE_COPY_MOVE(TAllConnections)

public:
    TAllConnections() = default;
    ~TAllConnections();

    QThreadStorage<TThreadConnections*> perThread;
    QMutex mutex;
    QSet<TThreadConnections*> threads;
};

// Constructed as the library loads, destroyed as it unloads (or the process ends).
TAllConnections all;

TThreadConnections::TThreadConnections()
{
    const QMutexLocker lock(&all.mutex);
    all.threads.insert(this);
}

TThreadConnections::~TThreadConnections()
{
    {
        const QMutexLocker lock(&all.mutex);
        all.threads.remove(this);
    }
    byKey.clear();
}

TAllConnections::~TAllConnections()
{
    // At the end of the process the application has already closed the main
    // thread's connections, and the other threads have ended.
    if (!QCoreApplication::instance())
        return;
    perThread.setLocalData(nullptr);
    // Threads still running past the unload keep nothing of the library.
    const QMutexLocker lock(&mutex);
    for (TThreadConnections* thread : std::as_const(threads))
        thread->byKey.clear();
}

} // namespace

namespace TKeptConnections {

TRuntimeConnection* forThread(const QString& connectionString, QString& error)
{
    error.clear();
    const TRuntimeTarget target = RuntimeTarget(connectionString);
    const QString key = target.odbcDriver + u'\n' + target.connectionString;

    if (!all.perThread.hasLocalData())
        all.perThread.setLocalData(new TThreadConnections);
    auto& byKey = all.perThread.localData()->byKey;
    if (const auto kept = byKey.find(key); kept != byKey.end()) {
        if (!kept->second->fileReplaced())
            return kept->second.get();
        byKey.erase(kept);
    }
    auto connection = std::make_unique<TRuntimeConnection>(target);
    if (!connection->error().isEmpty()) {
        error = connection->error();
        return nullptr;
    }
    return byKey.emplace(key, std::move(connection)).first->second.get();
}

} // namespace TKeptConnections
