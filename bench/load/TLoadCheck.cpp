/*
 * Compares what the designer processes reported with what the store holds, in two passes. First a
 * designer's saves are paired, oldest first, with the history revisions recorded under its user
 * name, and the left edges on both sides are compared. On the way the last reported place of each
 * control is gathered, and the second pass checks these places against the control rows. A failed
 * history list or control query ends the check with a message, so an empty result means that both
 * passes ran and found no difference.
 */
#include "TLoadCheck.h"

#include "TLoadDesigner.h"
#include "TLoadWindow.h"

#include "store/TDesignHistory.h"
#include "store/TStoreTables.h"

#include <QHash>
#include <QJsonArray>
#include <QPoint>
#include <QSqlQuery>

#include <algorithm>

namespace {


// The revision's moves: control name to its left edge after the revision.
QHash<QString, int> revisionMoves(const TRevision& revision)
{
    QHash<QString, int> moves;
    for (const TRowChange& row : revision.rows) {
        if (row.table.compare(TStoreTables::FormControls, Qt::CaseInsensitive) != 0)
            continue;
        // The row goes in with -1 before its columns are looked at, so a control that the revision
        // changed without changing its left edge still has an entry. The designers move controls
        // sideways, so that entry then differs from the reported edge.
        moves.insert(row.rowKey, -1);
        for (const TColumnChange& column : row.columns)
            if (column.column.compare(QStringLiteral("controlLeft"), Qt::CaseInsensitive) == 0)
                moves.insert(row.rowKey, column.after.toInt());
    }
    return moves;
}

// What save made as the store records a revision: each control's last move.
QHash<QString, int> savedMoves(const QJsonObject& save)
{
    QHash<QString, int> moves;
    for (const QJsonValue move : save.value(QStringLiteral("moves")).toArray())
        moves.insert(move[QStringLiteral("name")].toString(), move[QStringLiteral("left")].toInt());
    return moves;
}

} // namespace

namespace TLoadCheck {

QStringList lost(const QSqlDatabase& db, const QList<QJsonObject>& designers)
{
    QStringList problems;
    const TDesignHistory::TRevisions listed = TDesignHistory::list(db, TLoadWindow::DesignCode);
    if (!listed.error.isEmpty())
        return {QStringLiteral("cannot read the history: %1").arg(listed.error)};

    QHash<QString, QPoint> expected; // each control's last saved place
    for (qsizetype d = 0; d < designers.size(); ++d) {
        const QString user = TLoadDesigner::userName(int(d));
        QList<TRevision> revisions;
        for (const TRevision& revision : listed.revisions)
            if (revision.user == user)
                revisions.prepend(revision); // the list is newest first
        const QJsonArray saves = designers.at(d).value(QStringLiteral("saves")).toArray();
        // Pairing by position only makes sense when both sides have the same number. Otherwise
        // this designer is reported once and its moves are left out of the expected places.
        if (revisions.size() != saves.size()) {
            problems << QStringLiteral("%1 saved %2 times; the store has %3 revisions of it")
                            .arg(user)
                            .arg(saves.size())
                            .arg(revisions.size());
            continue;
        }
        for (qsizetype i = 0; i < saves.size(); ++i) {
            const TDesignHistory::TRevisionRead read = TDesignHistory::read(db, revisions.at(i).id);
            if (!read.error.isEmpty() || !read.found) {
                problems << QStringLiteral("cannot read revision %1: %2").arg(revisions.at(i).id).arg(read.error);
                continue;
            }
            const QHash<QString, int> saved = savedMoves(saves.at(i).toObject());
            if (revisionMoves(read.revision) != saved)
                problems << QStringLiteral("%1's save %2 is not the store's revision %3")
                                .arg(user)
                                .arg(i + 1)
                                .arg(revisions.at(i).id);
            // Saves are walked oldest first, so a later insert overwrites the earlier place of a
            // control: left 18 and then 10 leaves 10.
            for (const QJsonValue move : saves.at(i)[QStringLiteral("moves")].toArray())
                expected.insert(move[QStringLiteral("name")].toString(),
                                QPoint(move[QStringLiteral("left")].toInt(), move[QStringLiteral("top")].toInt()));
        }
    }

    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT controlName, controlLeft, controlTop FROM SD_FormControl_Design_sub "
                                 "WHERE designCode = ?"));
    query.addBindValue(TLoadWindow::DesignCode);
    if (!query.exec())
        return problems << QStringLiteral("cannot read the controls");
    QHash<QString, QPoint> stored;
    while (query.next())
        stored.insert(query.value(0).toString(), QPoint(query.value(1).toInt(), query.value(2).toInt()));
    // A control without a row is given -1,-1, which differs from the places that the window's
    // layout and the sideways moves produce, so a missing row is reported too.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (stored.value(it.key(), QPoint(-1, -1)) != it.value())
            problems << QStringLiteral("%1 was last saved at %2,%3; the store has %4,%5")
                            .arg(it.key())
                            .arg(it.value().x())
                            .arg(it.value().y())
                            .arg(stored.value(it.key()).x())
                            .arg(stored.value(it.key()).y());
    return problems;
}

} // namespace TLoadCheck
