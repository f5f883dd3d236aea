#include "TFormDesignStore.h"

#include "TBoundStatement.h"
#include "TDialect.h"
#include "TStoreReason.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <algorithm>

namespace {

int designCoordinate(const QVariant& value)
{
    return int(std::clamp<qint64>(value.toLongLong(), -MaxStoredExtent, MaxStoredExtent));
}

int designSize(const QVariant& value)
{
    return int(std::clamp<qint64>(value.toLongLong(), 0, MaxStoredExtent));
}

const QString SelectFormRecord = QStringLiteral("select A.* \n"
                                                "from SD_FormControl_Design A\n"
                                                "where A.designCode=?");
const QString SelectControls = QStringLiteral("select A.* \n"
                                              "from SD_FormControl_Design_sub A\n"
                                              "where A.designCode=?");
const QString SelectControlForCheck = QStringLiteral("select A.* \n"
                                                     "from SD_FormControl_Design_sub A\n"
                                                     "where A.designCode=?\n"
                                                     "and controlName=?");
const QString SelectHeaderForSave = QStringLiteral("select * from SD_FormControl_Design\n"
                                                   "where designCode=?");
// %1: the server's current time, written by the server itself.
const QString InsertHeader = QStringLiteral("insert into SD_FormControl_Design "
                                            "(designCode, Createman, CreateTime, ParentHeight)\n"
                                            "values (?, ?, %1, ?)");
const QString UpdateHeader = QStringLiteral("update SD_FormControl_Design set editman=?, editTime=%1, ParentHeight=?\n"
                                            "where designCode=?");
const QString SelectControlForSave = QStringLiteral("select * from SD_FormControl_Design_sub\n"
                                                    "where designCode=?\n"
                                                    "and controlName=?");
const QString ControlFilter = QStringLiteral("\nwhere designCode=?\n"
                                             "and controlName=?");

} // namespace

TFormDesignStore::TFormDesignStore(const QSqlDatabase& db)
    : FDb(db)
    , ADOQueryForm(db)
    , ADOQueryCtrls(db)
    , ADOQueryTmp(db)
    , ADOQueryCmd(db)
{
    ADOQueryForm.setForwardOnly(true);
    ADOQueryCtrls.setForwardOnly(true);
    ADOQueryTmp.setForwardOnly(true);
}

bool TFormDesignStore::readFormRecord(const QString& designCode, std::optional<int>& parentHeight)
{
    if (!run(ADOQueryForm, SelectFormRecord, {designCode}))
        return false;
    parentHeight.reset();
    if (ADOQueryForm.next())
        parentHeight = designSize(ADOQueryForm.value(QStringLiteral("ParentHeight")));
    ADOQueryForm.finish();
    return true;
}

bool TFormDesignStore::readControls(const QString& designCode, QList<TControlRow>& rows)
{
    if (!run(ADOQueryCtrls, SelectControls, {designCode}))
        return false;
    rows.clear();
    const auto value = [this](const char* column) { return ADOQueryCtrls.value(QLatin1String(column)); };
    while (ADOQueryCtrls.next()) {
        TControlRow row;
        row.controlName = value("controlName").toString();
        row.controlClass = value("controlClass").toString();
        row.controlLeft = designCoordinate(value("controlLeft"));
        row.controlTop = designCoordinate(value("controlTop"));
        row.controlWidth = designSize(value("controlWidth"));
        row.controlHeight = designSize(value("controlHeight"));
        row.Visible = value("Visible").toBool();
        row.Caption = value("Caption").toString();
        row.zdCaption = value("zdCaption").toString();
        row.fontcolor = value("fontcolor").toInt();
        row.fontSize = value("fontSize").toInt();
        row.tabOrder = value("tabOrder").toInt();
        rows << row;
    }
    if (ADOQueryCtrls.lastError().isValid())
        return fail(ADOQueryCtrls);
    ADOQueryCtrls.finish();
    return true;
}

bool TFormDesignStore::readIsMust(const QString& designCode, const QString& controlName, bool& isMust)
{
    if (!run(ADOQueryTmp, SelectControlForCheck, {designCode, controlName}))
        return false;
    isMust = ADOQueryTmp.next() && ADOQueryTmp.value(QStringLiteral("isMust")).toBool();
    ADOQueryTmp.finish();
    return true;
}

bool TFormDesignStore::setControlVisible(const QString& designCode, const QString& controlName, bool visible)
{
    const QString sql = (visible ? QStringLiteral("update SD_FormControl_Design_sub set Visible=1")
                                 : QStringLiteral("update SD_FormControl_Design_sub set Visible=0"))
                        + ControlFilter;
    return run(ADOQueryCmd, sql, {designCode, controlName});
}

bool TFormDesignStore::updateCaption(const QString& designCode, const QString& controlName, const QString& caption)
{
    return run(ADOQueryCmd, QStringLiteral("update SD_FormControl_Design_sub set Caption=?") + ControlFilter,
               {caption, designCode, controlName});
}

bool TFormDesignStore::saveFormRecord(const QString& designCode, const QString& userName, int parentHeight)
{
    const QString serverTime = TDialect::forDatabase(FDb).currentTimeExpression();
    if (!run(ADOQueryCmd, SelectHeaderForSave, {designCode}))
        return false;
    const bool exists = ADOQueryCmd.next();
    ADOQueryCmd.finish();
    if (!exists)
        return run(ADOQueryCmd, InsertHeader.arg(serverTime), {designCode, userName, parentHeight});
    return run(ADOQueryCmd, UpdateHeader.arg(serverTime), {userName, parentHeight, designCode});
}

bool TFormDesignStore::saveControlLayout(const QString& designCode, const QString& controlName,
                                         const TControlLayout& layout, bool& found)
{
    if (!run(ADOQueryCmd, SelectControlForSave, {designCode, controlName}))
        return false;
    found = ADOQueryCmd.next();
    ADOQueryCmd.finish();
    if (!found)
        return true;

    QString sql = QStringLiteral("update SD_FormControl_Design_sub set ");
    QVariantList values;
    if (layout.caption) {
        sql += QStringLiteral("Caption=?, ");
        values << *layout.caption;
    }
    sql += QStringLiteral("controlLeft=?, controlTop=?, controlHeight=?, controlWidth=?") + ControlFilter;
    values << layout.left << layout.top << layout.height << layout.width << designCode << controlName;
    return run(ADOQueryCmd, sql, values);
}

bool TFormDesignStore::run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    FLastError = execBound(query, sql, values);
    return FLastError.isEmpty();
}

bool TFormDesignStore::fail(const QSqlQuery& query)
{
    FLastError = StoreReason(query.lastError(), query.driver()->dbmsType());
    return false;
}
