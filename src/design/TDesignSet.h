// Designs as stored rows, apart from any window: a window's header, controls
// and registered defaults, a grid's main row and columns, read from a store
// in a stable order. What export writes and import compares.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

// One stored row: column -> value, in the schema's spelling of the columns;
// the store's id and the design code are not part of it.
using TDesignRow = QMap<QString, QVariant>;

// A table that holds part of a design.
struct TDesignTable
{
    QString table;
    QString kind;      // TDesignHistory::FormKind or GridKind
    QString section;   // its name in a design file: "header", "controls", ...
    QString keyColumn; // the row within the design; empty: one row per design
    QString rowNoun;   // how a row is named in reports: "control", "column", ...

    bool single() const { return keyColumn.isEmpty(); }
    static const QList<TDesignTable>& all();
    static const TDesignTable* find(const QString& kind, const QString& section);
};

struct TStoredDesign
{
    QString designCode;
    QString kind;
    QMap<QString, QList<TDesignRow>> rows; // by table

    QList<TDesignRow> rowsOf(const QString& table) const { return rows.value(table); }
};

namespace TDesignSet {

// The columns of table as this release stores them, without id and designCode.
QStringList columns(const QSqlDatabase& db, const QString& table);

// The key of a row as the store compares it (without regard to case).
QString keyOf(const TDesignTable& table, const TDesignRow& row);

// Sorts rows by their key without regard to case, then by all their values,
// so that every backend gives one order.
void sortRows(const TDesignTable& table, QList<TDesignRow>& rows);

struct TRead
{
    QList<TStoredDesign> designs; // by design code, forms before grids
    QString error;
};

// The designs of the store, or only those with the codes given (compared
// without regard to case). Reads inside whatever transaction db has open.
TRead read(const QSqlDatabase& db, const QStringList& designCodes = {});

} // namespace TDesignSet
