/*
 * Works out which version a store is at and words the answer for reports, users and callers.
 * read() trusts the version table when it holds a row and otherwise infers the version from the
 * tables present. requireCurrent() builds on read(), while name() and userRefusal() only turn a
 * number into text. Errors travel beside the version in TReading and must be looked at first,
 * because a failed reading also carries Empty.
 */
#include "TStoreVersion.h"

#include "TStoreCatalog.h"
#include "TStoreReason.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace TStoreVersion {

QString name(int version)
{
    switch (version) {
    case Empty: return QStringLiteral("empty (no design store tables)");
    case HostTables: return QStringLiteral("none (the host application's tables)");
    case FirstRelease: return QStringLiteral("1 (first release, no version table)");
    case Current: return QStringLiteral("%1 (current)").arg(version);
    }
    // Reached only by numbers above 2 or below -1: 3 gives "3 (newer than this release)", -4 just
    // "-4".
    return version > Current ? QStringLiteral("%1 (newer than this release)").arg(version) : QString::number(version);
}

TReading read(const QSqlDatabase& db, const TStoreCatalog& catalog)
{
    if (catalog.hasTable(QLatin1String(Table))) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("select max(version) from SD_Store_Version")))
            return {Empty, StoreReason(query.lastError(), db.driver()->dbmsType())};
        // An emptied version table says nothing: the tables tell as below.
        if (query.next() && !query.value(0).isNull())
            return {query.value(0).toInt(), {}};
    }
    // One of these tables is enough to make the store not empty, and SD_FormControl_Default alone
    // decides between 1 and 0. A current store whose version table was emptied thus reads as 1 and
    // is refused until it is upgraded.
    for (const char* table : {"SD_FormControl_Design", "SD_FormControl_Design_sub", "SD_FormGrid_Main",
                              "SD_FormGrid_Design", "SD_FormControl_Default"})
        if (catalog.hasTable(QLatin1String(table)))
            return {catalog.hasTable(QStringLiteral("SD_FormControl_Default")) ? FirstRelease : HostTables, {}};
    return {Empty, {}};
}

TReading read(const QSqlDatabase& db)
{
    TStoreCatalog catalog;
    if (QString problem = readStoreCatalog(db, catalog); !problem.isEmpty())
        return {Empty, problem};
    return read(db, catalog);
}

QString userRefusal(int version)
{
    if (version == Current)
        return {};
    // Tested before the comparisons, since Empty is -1 and would otherwise pass for an old store
    // and be sent to upgrade, which refuses one without tables.
    if (version == Empty)
        return QCoreApplication::translate("TStoreVersion",
                                           "设计库中没有设计表。请管理员运行 vellmark-store init 建立设计库。");
    if (version > Current)
        return QCoreApplication::translate("TStoreVersion",
                                           "设计库的版本为 %1，比本程序需要的版本 %2 新。请使用与设计库相配的新版本程序。")
            .arg(version)
            .arg(Current);
    return QCoreApplication::translate("TStoreVersion",
                                       "设计库的版本为 %1，本程序需要版本 %2。请管理员运行 vellmark-store upgrade 升级设计库。")
        .arg(version)
        .arg(Current);
}

QString requireCurrent(const QSqlDatabase& db)
{
    const TReading reading = read(db);
    if (!reading.error.isEmpty())
        return reading.error;
    if (reading.version == Current)
        return {};
    if (reading.version > Current)
        return QStringLiteral("the design store is at version %1, newer than this release's %2: use the release "
                              "that made it")
            .arg(reading.version)
            .arg(Current);
    return QStringLiteral("the design store is at version %1, older than this release's %2: run vellmark-store upgrade")
        .arg(name(reading.version))
        .arg(Current);
}

} // namespace TStoreVersion
