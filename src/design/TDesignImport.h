// Making a store's designs equal to those of a design file, control by
// control and column by column, in one transaction recorded as one revision.
// Rows the file does not have are kept and reported, or removed with prune.
#pragma once

#include "TDesignSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

struct TFieldChange
{
    QString column;
    QVariant before;
    QVariant after;
};

struct TRowDiff
{
    enum class TKind { Added, Changed, Kept, Removed };

    const TDesignTable* table = nullptr;
    QString key; // the key column's value; empty for the one row of a design
    TKind kind = TKind::Changed;
    QList<TFieldChange> fields; // changed columns; every column of a row added or removed
};

struct TDesignDiff
{
    QString designCode;
    QString kind;
    QList<TRowDiff> rows; // only rows that differ, or that the file lacks
};

struct TImportOptions
{
    bool dryRun = false;
    bool prune = false;
    QString user;           // recorded in the revision
    QStringList designCodes; // only these of the file; all when empty
};

struct TImportResult
{
    QList<TDesignDiff> designs;
    qint64 revisionId = 0; // 0 when nothing was written
    QString error;
};

namespace TDesignImport {

// Compares the file's designs with the store's and, unless dryRun, writes
// the differences and their revision in one transaction: all or nothing.
TImportResult run(const QSqlDatabase& db, const QList<TStoredDesign>& file, const TImportOptions& options);

} // namespace TDesignImport
