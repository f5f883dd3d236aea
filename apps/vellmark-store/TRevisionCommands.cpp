// history, revert and prune: the revisions of the designs.
#include "TToolCommand.h"
#include "TToolConnection.h"

#include "design/TDesignRevert.h"
#include "store/TDesignHistory.h"
#include "store/TDesignValue.h"

#include <QJsonArray>

namespace {

const QString DesignCode = QStringLiteral("design-code");
const QString Limit = QStringLiteral("limit");
const QString Revision = QStringLiteral("revision");
const QString Control = QStringLiteral("control");
const QString Force = QStringLiteral("force");
const QString Keep = QStringLiteral("keep");


// A whole number of at least minimum from option; false when it is not one.
bool number(const QCommandLineParser& parser, const QString& option, qint64 minimum, qint64& value)
{
    bool ok = false;
    value = parser.value(option).toLongLong(&ok);
    return ok && value >= minimum;
}

QString timeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonObject revisionJson(const TRevision& revision)
{
    return {{QStringLiteral("id"), revision.id},
            {QStringLiteral("designCode"), revision.designCode.isEmpty() ? QJsonValue() : QJsonValue(revision.designCode)},
            {QStringLiteral("kind"), revision.designKind.isEmpty() ? QJsonValue() : QJsonValue(revision.designKind)},
            {QStringLiteral("user"), revision.user},
            {QStringLiteral("time"), timeText(revision.time)},
            {QStringLiteral("writeKind"), revision.writeKind},
            {QStringLiteral("summary"), revision.summary}};
}

int showRevision(const QSqlDatabase& db, qint64 id, TToolOutput& output)
{
    const TDesignHistory::TRevisionRead read = TDesignHistory::read(db, id);
    if (!read.error.isEmpty())
        return fail(read.error);
    if (!read.found)
        return fail(QStringLiteral("there is no revision %1").arg(id));
    const TRevision& revision = read.revision;
    output.line(QStringLiteral("revision %1 by %2 at %3 (%4): %5")
                    .arg(revision.id)
                    .arg(revision.user, timeText(revision.time), revision.writeKind, revision.summary));
    QJsonArray rows;
    for (const TRowChange& row : revision.rows) {
        const QString design = row.designCode.isEmpty() ? revision.designCode : row.designCode;
        const QString what = QStringLiteral("%1 %2%3").arg(design, row.table, row.rowKey.isEmpty() ? QString() : u' ' + row.rowKey);
        QJsonArray columns;
        QStringList shown;
        for (const TColumnChange& column : row.columns) {
            columns << QJsonObject{{QStringLiteral("column"), column.column},
                                   {QStringLiteral("before"), TDesignValue::toJson(column.before)},
                                   {QStringLiteral("after"), TDesignValue::toJson(column.after)}};
            shown << QStringLiteral("%1 %2 → %3")
                         .arg(column.column, TDesignValue::toText(column.before), TDesignValue::toText(column.after));
        }
        if (row.kind == TRowChange::TKind::Changed)
            output.line(QStringLiteral("  changed %1: %2").arg(what, shown.join(QStringLiteral(", "))));
        else
            output.line(QStringLiteral("  %1 %2").arg(TDesignHistory::kindName(row.kind), what));
        rows << QJsonObject{{QStringLiteral("designCode"), design},
                            {QStringLiteral("table"), row.table},
                            {QStringLiteral("key"), row.rowKey},
                            {QStringLiteral("change"), TDesignHistory::kindName(row.kind)},
                            {QStringLiteral("columns"), columns}};
    }
    QJsonObject object = revisionJson(revision);
    object.insert(QStringLiteral("rows"), rows);
    output.setValue(QStringLiteral("revision"), object);
    return ExitSuccess;
}

int runHistory(const QCommandLineParser& parser, TToolOutput& output)
{
    if (parser.isSet(DesignCode) == parser.isSet(Revision))
        return fail(QStringLiteral("history needs either --design-code C or --revision R"), ExitUsage);
    qint64 limit = 0;
    if (parser.isSet(Limit) && !number(parser, Limit, 1, limit))
        return fail(QStringLiteral("--limit takes a whole number of at least 1"), ExitUsage);
    qint64 id = 0;
    if (parser.isSet(Revision) && !number(parser, Revision, 1, id))
        return fail(QStringLiteral("--revision takes a revision number"), ExitUsage);
    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, false, true, code))
        return code;
    if (parser.isSet(Revision))
        return showRevision(connection.db(), id, output);

    const TDesignHistory::TRevisions list = TDesignHistory::list(connection.db(), parser.value(DesignCode), int(limit));
    if (!list.error.isEmpty())
        return fail(list.error);
    QJsonArray revisions;
    for (const TRevision& revision : list.revisions) {
        output.line(QStringLiteral("%1  %2  %3  %4  %5")
                        .arg(revision.id, 6)
                        .arg(timeText(revision.time), revision.user.leftJustified(12), revision.writeKind.leftJustified(8),
                             revision.summary));
        revisions << revisionJson(revision);
    }
    if (list.revisions.isEmpty())
        output.line(QStringLiteral("no revisions of %1").arg(parser.value(DesignCode)));
    output.setValue(QStringLiteral("revisions"), revisions);
    return ExitSuccess;
}


