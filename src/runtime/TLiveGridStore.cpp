/*
 * Compares the columns a grid has in code with the rows stored under its designCode, inserts what
 * is missing and reads the stored design back. Checking comes first and is cheap: readRegistered
 * takes one copy of the stored names, and holds and orphans answer from that copy alone.
 * registerColumns then runs writeRegistration in a transaction, which asks the database again,
 * because it compares names by the database's own rules. Registering only inserts, so a stored row
 * keeps its values. Problems travel as texts: an empty one means go on, and the first other one
 * ends the work.
 */
#include "TLiveGridStore.h"

#include "TRuntimeConnection.h"
#include "TStoredNumber.h"

#include "store/TBoundStatement.h"
#include "store/TStoreTransaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

const QString SelectMain = QStringLiteral("select designCode from SD_FormGrid_Main where designCode=?");
const QString InsertMain = QStringLiteral("insert into SD_FormGrid_Main (designCode, gridName) values (?, ?)");
const QString SelectFields = QStringLiteral("select fieldName, ColumnOrder from SD_FormGrid_Design "
                                            "where designCode=?");
// The field names of a grid's column rows (kind 0) and its main row (1), in
// one statement.
const QString SelectRegistered = QStringLiteral("select 0 as kind, fieldName from SD_FormGrid_Design "
                                                "where designCode=? union all select 1, null from SD_FormGrid_Main "
                                                "where designCode=?");
// The columns are taken by name in readColumns, so their order in the table does not matter.
const QString SelectColumns = QStringLiteral("select * from SD_FormGrid_Design where designCode=? "
                                             "order by ColumnOrder");

// Whether the grid has a row whose column (ColumnName or fieldName) holds
// name, compared as the store compares it: its collation may take names as
// equal that no folding of ours would.
const QString CountNamed = QStringLiteral("select count(*) from SD_FormGrid_Design where designCode=? and %1=?");

// The columns a coded column is registered with, designCode apart.
QList<std::pair<QString, QVariant>> insertedColumns(const TColumnRecord& r, const QString& columnName, int order)
{
    // One list feeds both the insert and the recorded revision, so the two cannot differ.
    // ColumnName may differ from fieldName, as freeColumnName can number it, and oldCaption starts
    // out equal to caption.
    return {{QStringLiteral("formId"), 0},          {QStringLiteral("ColumnName"), columnName},
            {QStringLiteral("fieldName"), r.fieldName}, {QStringLiteral("caption"), r.caption},
            {QStringLiteral("oldCaption"), r.caption},  {QStringLiteral("IsOrder"), 1},
            {QStringLiteral("valid"), 1},           {QStringLiteral("addFlag"), 0},
            {QStringLiteral("sel"), 0},             {QStringLiteral("width"), r.width},
            {QStringLiteral("Visible"), int(r.Visible)}, {QStringLiteral("readonly"), 0},
            {QStringLiteral("ColumnHide"), 0},      {QStringLiteral("ColumnLock"), 0},
            {QStringLiteral("ColumnFilter"), 0},    {QStringLiteral("ColumnQuery"), 0},
            {QStringLiteral("fixColumn"), 0},       {QStringLiteral("mustIn"), 0},
            {QStringLiteral("ColumnOrder"), order}};
}

} // namespace

QString TLiveGridStore::registerColumns(const QString& designCode, const QList<TColumnRecord>& coded,
                                        const TRevisionNote& note, QStringList& added, QStringList& orphaned)
{
    // Both lists are emptied first, as writeRegistration appends to them and takes the size of
    // added into the order of new columns.
    added.clear();
    orphaned.clear();
    const QString problem =
        writeInTransaction(FConnection.db(), [&] { return writeRegistration(designCode, coded, note, added, orphaned); });
    // The lists are filled while rows are written. A failure at the third new column would
    // otherwise leave two names in added whose rows were not kept.
    if (!problem.isEmpty()) {
        added.clear();
        orphaned.clear();
    }
    return problem;
}

