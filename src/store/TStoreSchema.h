// What each window needs of the design store's tables, checked when it opens:
// a damaged store (a table or a key column gone) is named to the user before
// anything is read or written, rather than failing in raw driver text or,
// without the grid table's id, duplicating every column row at each save. A
// store that cannot be read (busy, unreachable) is no damaged one: the check
// says why it could not look, and looks no further.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

struct TTableNeed
{
    QString table;
    QStringList columns;
};

namespace TStoreSchema {

QList<TTableNeed> formDesigner();
QList<TTableNeed> gridDesigner();
// The control list shows whatever columns the rows have; it needs only what
// its statement selects and orders by.
QList<TTableNeed> controlList();

// What a check found: the first table or column missing, in Chinese, or the
// store's reason why a table could not be read; both empty when db has every
// table and column in needs. Names compare without regard to case.
struct TCheck
{
    QString missing;
    QString readFailure;

    bool passed() const { return missing.isEmpty() && readFailure.isEmpty(); }
};
[[nodiscard]] TCheck check(const QSqlDatabase& db, const QList<TTableNeed>& needs);

} // namespace TStoreSchema
