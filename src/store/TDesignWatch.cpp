#include "TDesignWatch.h"

#include "TDesignHistory.h"
#include "TStoreConnection.h"
#include "TStoreLog.h"
#include "TStoreReason.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>

#include <optional>

namespace {

// Every revision names each design it changed in its change rows, and the
// index on (designCode, revisionId) answers this without reading a table.
const QString SelectNewest = QStringLiteral("select max(revisionId) from SD_Design_Change where designCode=?");
const QString SelectChangeCounter = QStringLiteral("PRAGMA data_version");

QString failure(const QSqlQuery& query)
{
    return StoreReason(query.lastError(), query.driver() ? query.driver()->dbmsType() : QSqlDriver::UnknownDbms);
}

// The first column of the one row query returns, 0 for none or null; nothing
// when it failed.
std::optional<qint64> readNumber(QSqlQuery& query)
{
    if (!query.exec())
        return std::nullopt;
    const qint64 value = query.next() ? query.value(0).toLongLong() : 0;
    if (query.lastError().isValid())
        return std::nullopt;
    // A read left open would hold the embedded store's file against writers.
    query.finish();
    return value;
}

} // namespace

int TDesignWatch::interval(TMethod method)
{
    return method == TMethod::ChangeCounter ? 1000 : 2000;
}

TDesignWatch::TDesignWatch(TOpen open, QObject* parent)
    : QObject(parent)
    , FOpen(std::move(open))
    , FName(QStringLiteral("vellmark.watch.") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , FTimer(new QTimer(this))
{
    connect(FTimer, &QTimer::timeout, this, &TDesignWatch::tick);
    this->open();
}

TDesignWatch::~TDesignWatch()
{
    FNewest.reset();
    FCounter.reset();
    TStoreConnection::remove(FName);
}

void TDesignWatch::watch(const QString& designCode)
{
    if (designCode.isEmpty() || watched(designCode))
        return;
    FWatched << TWatched{designCode};
    if (!connected())
        return;
    // What changes from now on is told.
    if (const std::optional<qint64> newest = readNewest(designCode)) {
        if (TWatched* added = watched(designCode)) {
            added->newest = *newest;
            added->known = true;
        }
    }
}

void TDesignWatch::unwatch(const QString& designCode)
{
    FWatched.removeIf(
        [&](const TWatched& each) { return each.designCode.compare(designCode, Qt::CaseInsensitive) == 0; });
}

TDesignWatch::TWatched* TDesignWatch::watched(const QString& designCode)
{
    for (TWatched& each : FWatched)
        if (each.designCode.compare(designCode, Qt::CaseInsensitive) == 0)
            return &each;
    return nullptr;
}

void TDesignWatch::open()
{
    QString problem = FOpen(FName);
    if (problem.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::database(FName, false);
        FMethod = db.driverName() == u"QPSQL"     ? TMethod::Listen
                  : db.driverName() == u"QSQLITE" ? TMethod::ChangeCounter
                                                  : TMethod::Poll;
        // Not forward only: the PostgreSQL driver then reads a result a row
        // at a time, and a result left unread holds back the notifications
        // that arrive after it.
        FNewest = std::make_unique<QSqlQuery>(db);
        if (!FNewest->prepare(SelectNewest))
            problem = failure(*FNewest);
        if (problem.isEmpty() && FMethod == TMethod::Listen) {
            QSqlDriver* driver = db.driver();
            connect(driver, &QSqlDriver::notification, this, &TDesignWatch::notified, Qt::UniqueConnection);
            if (!driver->subscribeToNotification(TDesignHistory::ChangeChannel))
                problem = StoreReason(driver->lastError(), QSqlDriver::PostgreSQL);
        }
        if (problem.isEmpty() && FMethod == TMethod::ChangeCounter) {
            FCounter = std::make_unique<QSqlQuery>(db);
            const std::optional<qint64> counter =
                FCounter->prepare(SelectChangeCounter) ? readNumber(*FCounter) : std::nullopt;
            if (counter)
                FDataVersion = *counter;
            else
                problem = failure(*FCounter);
        }
    }
    if (!problem.isEmpty()) {
        lose(problem);
        return;
    }
    if (!FError.isEmpty())
        qCInfo(lcStore).noquote() << "the design watch" << FName << "is connected again";
    FError.clear();
    FTimer->start(interval(FMethod));
    // What changed while there was no connection is told now.
    checkAll();
}

void TDesignWatch::lose(const QString& reason)
{
    qCInfo(lcStore).noquote() << "the design watch" << FName << "has no connection:" << reason;
    FError = reason;
    FNewest.reset();
    FCounter.reset();
    TStoreConnection::remove(FName);
    FTimer->start(interval(FMethod));
}

void TDesignWatch::tick()
{
    if (!connected()) {
        open();
        return;
    }
    switch (FMethod) {
    case TMethod::Listen:
        // The driver knows from the connection's state, without asking the server.
        if (!QSqlDatabase::database(FName, false).isOpen())
            lose(StoreReason(QSqlError({}, {}, QSqlError::ConnectionError), QSqlDriver::PostgreSQL));
        return;
    case TMethod::ChangeCounter:
        if (const std::optional<qint64> counter = readNumber(*FCounter); !counter)
            lose(failure(*FCounter));
        else if (std::exchange(FDataVersion, *counter) != *counter)
            checkAll();
        return;
    case TMethod::Poll:
        checkAll();
        return;
    }
}

std::optional<qint64> TDesignWatch::readNewest(const QString& designCode)
{
    FNewest->bindValue(0, designCode);
    const std::optional<qint64> newest = readNumber(*FNewest);
    if (!newest)
        lose(failure(*FNewest));
    return newest;
}

void TDesignWatch::checkAll()
{
    // Every design is read before any is told: a connection lost half way
    // leaves them all to be read again when it is back.
    QList<std::pair<QString, qint64>> read;
    for (const TWatched& each : std::as_const(FWatched)) {
        const std::optional<qint64> newest = readNewest(each.designCode);
        if (!newest)
            return;
        read.append({each.designCode, *newest});
    }
    QStringList changed;
    for (const auto& [designCode, newest] : std::as_const(read))
        if (TWatched* each = watched(designCode)) {
            if (each->known && newest != 0 && newest != each->newest)
                changed << each->designCode;
            each->newest = newest;
            each->known = true;
        }
    tell(changed);
}

void TDesignWatch::notified(const QString& name, QSqlDriver::NotificationSource, const QVariant& payload)
{
    if (name != TDesignHistory::ChangeChannel || !connected())
        return;
    TWatched* each = watched(payload.toString());
    if (!each)
        return;
    const QString designCode = each->designCode;
    const std::optional<qint64> newest = readNewest(designCode);
    each = watched(designCode);
    if (!newest || !each)
        return;
    const bool changed = each->known && *newest != 0 && *newest != each->newest;
    each->newest = *newest;
    each->known = true;
    if (changed)
        tell({designCode});
}

void TDesignWatch::tell(const QStringList& designCodes)
{
    // A receiver may unwatch designs, or end the watch.
    const QPointer<TDesignWatch> alive(this);
    for (const QString& designCode : designCodes) {
        if (!alive)
            return;
        if (watched(designCode))
            emit designChanged(designCode);
    }
}
