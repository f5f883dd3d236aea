#include "TKeptConnections.h"

#include "TRuntimeConnection.h"

#include "store/TConnectionSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThreadStorage>

#include <map>
#include <memory>
#include <optional>

namespace {

// The store the last connection string asked for stands for, composed again
// only when that string, the settings file or the password variable changed.
class TLastTarget
{
public:
    const TRuntimeTarget& of(const QString& hostConnectionString);
    // The target's ODBC driver and connection string, which tell its connection.
    const QString& key() const { return FKey; }

private:
    struct TSources
    {
        QString host;
        bool iniExists = false;
        qint64 iniModified = 0; // ms since the epoch
        qint64 iniSize = 0;
        QString password;

        bool operator==(const TSources&) const = default;
    };

    QFileInfo FIni{IniFileName()};
    bool FReadsSettings = true; // TakesSettingsFile of the last string
    std::optional<TSources> FSources;
    // Whether the file was older than its time stamp can tell apart when it
    // was read: a file written again within the same second keeps its time
    // stamp on some file systems.
    bool FSettled = false;
    TRuntimeTarget FTarget;
    QString FKey;
};

const TRuntimeTarget& TLastTarget::of(const QString& hostConnectionString)
{
    constexpr qint64 StampResolution = 2000; // ms
    TSources sources{hostConnectionString, false, 0, 0, TConnectionSettings::environmentPassword()};
    if (!FSources || FSources->host != hostConnectionString)
        FReadsSettings = TakesSettingsFile(hostConnectionString);
    if (FReadsSettings) {
        FIni.refresh();
        sources.iniExists = FIni.exists();
        sources.iniModified = sources.iniExists ? FIni.lastModified().toMSecsSinceEpoch() : 0;
        sources.iniSize = FIni.size();
    }
    if (!FSettled || sources != FSources) {
        FSettled = QDateTime::currentMSecsSinceEpoch() - sources.iniModified > StampResolution;
        FTarget = RuntimeTarget(hostConnectionString);
        FKey = FTarget.odbcDriver + u'\n' + FTarget.connectionString;
        FSources = std::move(sources);
    }
    return FTarget;
}

// One thread's connections, by the ODBC driver and the connection string.
class TThreadConnections
{
    Q_DISABLE_COPY_MOVE(TThreadConnections)

public:
    TThreadConnections();
    ~TThreadConnections();

    TLastTarget lastTarget;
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
    if (!all.perThread.hasLocalData())
        all.perThread.setLocalData(new TThreadConnections);
    TThreadConnections& thread = *all.perThread.localData();
    const TRuntimeTarget& target = thread.lastTarget.of(connectionString);
    const QString& key = thread.lastTarget.key();
    auto& byKey = thread.byKey;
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