QString TLiveGridStore::hasNamed(const QString& designCode, const QString& column, const QString& name, bool& has)
{
    QSqlQuery query(FConnection.db());
    query.setForwardOnly(true);
    // An identifier cannot be bound, so column becomes part of the statement text; the callers
    // here pass only the literals ColumnName and fieldName. The name itself is bound.
    if (QString problem = execBoundInTransaction(query, CountNamed.arg(column), {designCode, name}); !problem.isEmpty())
        return problem;
    has = query.next() && query.value(0).toLongLong() > 0;
    return {};
}

QString TLiveGridStore::freeColumnName(const QString& designCode, const QString& fieldName, QString& name)
{
    // A grid's column names are its key beside the ids: a new column takes its
    // field's name, or that name numbered when a column already has it.
    name = fieldName;
    // The number is put after the field's name, not after the last try: with Qty and Qty2 taken
    // the result is Qty3. The loop ends at a free name or at the first failed read. Rows inserted
    // earlier in the same transaction are counted too, so two new columns do not get the same
    // name.
    for (int number = 2;; ++number) {
        bool taken = false;
        if (QString problem = hasNamed(designCode, QStringLiteral("ColumnName"), name, taken); !problem.isEmpty())
            return problem;
        if (!taken)
            return {};
        name = fieldName + QString::number(number);
    }
}

