// init, check and upgrade: the design store's schema against this release's.
#include "TToolCommand.h"
#include "TToolConnection.h"

#include "store/TStoreUpgrade.h"
#include "store/TStoreVersion.h"

#include <QJsonArray>

namespace {

// schemaCommands() declares the options under these names and runUpgrade() asks the parser for the
// same ones. isSet() answers false for an undeclared name, so a mismatch would turn a dry run into
// a real upgrade.
const QString DryRun = QStringLiteral("dry-run");
const QString KeepNewest = QStringLiteral("keep-newest");


QJsonArray texts(const QStringList& lines)
{
    return QJsonArray::fromStringList(lines);
}

// Without groups the array is empty, so the key "duplicates" is present in the JSON either way.
QJsonArray duplicatesJson(const QList<TDuplicateGroup>& groups)
{
    QJsonArray array;
    for (const TDuplicateGroup& group : groups) {
        QJsonArray older;
        for (qint64 id : group.olderIds)
            older << id;
        array << QJsonObject{{QStringLiteral("table"), group.table},
                             {QStringLiteral("key"), texts(group.key)},
                             {QStringLiteral("rows"), group.rows},
                             {QStringLiteral("newestId"), group.newestId},
                             {QStringLiteral("olderIds"), older}};
    }
    return array;
}

// Sets two keys from one: "version" gets the number, "versionName" its readable form.
void setVersion(TToolOutput& output, const QString& key, int version)
{
    output.setValue(key, version);
    output.setValue(key + QStringLiteral("Name"), TStoreVersion::name(version));
}

// Opens with createFile, so a missing SQLite file is made first, and without requireCurrent, since
// a new store has no version to compare yet. Lines and values follow only when init() reports no
// problem.
int runInit(const QCommandLineParser& parser, TToolOutput& output)
{
    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, true, false, code))
        return code;
    if (const QString problem = TStoreUpgrade::init(connection.db()); !problem.isEmpty())
        return fail(problem);
    output.line(QStringLiteral("created the design store at version %1").arg(TStoreVersion::Current));
    setVersion(output, QStringLiteral("version"), TStoreVersion::Current);
    return ExitSuccess;
}

// Asks for a plan, not an upgrade, and fills both text and JSON from it. Only a whole store gives
// ExitSuccess; one that upgrade could fix still gives ExitFailure, so a script can go by the exit
// code alone.
int runCheck(const QCommandLineParser& parser, TToolOutput& output)
{
    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, false, false, code))
        return code;
    // Whether an upgrade can fix the store, if need be by keeping the newest of duplicate rows.
    const TStorePlan plan = TStoreUpgrade::plan(connection.db(), {true});
    if (!plan.error.isEmpty())
        return fail(plan.error);
    output.line(QStringLiteral("version: %1").arg(TStoreVersion::name(plan.version)));
    for (const QString& problem : plan.problems)
        output.line(QStringLiteral("  - ") + problem);
    // The version alone is not enough: a store at the current version that lists problems is not
    // whole.
    const bool whole = plan.version == TStoreVersion::Current && plan.problems.isEmpty();
    QString verdict;
    // The order of the cases matters. Blockers come before duplicates, since resolving rows does
    // not free a store that is blocked. The plan was made with keepNewest, so duplicates that get
    // as far as the third case do not stand in the way of --keep-newest.
    if (whole)
        verdict = QStringLiteral("the store is complete and current");
    else if (!plan.canUpgrade())
        verdict = QStringLiteral("upgrade cannot fix this: ") + plan.blockers.join(QStringLiteral("; "));
    else if (!plan.duplicates.isEmpty())
        verdict = QStringLiteral("vellmark-store upgrade can fix this once the duplicate rows are resolved, "
                                 "or with --keep-newest");
    else
        verdict = QStringLiteral("vellmark-store upgrade can fix this");
    output.line(verdict);

    setVersion(output, QStringLiteral("version"), plan.version);
    output.setValue(QStringLiteral("currentVersion"), TStoreVersion::Current);
    output.setValue(QStringLiteral("problems"), texts(plan.problems));
    output.setValue(QStringLiteral("duplicates"), duplicatesJson(plan.duplicates));
    output.setValue(QStringLiteral("blockers"), texts(plan.blockers));
    output.setValue(QStringLiteral("upgradeCanFix"), !whole && plan.canUpgrade());
    output.setValue(QStringLiteral("complete"), whole);
    if (whole)
        return ExitSuccess;
    // Repeats the verdict on standard error. The JSON values are set before this, as main() prints
    // the document after a failed command too.
    fail(verdict);
    return ExitFailure;
}

