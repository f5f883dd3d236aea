// What each window needs of the design store's tables, checked when it opens:
// a damaged store (a table or a key column gone) is named to the user before
// anything is read or written, rather than failing in raw driver text or,
// without the grid table's id, duplicating every column row at each save.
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

// Empty when db has every table and column in needs; otherwise, in Chinese,
// the first one missing. Names compare without regard to case.
[[nodiscard]] QString missing(const QSqlDatabase& db, const QList<TTableNeed>& needs);

} // namespace TStoreSchema
