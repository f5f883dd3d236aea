// The versions of the design store. A store made by this release, or brought
// up to it by `vellmark-store upgrade`, records its version in SD_Store_Version;
// older stores have no such table and are told apart by what they hold.
#pragma once

#include <QString>

class QSqlDatabase;
struct TStoreCatalog;

namespace TStoreVersion {

// No table of the design store at all.
constexpr int Empty = -1;
// The four tables as host applications made them: no SD_FormControl_Default,
// possibly no id on the control rows, possibly duplicate grid columns.
constexpr int HostTables = 0;
// The store of the first release: sql/ as it was then, no version table.
constexpr int FirstRelease = 1;
// This release: the version table, the history tables, and the last editor
// and time of a grid on SD_FormGrid_Main.
constexpr int Current = 2;

constexpr auto Table = "SD_Store_Version";

// How a version is called in reports ("version 2 (current)").
QString name(int version);

struct TReading
{
    int version = Empty;
    QString error;
};

// The version of the store that catalog describes, read from its version
// table where it has one.
TReading read(const QSqlDatabase& db, const TStoreCatalog& catalog);

// The version of the store db reaches, read as above.
TReading read(const QSqlDatabase& db);

// What a designer or the host is told of a store at version, in the user's
// language: nothing at the current version; an older store (one without a
// version table among them) or an empty one names what the administrator
// runs, a newer one that this release cannot use it.
QString userRefusal(int version);

// Empty when the store is at the current version; otherwise why it cannot be
// used as it is: an older store names `vellmark-store upgrade`.
[[nodiscard]] QString requireCurrent(const QSqlDatabase& db);

} // namespace TStoreVersion
