#include "TLiveFormStore.h"

#include "TStoredNumber.h"

#include "store/TBoundStatement.h"
#include "store/TDesignValue.h"
#include "store/TStoreReason.h"
#include "store/TStoreTransaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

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
const QString SelectControls = QStringLiteral("select * from SD_FormControl_Design_sub where designCode=?");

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

std::optional<QString> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

QString TLiveFormStore::probeDefaultTable(bool& has)
{
    QSqlQuery query(FDb);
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
        FDb, [&] { return writeRegistration(designCode, formHeight, coded, note, added, orphaned); });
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
    const QString headerTable = QStringLiteral("SD_FormControl_Design");
    const QString controlTable = QStringLiteral("SD_FormControl_Design_sub");
    QList<TRowChange> changes;
    QSqlQuery query(FDb);
    QString problem = execBound(query, SelectHeader, {designCode});
    if (!problem.isEmpty())
        return problem;
    if (!query.next()) {
        problem = execBound(query, InsertHeader, {designCode, formHeight});
        changes << TRowChange{{}, headerTable, {}, TRowChange::TKind::Added,
                              {{QStringLiteral("ParentHeight"), {}, formHeight}}};
    } else if (const QVariant height = query.isNull(0) ? QVariant() : query.value(0); height.isNull() || height.toInt() <= 0) {
        problem = execBound(query, UpdateHeaderHeight, {formHeight, designCode});
        if (!TDesignValue::same(height, formHeight))
            changes << TRowChange{{}, headerTable, {}, TRowChange::TKind::Changed,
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
        if (!(problem = insertRow(query, controlTable, designCode, columns)).isEmpty())
            return problem;
        added << record.controlName;
        TRowChange row{{}, controlTable, record.controlName, TRowChange::TKind::Added, {}};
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
    return TDesignHistory::append(FDb, designCode, TDesignHistory::FormKind, note, changes).error;
}

QString TLiveFormStore::readDesign(const QString& designCode, std::optional<int>& parentHeight,
                                   QList<TControlRecord>& stored)
{
    parentHeight.reset();
    stored.clear();
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    QString problem = execBound(query, SelectHeader, {designCode});
    if (!problem.isEmpty())
        return problem;
    if (query.next())
        parentHeight = saturatedInt(query.value(0));
    if (!(problem = execBound(query, SelectControls, {designCode})).isEmpty())
        return problem;
    const auto value = [&query](const char* column) { return query.value(QLatin1StringView(column)); };
    const bool hasId = query.record().contains(QStringLiteral("id"));
    QList<std::pair<qlonglong, TControlRecord>> rows;
    while (query.next()) {
        TControlRecord record;
        record.controlName = value("controlName").toString().trimmed();
        record.controlClass = value("controlClass").toString().trimmed();
        record.controlLeft = saturatedInt(value("controlLeft"));
        record.controlTop = saturatedInt(value("controlTop"));
        record.controlWidth = saturatedInt(value("controlWidth"));
        record.controlHeight = saturatedInt(value("controlHeight"));
        record.Visible = value("Visible").toBool();
        record.Caption = optionalText(value("Caption"));
        record.zdCaption = optionalText(value("zdCaption"));
        if (const QVariant colour = value("fontcolor"); !colour.isNull())
            record.fontcolor = saturatedInt(colour);
        record.fontSize = saturatedInt(value("fontSize"));
        const QVariant tabOrder = value("tabOrder");
        record.tabOrder = tabOrder.isNull() ? -1 : saturatedInt(tabOrder);
        record.isMust = value("isMust").toBool();
        rows.append({hasId ? value("id").toLongLong() : 0, record});
    }
    // Without an order the server returns rows as its index or its last
    // updates happen to leave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [id, record] : rows)
        stored << std::move(record);
    return {};
}

QString TLiveFormStore::readCodedGeometries(const QString& designCode, QHash<QString, QRect>& coded)
{
    coded.clear();
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (const QString problem = execBound(query, SelectCodedGeometries, {designCode}); !problem.isEmpty())
        return IsMissingTableReason(problem) ? QString() : problem;
    while (query.next())
        coded.insert(query.value(0).toString().trimmed().toLower(),
                     QRect(saturatedInt(query.value(1)), saturatedInt(query.value(2)), saturatedInt(query.value(3)),
                           saturatedInt(query.value(4))));
    return {};
}
