#include "TLiveGridStore.h"

#include "TStoredNumber.h"

#include "store/TBoundStatement.h"
#include "store/TStoreTransaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

const QString SelectMain = QStringLiteral("select designCode from SD_FormGrid_Main where designCode=?");
const QString InsertMain = QStringLiteral("insert into SD_FormGrid_Main (designCode, gridName) values (?, ?)");
const QString SelectFields = QStringLiteral("select fieldName, ColumnOrder from SD_FormGrid_Design "
                                            "where designCode=?");
const QString InsertColumn = QStringLiteral(
    "insert into SD_FormGrid_Design (formId, designCode, ColumnName, fieldName, caption, oldCaption, IsOrder, "
    "valid, addFlag, sel, width, Visible, readonly, ColumnHide, ColumnLock, ColumnFilter, ColumnQuery, "
    "fixColumn, mustIn, ColumnOrder) "
    "values (0, ?, ?, ?, ?, ?, 1, 1, 0, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?)");
const QString SelectColumns = QStringLiteral("select * from SD_FormGrid_Design where designCode=? "
                                             "order by ColumnOrder");

// Whether the grid has a row whose column (ColumnName or fieldName) holds
// name, compared as the store compares it: its collation may take names as
// equal that no folding of ours would.
const QString CountNamed = QStringLiteral("select count(*) from SD_FormGrid_Design where designCode=? and %1=?");

} // namespace

QString TLiveGridStore::registerColumns(const QString& designCode, const QList<TColumnRecord>& coded,
                                        QStringList& added, QStringList& orphaned)
{
    added.clear();
    orphaned.clear();
    const QString problem =
        writeInTransaction(FDb, [&] { return writeRegistration(designCode, coded, added, orphaned); });
    if (!problem.isEmpty()) {
        added.clear();
        orphaned.clear();
    }
    return problem;
}

QString TLiveGridStore::hasNamed(const QString& designCode, const QString& column, const QString& name, bool& has)
{
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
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
                                          QStringList& added, QStringList& orphaned)
{
    QSqlQuery query(FDb);
    QString problem = execBound(query, SelectMain, {designCode});
    if (!problem.isEmpty())
        return problem;
    if (!query.next() && !(problem = execBound(query, InsertMain, {designCode, designCode.trimmed()})).isEmpty())
        return problem;

    if (!(problem = execBound(query, SelectFields, {designCode})).isEmpty())
        return problem;
    QStringList storedNames;
    int lastOrder = 0;
    while (query.next()) {
        storedNames << query.value(0).toString().trimmed();
        lastOrder = std::max(lastOrder, saturatedInt(query.value(1)));
    }
    query.finish();

    QSet<QString> live;
    for (const TColumnRecord& record : coded) {
        live.insert(record.fieldName.toLower());
        bool stored = false;
        if (!(problem = hasNamed(designCode, QStringLiteral("fieldName"), record.fieldName, stored)).isEmpty())
            return problem;
        if (stored)
            continue;
        QString columnName;
        if (!(problem = freeColumnName(designCode, record.fieldName, columnName)).isEmpty())
            return problem;
        // A new column goes after the designed ones, whatever its place in code.
        const int order = int(std::min<qint64>(qint64(lastOrder) + added.size() + 1, std::numeric_limits<int>::max()));
        if (!(problem = execBound(query, InsertColumn,
                                  {designCode, columnName, record.fieldName, record.caption, record.caption,
                                   record.width, int(record.Visible), order}))
                 .isEmpty())
            return problem;
        added << record.fieldName;
    }
    for (const QString& name : storedNames)
        if (!live.contains(name.toLower()))
            orphaned << name;
    return {};
}

QString TLiveGridStore::readColumns(const QString& designCode, QList<TColumnRecord>& stored)
{
    stored.clear();
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (const QString problem = execBound(query, SelectColumns, {designCode}); !problem.isEmpty())
        return problem;
    const auto value = [&query](const char* column) { return query.value(QLatin1StringView(column)); };
    while (query.next()) {
        TColumnRecord record;
        record.fieldName = value("fieldName").toString().trimmed();
        record.caption = value("caption").toString();
        record.width = saturatedInt(value("width"));
        record.valid = value("valid").toInt() == 1;
        record.Visible = value("Visible").toBool();
        record.ColumnHide = value("ColumnHide").toBool();
        record.ColumnOrder = saturatedInt(value("ColumnOrder"));
        stored << record;
    }
    return {};
}