int runRevert(const QCommandLineParser& parser, TToolOutput& output)
{
    qint64 id = 0;
    if (!number(parser, Revision, 1, id))
        return fail(QStringLiteral("revert needs --revision R"), ExitUsage);
    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, false, true, code))
        return code;
    const TRevertResult result =
        TDesignRevert::run(connection.db(), id, {parser.values(Control), parser.isSet(Force), toolUser(parser)});
    QJsonArray conflicts;
    for (const TRevertConflict& conflict : result.conflicts) {
        output.line(QStringLiteral("changed again since: %1 %2 %3%4: revision left %5, now %6")
                        .arg(conflict.designCode, conflict.table, conflict.rowKey,
                             conflict.column.isEmpty() ? QString() : u' ' + conflict.column, conflict.expected,
                             conflict.current));
        conflicts << QJsonObject{{QStringLiteral("designCode"), conflict.designCode},
                                 {QStringLiteral("table"), conflict.table},
                                 {QStringLiteral("key"), conflict.rowKey},
                                 {QStringLiteral("column"), conflict.column},
                                 {QStringLiteral("revisionLeft"), conflict.expected},
                                 {QStringLiteral("now"), conflict.current}};
    }
    output.setValue(QStringLiteral("conflicts"), conflicts);
    output.setValue(QStringLiteral("revision"), result.revisionId);
    if (!result.error.isEmpty())
        return fail(result.error);
    if (result.revisionId)
        output.line(QStringLiteral("reverted revision %1 as revision %2 (%3 rows)").arg(id).arg(result.revisionId).arg(result.rowsWritten));
    else
        output.line(QStringLiteral("the store already holds the values before revision %1: nothing was changed").arg(id));
    return ExitSuccess;
}

int runPrune(const QCommandLineParser& parser, TToolOutput& output)
{
    qint64 keep = 0;
    if (!number(parser, Keep, 0, keep) || keep > std::numeric_limits<int>::max())
        return fail(QStringLiteral("prune needs --keep N"), ExitUsage);
    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, false, true, code))
        return code;
    const TDesignHistory::TPruned pruned = TDesignHistory::prune(connection.db(), int(keep));
    if (!pruned.error.isEmpty())
        return fail(pruned.error);
    output.line(QStringLiteral("removed %1 revision(s)").arg(pruned.removed));
    output.setValue(QStringLiteral("removed"), pruned.removed);
    return ExitSuccess;
}

} // namespace

QList<TToolCommand> revisionCommands()
{
    const QCommandLineOption revision{Revision, QStringLiteral("The revision."), QStringLiteral("R")};
    return {
        {QStringLiteral("history"),
         QStringLiteral("Lists a design's revisions (id, time, user, kind of write, summary), or shows one revision."),
         {{DesignCode, QStringLiteral("The design whose revisions to list."), QStringLiteral("C")},
          {Limit, QStringLiteral("Only the newest N."), QStringLiteral("N")},
          revision},
         runHistory},
        {QStringLiteral("revert"),
         QStringLiteral("Writes back the values before a revision, as a new revision."),
         {revision,
          {Control, QStringLiteral("Only this control or grid column (may be given more than once)."), QStringLiteral("NAME")},
          {Force, QStringLiteral("Also writes over values changed again after the revision.")},
          {TToolOption::User, QStringLiteral("The user the new revision names (default: the system user)."), QStringLiteral("NAME")}},
         runRevert},
        {QStringLiteral("prune"),
         QStringLiteral("Keeps the newest N revisions of each design and removes the older ones."),
         {{Keep, QStringLiteral("How many revisions of each design to keep."), QStringLiteral("N")}},
         runPrune},
    };
}