// plan() and upgrade() both return a TStorePlan, so one report serves the dry run and the real
// one; only the verbs differ.
int runUpgrade(const QCommandLineParser& parser, TToolOutput& output)
{
    TToolConnection connection;
    int code = ExitSuccess;
    if (!openToolStore(parser, connection, false, false, code))
        return code;
    const bool dryRun = parser.isSet(DryRun);
    const TUpgradeOptions options{parser.isSet(KeepNewest)};
    if (!dryRun)
        TToolOutput::progress(QStringLiteral("upgrading…"));
    const TStorePlan plan = dryRun ? TStoreUpgrade::plan(connection.db(), options)
                                   : TStoreUpgrade::upgrade(connection.db(), options);
    // Wipes the progress line, which has no line end, before anything else is printed; a failure
    // message would otherwise be appended to it.
    if (!dryRun)
        TToolOutput::progress({});
    if (!plan.error.isEmpty())
        return fail(plan.error);

    output.line(QStringLiteral("version: %1").arg(TStoreVersion::name(plan.version)));
    // Told before the blockers are looked at, so a refused upgrade still names the rows concerned.
    // The older ids are listed only with --keep-newest.
    for (const TDuplicateGroup& group : plan.duplicates) {
        output.line(QStringLiteral("duplicate rows of %1 with %2: %3 rows, newest id %4")
                        .arg(group.table, group.key.join(QStringLiteral(", ")))
                        .arg(group.rows)
                        .arg(group.newestId));
        if (options.keepNewest)
            for (qint64 id : group.olderIds)
                output.line(QStringLiteral("  %1 id %2").arg(dryRun ? u"would remove" : u"removed").arg(id));
    }
    setVersion(output, QStringLiteral("version"), plan.version);
    output.setValue(QStringLiteral("duplicates"), duplicatesJson(plan.duplicates));
    output.setValue(QStringLiteral("dryRun"), dryRun);
    // Leaves before "steps" is set: the JSON of a blocked upgrade has "blockers" and no "steps",
    // that of any other plan the reverse.
    if (!plan.canUpgrade()) {
        output.setValue(QStringLiteral("blockers"), texts(plan.blockers));
        for (const QString& blocker : plan.blockers)
            output.line(blocker);
        fail(QStringLiteral("nothing was changed: ") + plan.blockers.join(QStringLiteral("; ")));
        return ExitFailure;
    }
    QStringList steps;
    for (const TUpgradeStep& step : plan.steps)
        steps << step.description;
    // The description is filled in last, so a percent sign and digit inside it are not taken for a
    // placeholder. With three steps, a dry run starts with "would 1/3: ".
    for (qsizetype i = 0; i < steps.size(); ++i)
        output.line(QStringLiteral("%1 %2/%3: %4")
                        .arg(dryRun ? u"would" : u"done")
                        .arg(i + 1)
                        .arg(steps.size())
                        .arg(steps.at(i)));
    output.setValue(QStringLiteral("steps"), texts(steps));
    // The empty list is tested first, so a store with nothing to do gets the same words with and
    // without --dry-run.
    if (steps.isEmpty())
        output.line(QStringLiteral("the store is complete and current: nothing to do"));
    else if (dryRun)
        output.line(QStringLiteral("dry run: nothing was changed"));
    else
        output.line(QStringLiteral("the store is at version %1").arg(TStoreVersion::Current));
    return ExitSuccess;
}

} // namespace

QList<TToolCommand> schemaCommands()
{
    return {
        {QStringLiteral("init"), QStringLiteral("Creates the current schema in an empty store."), {}, runInit},
        {QStringLiteral("check"),
         QStringLiteral("Shows the store's version, what is missing or damaged, and whether upgrade can fix it."),
         {},
         runCheck},
        {QStringLiteral("upgrade"),
         QStringLiteral("Brings an older store to the current version, in one transaction."),
         {{DryRun, QStringLiteral("Shows the steps and changes nothing.")},
          {KeepNewest, QStringLiteral("Keeps the newest of rows that block a unique key and removes the others.")}},
         runUpgrade},
    };
}
