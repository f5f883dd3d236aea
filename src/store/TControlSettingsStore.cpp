#include "TControlSettingsStore.h"

#include "TBoundStatement.h"
#include "TStoreReason.h"

#include <QVariant>

namespace {

const QString SelectControl = QStringLiteral("select *\n"
                                             "from SD_FormControl_Design_sub\n"
                                             "where designCode=?\n"
                                             "and controlName=?");

} // namespace

TControlSettingsStore::TControlSettingsStore(const QSqlDatabase& db)
    : FDb(db)
    , ADOQueryTmp(db)
    , ADOQueryCmd(db)
{
    ADOQueryTmp.setForwardOnly(true);
}

TControlSettingsStore::TResult TControlSettingsStore::load(const QString& designCode, const QString& controlName,
                                                           TControlSettings& settings)
{
    if (QString reason = execBound(ADOQueryTmp, SelectControl, {designCode, controlName}); !reason.isEmpty())
        return {TOutcome::Failed, reason};
    if (!ADOQueryTmp.next()) {
        ADOQueryTmp.finish();
        return {TOutcome::NoRow, {}};
    }
    const auto text = [this](const char* column) { return ADOQueryTmp.value(QLatin1String(column)).toString(); };
    settings.InitSql = text("InitSql");
    settings.tabOrder = text("tabOrder");
    settings.controlClass = text("controlClass");
    settings.fieldName = text("fieldName");
    settings.controlName = text("controlName");
    settings.Caption = text("Caption");
    settings.LabelCtrlName = text("LabelCtrlName");
    settings.DefaultValue = text("DefaultValue");
    settings.MustCheckType = text("MustCheckType");
    ADOQueryTmp.finish();
    return {TOutcome::Done, {}};
}

TControlSettingsStore::TResult TControlSettingsStore::save(const QString& designCode, const QString& controlName,
                                                           const TControlSettingsEdit& edit)
{
    QString sql = QStringLiteral("update SD_FormControl_Design_sub set Caption=?, LabelCtrlName=?, ");
    if (edit.setIsMust)
        sql += QStringLiteral("isMust=1, ");
    sql += QStringLiteral("tabOrder=?, InitSql=?, MustCheckType=?, DefaultValue=?\n"
                          "where designCode=?\n"
                          "and controlName=?");
    if (QString reason = execBound(ADOQueryCmd, sql,
                                   {edit.Caption, edit.LabelCtrlName, edit.tabOrder, edit.InitSql, edit.MustCheckType,
                                    edit.DefaultValue, designCode, controlName});
        !reason.isEmpty())
        return {TOutcome::Failed, reason};
    // Another user may have deleted the row since the dialog read it.
    if (ADOQueryCmd.numRowsAffected() == 0)
        return {TOutcome::Failed, RowGoneReason()};
    return {TOutcome::Done, {}};
}

TSqlTrial::TResult TControlSettingsStore::trySelect(const QString& sql, TSqlTrial::TOptions options)
{
    TSqlTrial trial(FDb, std::move(options));
    return trial.run(sql);
}
