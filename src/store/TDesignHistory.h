// The history of the designs: one revision per write that changed a design,
// with the columns of each changed row before and after. Every write path
// appends its revision inside its own write transaction, so that the write
// and its record are kept or lost together.
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <functional>

class QSqlDatabase;

struct TColumnChange
{
    QString column;
    QVariant before; // null for a row added
    QVariant after;  // null for a row removed
};

struct TRowChange
{
    enum class TKind { Added, Removed, Changed };

    // The design of the row; empty for the revision's own design.
    QString designCode;
    QString table;
    // The row within the design: controlName, ColumnName; empty for the one
    // row a design has in a table (SD_FormControl_Design, SD_FormGrid_Main).
    QString rowKey;
    TKind kind = TKind::Changed;
    // A row added or removed whole lists all its columns.
    QList<TColumnChange> columns;
};

struct TRevision
{
    qint64 id = 0;
    // The design written, and its kind (TDesignHistory::FormKind or
    // GridKind); empty for a write of several designs, whose rows name theirs.
    QString designCode;
    QString designKind;
    QString user;
    QDateTime time;     // the server's, as read back
    QString writeKind;  // what wrote it: "layout", "grid", "import", "revert", ...
    QString summary;
    QList<TRowChange> rows;
};

// What a write of one design needs to record its revision besides the rows it
// changed: who writes, what kind of write it is, and the one-line summary the
// designers read, made from those rows (see TRevisionSummary).
struct TRevisionNote
{
    QString user;
    QString writeKind;
    std::function<QString(const QList<TRowChange>& rows)> summarize;
};

namespace TDesignHistory {

inline const QString FormKind = QStringLiteral("form");
inline const QString GridKind = QStringLiteral("grid");

// On PostgreSQL every revision is announced on this channel, once for each
// design it changed, with the design code as the payload. The announcement is
// part of the write transaction: listeners hear of it when the write commits,
// and never of a write rolled back (see TDesignWatch).
inline const QString ChangeChannel = QStringLiteral("vellmark_design");

QString kindName(TRowChange::TKind kind);
bool kindFromName(const QString& name, TRowChange::TKind& kind);

struct TAppended
{
    qint64 id = 0; // 0 when nothing was written
    QString error;
};

// Appends revision, stamped with the server's time, inside the write
// transaction the caller holds open on db, and announces it on PostgreSQL
// (ChangeChannel). A revision without changed rows writes and announces
// nothing: an unchanged save leaves no revision.
TAppended append(const QSqlDatabase& db, const TRevision& revision);
// The revision of a write of one design of designKind, made of note and rows, appended as above.
TAppended append(const QSqlDatabase& db, const QString& designCode, const QString& designKind, const TRevisionNote& note,
                 const QList<TRowChange>& rows);

struct TRevisions
{
    QList<TRevision> revisions; // without their rows
    QString error;
};

// The revisions that changed a design, newest first (those of several
// designs included); all of them when limit is 0.
TRevisions list(const QSqlDatabase& db, const QString& designCode, int limit = 0);
// The same, of one kind of design: a window's (FormKind) or a grid's
// (GridKind), and those of several designs, which have no kind of their own.
TRevisions list(const QSqlDatabase& db, const QString& designCode, const QString& designKind, int limit);

// The designs a revision changed: its own and those its rows name, each once
// (without regard to case, as the store compares codes), in the order met.
QStringList changedDesigns(const TRevision& revision);

struct TRevisionRead
{
    TRevision revision;
    bool found = false;
    QString error;
};

// One revision with its rows, in the order they were written, each naming its design.
TRevisionRead read(const QSqlDatabase& db, qint64 id);

struct TPruned
{
    int removed = 0;
    QString error;
};

// Keeps the newest keep revisions of each design and removes the older ones
// with their rows, in one transaction. A revision of several designs stays
// while it is among the newest keep of any of them.
TPruned prune(const QSqlDatabase& db, int keep);

} // namespace TDesignHistory
