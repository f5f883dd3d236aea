#include "TLiveFormStore.h"

#include "TRuntimeConnection.h"
#include "TStoredNumber.h"

#include "store/TBoundStatement.h"
#include "store/TDesignValue.h"
#include "store/TStoreReason.h"
#include "store/TStoreTables.h"
#include "store/TStoreTransaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>


namespace {

const QString ProbeDefaults = QStringLiteral("select designCode from SD_FormControl_Default where 1=0");
const QString SelectHeader = QStringLiteral("select ParentHeight from SD_FormControl_Design where designCode=?");
const QString InsertHeader = QStringLiteral("insert into SD_FormControl_Design (designCode, ParentHeight) "
                                            "values (?, ?)");
const QString UpdateHeaderHeight = QStringLiteral("update SD_FormControl_Design set ParentHeight=? "
                                                  "where designCode=?");
const QString SelectControlNames = QStringLiteral("select controlName from SD_FormControl_Design_sub "
                                                  "where designCode=?");
const QString DeleteDefaults = QStringLiteral("delete from SD_FormControl_Default where designCode=?");
const QString SelectCodedGeometries = QStringLiteral("select controlName, controlLeft, controlTop, controlWidth, "
                                                     "controlHeight from SD_FormControl_Default where designCode=?");
// A window's control rows with its header's height beside each, in the
// order the designer builds them, in one statement; a window without control
// rows has its height read alone.
const QString SelectDesign = QStringLiteral(
    "select (select max(ParentHeight) from SD_FormControl_Design where designCode=?), controlName, controlLeft, "
    "controlTop, controlWidth, controlHeight, Visible, Caption, zdCaption, fontcolor, fontSize, tabOrder, isMust "
    "from SD_FormControl_Design_sub where designCode=? order by id");
// What registering compares the coded controls with, in one statement: the
// window's defaults (kind 0), the names of its control rows (1), and its
// header's height (2, in controlLeft).
const QString SelectRegistered = QStringLiteral(
    "select 0 as kind, controlName, controlClass, controlLeft, controlTop, controlWidth, controlHeight, Visible, "
    "Caption, zdCaption, tabOrder from SD_FormControl_Default where designCode=? "
    "union all select 1, controlName, null, null, null, null, null, null, null, null, null "
    "from SD_FormControl_Design_sub where designCode=? "
    "union all select 2, null, null, ParentHeight, null, null, null, null, null, null, null "
    "from SD_FormControl_Design where designCode=?");
constexpr int RegisteredColumns = 10;

QVariant text(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

using TColumnValues = QList<std::pair<QString, QVariant>>;

// The columns a coded control is registered with, designCode apart: as a
// window's default, and with fontSize and isMust as a control row.
TColumnValues defaultColumns(const TControlRecord& r)
{
    return {{QStringLiteral("controlName"), r.controlName},     {QStringLiteral("controlClass"), r.controlClass},
            {QStringLiteral("controlLeft"), r.controlLeft},     {QStringLiteral("controlTop"), r.controlTop},
            {QStringLiteral("controlWidth"), r.controlWidth},   {QStringLiteral("controlHeight"), r.controlHeight},
            {QStringLiteral("Visible"), int(r.Visible)},        {QStringLiteral("Caption"), text(r.Caption)},
            {QStringLiteral("zdCaption"), text(r.zdCaption)},   {QStringLiteral("tabOrder"), r.tabOrder}};
}

TColumnValues controlColumns(const TControlRecord& r)
{
    return defaultColumns(r) + TColumnValues{{QStringLiteral("fontSize"), 0}, {QStringLiteral("isMust"), 0}};
}

QString insertRow(QSqlQuery& query, const QString& table, const QString& designCode, const TColumnValues& columns)
{
    QStringList names{QStringLiteral("designCode")};
    QVariantList values{designCode};
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    return execBound(query,
                     QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(table, names.join(QStringLiteral(", ")),
                              QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     values);
}

// Whether a stored default holds the value registering would write: a text
// or a whole number (of whatever type the driver gives it), or nothing.
bool sameDefault(const QVariant& stored, const QVariant& coded)
{
    if (stored.isNull() || coded.isNull())
        return stored.isNull() == coded.isNull();
    if (coded.typeId() == QMetaType::QString)
        return stored.toString() == coded.toString();
    return stored.toLongLong() == coded.toLongLong();
}

std::optional<QString> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

QString TLiveFormStore::probeDefaultTable(bool& has)
{
    QSqlQuery query(FConnection.db());
    const QString reason = execBound(query, ProbeDefaults, {});
    has = reason.isEmpty();
    return IsMissingTableReason(reason) ? QString() : reason;
}

QString TLiveFormStore::registerControls(const QString& designCode, int formHeight,
                                         const QList<TControlRecord>& coded, const TRevisionNote& note,
                                         QStringList& added, QStringList& orphaned)
{
    added.clear();
    orphaned.clear();
    const QString problem = writeInTransaction(
        FConnection.db(), [&] { return writeRegistration(designCode, formHeight, coded, note, added, orphaned); });
    if (!problem.isEmpty()) {
        added.clear();
        orphaned.clear();
    }
    return problem;
}

QString TLiveFormStore::writeRegistration(const QString& designCode, int formHeight,
                                          const QList<TControlRecord>& coded, const TRevisionNote& note,
                                          QStringList& added, QStringList& orphaned)
{
    QList<TRowChange> changes;
    const QSqlDatabase db = FConnection.db();
    QSqlQuery query(db);
    QString problem = execBound(query, SelectHeader, {designCode});
    if (!problem.isEmpty())
        return problem;
    if (!query.next()) {
        problem = execBound(query, InsertHeader, {designCode, formHeight});
        changes << TRowChange{{}, TStoreTables::FormHeader, {}, TRowChange::TKind::Added,
                              {{QStringLiteral("ParentHeight"), {}, formHeight}}};
    } else if (const QVariant height = query.isNull(0) ? QVariant() : query.value(0); height.isNull() || height.toInt() <= 0) {
        problem = execBound(query, UpdateHeaderHeight, {formHeight, designCode});
        if (!TDesignValue::same(height, formHeight))
            changes << TRowChange{{}, TStoreTables::FormHeader, {}, TRowChange::TKind::Changed,
                                  {{QStringLiteral("ParentHeight"), height, formHeight}}};
    }
    if (!problem.isEmpty())
        return problem;

    if (!(problem = execBound(query, SelectControlNames, {designCode})).isEmpty())
        return problem;
    QStringList storedNames;
    QSet<QString> stored;
    while (query.next()) {
        const QString name = query.value(0).toString().trimmed();
        storedNames << name;
        stored.insert(name.toLower());
    }
    query.finish();

    QSet<QString> live;
    for (const TControlRecord& record : coded) {
        live.insert(record.controlName.toLower());
        if (stored.contains(record.controlName.toLower()))
            continue;
        const TColumnValues columns = controlColumns(record);
        if (!(problem = insertRow(query, TStoreTables::FormControls, designCode, columns)).isEmpty())
            return problem;
        added << record.controlName;
        TRowChange row{{}, TStoreTables::FormControls, record.controlName, TRowChange::TKind::Added, {}};
        for (const auto& [name, value] : columns)
            row.columns << TColumnChange{name, {}, value};
        changes << row;
    }
    for (const QString& name : storedNames)
        if (!live.contains(name.toLower()))
            orphaned << name;

    if (!(problem = execBound(query, DeleteDefaults, {designCode})).isEmpty())
        return problem;
    for (const TControlRecord& record : coded)
        if (!(problem = insertRow(query, QStringLiteral("SD_FormControl_Default"), designCode, defaultColumns(record)))
                 .isEmpty())
            return problem;
    return TDesignHistory::append(db, designCode, TDesignHistory::FormKind, note, changes).error;
}

QString TLiveFormStore::readRegistered(const QString& designCode, TRegistered& registered)
{
    registered = {};
    return FConnection.read(SelectRegistered, {designCode, designCode, designCode}, [&](QSqlQuery& query) {
        while (query.next()) {
            switch (query.value(0).toInt()) {
            case 0: {
                QVariantList values;
                for (int column = 1; column <= RegisteredColumns; ++column)
                    values << query.value(column);
                registered.defaults.insert(query.value(1).toString(), values);
                break;
            }
            case 1: registered.controlNames << query.value(1).toString().trimmed(); break;
            default:
                registered.hasHeader = true;
                registered.parentHeight = query.value(3);
                break;
            }
        }
    });
}

bool TLiveFormStore::TRegistered::holds(const QList<TControlRecord>& coded) const
{
    if (!hasHeader || parentHeight.isNull() || parentHeight.toInt() <= 0 || defaults.size() != coded.size())
        return false;
    QSet<QString> stored;
    for (const QString& name : controlNames)
        stored.insert(name.toLower());
    for (const TControlRecord& record : coded) {
        if (!stored.contains(record.controlName.toLower()))
            return false;
        const auto values = defaults.constFind(record.controlName);
        if (values == defaults.cend())
            return false;
        const TColumnValues columns = defaultColumns(record);
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (!sameDefault(values->at(i), columns.at(i).second))
                return false;
    }
    return true;
}

QStringList TLiveFormStore::TRegistered::orphans(const QList<TControlRecord>& coded) const
{
    QSet<QString> live;
    for (const TControlRecord& record : coded)
        live.insert(record.controlName.toLower());
    QStringList orphaned;
    for (const QString& name : controlNames)
        if (!live.contains(name.toLower()))
            orphaned << name;
    return orphaned;
}

QString TLiveFormStore::readDesign(const QString& designCode, std::optional<int>& parentHeight,
                                   QList<TControlRecord>& stored)
{
    parentHeight.reset();
    stored.clear();
    QString problem = FConnection.read(SelectDesign, {designCode, designCode}, [&](QSqlQuery& query) {
        // Converting a value costs most of the read: an empty column is not converted.
        const auto at = [&query](int column) { return query.isNull(column) ? QVariant() : query.value(column); };
        while (query.next()) {
            if (stored.isEmpty() && !query.isNull(0))
                parentHeight = saturatedInt(query.value(0));
            TControlRecord& record = stored.emplace_back();
            record.controlName = query.value(1).toString().trimmed();
            record.controlLeft = saturatedInt(at(2));
            record.controlTop = saturatedInt(at(3));
            record.controlWidth = saturatedInt(at(4));
            record.controlHeight = saturatedInt(at(5));
            record.Visible = at(6).toBool();
            record.Caption = optionalText(at(7));
            record.zdCaption = optionalText(at(8));
            if (const QVariant colour = at(9); !colour.isNull())
                record.fontcolor = saturatedInt(colour);
            record.fontSize = saturatedInt(at(10));
            const QVariant tabOrder = at(11);
            record.tabOrder = tabOrder.isNull() ? -1 : saturatedInt(tabOrder);
            record.isMust = at(12).toBool();
        }
    });
    if (problem.isEmpty() && stored.isEmpty())
        problem = FConnection.read(SelectHeader, {designCode}, [&](QSqlQuery& query) {
            if (query.next() && !query.isNull(0))
                parentHeight = saturatedInt(query.value(0));
        });
    if (!problem.isEmpty())
        stored.clear();
    return problem;
}

QString TLiveFormStore::readCodedGeometries(const QString& designCode, QHash<QString, QRect>& coded)
{
    coded.clear();
    const QString problem = FConnection.read(SelectCodedGeometries, {designCode}, [&](QSqlQuery& query) {
        while (query.next())
            coded.insert(query.value(0).toString().trimmed().toLower(),
                         QRect(saturatedInt(query.value(1)), saturatedInt(query.value(2)),
                               saturatedInt(query.value(3)), saturatedInt(query.value(4))));
    });
    return IsMissingTableReason(problem) ? QString() : problem;
}
