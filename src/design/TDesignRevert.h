// Taking a revision back: the values before it are written again, as a new
// revision, unless someone changed them again since; those are listed and
// nothing is written, unless forced.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

struct TRevertOptions
{
    QStringList rowKeys; // only these controls or columns (without regard to case); all when empty
    bool force = false;  // write back over later changes too
    QString user;        // recorded in the new revision
};

// A value that changed again after the revision.
struct TRevertConflict
{
    QString designCode;
    QString table;
    QString rowKey;
    QString column;   // empty when the whole row is concerned
    QString expected; // as the revision left it, a JSON scalar ("absent" for no row)
    QString current;  // as it is now, likewise
};

struct TRevertResult
{
    qint64 revisionId = 0; // the new revision; 0 when nothing was written
    int rowsWritten = 0;
    QList<TRevertConflict> conflicts;
    QString error;
};

namespace TDesignRevert {

TRevertResult run(const QSqlDatabase& db, qint64 revision, const TRevertOptions& options);

} // namespace TDesignRevert
