#include "TLiveFormStore.h"

#include "TStoredNumber.h"

#include "store/TBoundStatement.h"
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
const QString InsertControl = QStringLiteral(
    "insert into SD_FormControl_Design_sub (designCode, controlName, controlClass, controlLeft, controlTop, "
    "controlWidth, controlHeight, Visible, Caption, zdCaption, fontSize, tabOrder, isMust) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0)");
const QString DeleteDefaults = QStringLiteral("delete from SD_FormControl_Default where designCode=?");
const QString InsertDefault = QStringLiteral(
    "insert into SD_FormControl_Default (designCode, controlName, controlClass, controlLeft, controlTop, "
    "controlWidth, controlHeight, Visible, Caption, zdCaption, tabOrder) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString SelectControls = QStringLiteral("select * from SD_FormControl_Design_sub where designCode=?");

QVariant text(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

QVariantList controlValues(const QString& designCode, const TControlRecord& r)
{
    return {designCode,      r.controlName,     r.controlClass, r.controlLeft, r.controlTop,
            r.controlWidth,  r.controlHeight,   int(r.Visible), text(r.Caption), text(r.zdCaption),
            r.tabOrder};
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
                                         const QList<TControlRecord>& coded, QStringList& added,
                                         QStringList& orphaned)
{
    added.clear();
    orphaned.clear();
    const QString problem = writeInTransaction(
        FDb, [&] { return writeRegistration(designCode, formHeight, coded, added, orphaned); });
    if (!problem.isEmpty()) {
        added.clear();
        orphaned.clear();
    }
    return problem;
}

QString TLiveFormStore::writeRegistration(const QString& designCode, int formHeight,
                                          const QList<TControlRecord>& coded, QStringList& added,
                                          QStringList& orphaned)
{
    QSqlQuery query(FDb);
    QString problem = execBound(query, SelectHeader, {designCode});
    if (!problem.isEmpty())
        return problem;
    if (!query.next())
        problem = execBound(query, InsertHeader, {designCode, formHeight});
    else if (query.value(0).isNull() || query.value(0).toInt() <= 0)
        problem = execBound(query, UpdateHeaderHeight, {formHeight, designCode});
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
        if (!(problem = execBound(query, InsertControl, controlValues(designCode, record))).isEmpty())
            return problem;
        added << record.controlName;
    }
    for (const QString& name : storedNames)
        if (!live.contains(name.toLower()))
            orphaned << name;

    if (!(problem = execBound(query, DeleteDefaults, {designCode})).isEmpty())
        return problem;
    for (const TControlRecord& record : coded)
        if (!(problem = execBound(query, InsertDefault, controlValues(designCode, record))).isEmpty())
            return problem;
    return {};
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