QString TLiveGridStore::writeRegistration(const QString& designCode, const QList<TColumnRecord>& coded,
                                          const TRevisionNote& note, QStringList& added, QStringList& orphaned)
{
    // Gathers each row as it is inserted and goes to the history in one piece at the end.
    QList<TRowChange> changes;
    const QSqlDatabase db = FConnection.db();
    QSqlQuery query(db);
    QString problem = execBound(query, SelectMain, {designCode});
    if (!problem.isEmpty())
        return problem;
    if (!query.next()) {
        // The key is stored as given, since the other statements look it up in that form; only
        // gridName is trimmed.
        if (!(problem = execBound(query, InsertMain, {designCode, designCode.trimmed()})).isEmpty())
            return problem;
        changes << TRowChange{{}, QStringLiteral("SD_FormGrid_Main"), {}, TRowChange::TKind::Added,
                              {{QStringLiteral("gridName"), {}, designCode.trimmed()}}};
    }

    if (!(problem = execBound(query, SelectFields, {designCode})).isEmpty())
        return problem;
    QStringList storedNames;
    // Starting at 0 makes the first column of an empty grid number 1. With stored orders 3 and 7
    // the new columns get 8, 9 and so on; the sum is made in 64 bits and capped, so a stored order
    // at the top of int does not overflow.
    int lastOrder = 0;
    while (query.next()) {
        storedNames << query.value(0).toString().trimmed();
        lastOrder = std::max(lastOrder, saturatedInt(query.value(1)));
    }
    // Gives up the result before the loop below runs further statements on the same connection.
    query.finish();

    QSet<QString> live;
    for (const TColumnRecord& record : coded) {
        // Entered before the check for a stored row, so that columns that already have one are not
        // reported as orphaned.
        live.insert(record.fieldName.toLower());
        bool stored = false;
        // Asked anew for each column, after the inserts before it: a field coded twice finds its
        // own new row the second time and is written once.
        if (!(problem = hasNamed(designCode, QStringLiteral("fieldName"), record.fieldName, stored)).isEmpty())
            return problem;
        if (stored)
            continue;
        QString columnName;
        if (!(problem = freeColumnName(designCode, record.fieldName, columnName)).isEmpty())
            return problem;
        // A new column goes after the designed ones, whatever its place in code.
        const int order = int(std::min<qint64>(qint64(lastOrder) + added.size() + 1, std::numeric_limits<int>::max()));
        const QList<std::pair<QString, QVariant>> inserted = insertedColumns(record, columnName, order);
        QStringList names{QStringLiteral("designCode")};
        QVariantList values{designCode};
        QList<TColumnChange> columns;
        // Names, values and recorded columns grow in step, so each value meets its placeholder.
        // designCode leads the first two lists only; the recorded change leaves it out.
        for (const auto& [name, value] : inserted) {
            names << name;
            values << value;
            columns << TColumnChange{name, {}, value};
        }
        // There are as many question marks as names: the 19 columns of insertedColumns and
        // designCode make 20.
        if (!(problem = execBound(query,
                                  QStringLiteral("insert into SD_FormGrid_Design (%1) values (%2)")
                                      .arg(names.join(QStringLiteral(", ")),
                                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                  values))
                 .isEmpty())
            return problem;
        // Appended only after the insert succeeded, because the size of added also numbers the
        // next new column.
        added << record.fieldName;
        changes << TRowChange{{}, QStringLiteral("SD_FormGrid_Design"), columnName, TRowChange::TKind::Added, columns};
    }
    // storedNames was read before the inserts, so it holds no new row. Both sides are compared in
    // lower case, and the stored side was trimmed on reading.
    for (const QString& name : storedNames)
        if (!live.contains(name.toLower()))
            orphaned << name;
    // The revision is written within the same transaction, so an error here fails the registration
    // as a whole.
    return TDesignHistory::append(db, designCode, TDesignHistory::GridKind, note, changes).error;
}

QString TLiveGridStore::readRegistered(const QString& designCode, TRegistered& registered)
{
    registered = {};
    // The code is bound twice, once for each half of the union. The names are kept untrimmed, as
    // holds needs them exactly as stored.
    return FConnection.read(SelectRegistered, {designCode, designCode}, [&](QSqlQuery& query) {
        while (query.next()) {
            if (query.value(0).toInt() == 0)
                registered.fieldNames << query.value(1).toString();
            else
                registered.hasMain = true;
        }
    });
}

bool TLiveGridStore::TRegistered::holds(const QList<TColumnRecord>& coded) const
{
    // A name equal only as the store compares names is left to registering,
    // which asks the store.
    const QSet<QString> stored(fieldNames.cbegin(), fieldNames.cend());
    // The comparison is exact: a stored "qty" does not satisfy a coded "Qty", and the answer is
    // then false although registering may find nothing to write. With no coded columns the main
    // row alone decides.
    return hasMain && std::all_of(coded.cbegin(), coded.cend(), [&stored](const TColumnRecord& record) {
               return stored.contains(record.fieldName);
           });
}

QStringList TLiveGridStore::TRegistered::orphans(const QList<TColumnRecord>& coded) const
{
    // Looser than holds: names are trimmed and case is ignored, so a stored "QTY " still belongs
    // to a coded "Qty".
    QSet<QString> live;
    for (const TColumnRecord& record : coded)
        live.insert(record.fieldName.toLower());
    QStringList orphaned;
    for (const QString& name : fieldNames)
        if (!live.contains(name.trimmed().toLower()))
            orphaned << name.trimmed();
    return orphaned;
}

QString TLiveGridStore::readColumns(const QString& designCode, QList<TColumnRecord>& stored)
{
    stored.clear();
    return FConnection.read(SelectColumns, {designCode}, [&stored](QSqlQuery& query) {
        // The positions are looked up once from the result's record, before the first row is
        // fetched, and serve for each row after that.
        const QSqlRecord columns = query.record();
        const auto at = [&columns](const char* name) { return columns.indexOf(QLatin1StringView(name)); };
        const int fieldName = at("fieldName"), caption = at("caption"), width = at("width"), valid = at("valid"),
                  visible = at("Visible"), hide = at("ColumnHide"), order = at("ColumnOrder");
        while (query.next()) {
            TColumnRecord record;
            record.fieldName = query.value(fieldName).toString().trimmed();
            record.caption = query.value(caption).toString();
            record.width = saturatedInt(query.value(width));
            // Only exactly 1 counts as valid, and a null does not. The two flags below take any
            // nonzero number as true.
            record.valid = query.value(valid).toInt() == 1;
            record.Visible = query.value(visible).toBool();
            record.ColumnHide = query.value(hide).toBool();
            record.ColumnOrder = saturatedInt(query.value(order));
            stored << record;
        }
    });
}
