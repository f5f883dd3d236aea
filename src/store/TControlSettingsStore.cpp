#include "TControlSettingsStore.h"

#include "TBoundStatement.h"

#include <QSqlError>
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
    if (!run(ADOQueryTmp, SelectControl, {designCode, controlName}))
        return TResult::Failed;
    if (!ADOQueryTmp.next()) {
        ADOQueryTmp.finish();
        return TResult::NoRow;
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
    return TResult::Done;
}

TControlSettingsStore::TResult TControlSettingsStore::save(const QString& designCode, const QString& controlName,
                                                           const TControlSettingsEdit& edit)
{
    if (!run(ADOQueryCmd, SelectControl, {designCode, controlName}))
        return TResult::Failed;
    const bool found = ADOQueryCmd.next();
    ADOQueryCmd.finish();
    if (!found)
        return TResult::NoRow;

    QString sql = QStringLiteral("update SD_FormControl_Design_sub set Caption=?, LabelCtrlName=?, ");
    if (edit.setIsMust)
        sql += QStringLiteral("isMust=1, ");
    sql += QStringLiteral("tabOrder=?, InitSql=?, MustCheckType=?, DefaultValue=?\n"
                          "where designCode=?\n"
                          "and controlName=?");
    if (!run(ADOQueryCmd, sql,
             {edit.Caption, edit.LabelCtrlName, edit.tabOrder, edit.InitSql, edit.MustCheckType, edit.DefaultValue,
              designCode, controlName}))
        return TResult::Failed;
    return TResult::Done;
}

TSqlTrial::TResult TControlSettingsStore::trySelect(const QString& sql, TSqlTrial::TOptions options)
{
    TSqlTrial trial(FDb, std::move(options));
    const TSqlTrial::TResult result = trial.run(sql);
    FLastError = trial.lastError();
    return result;
}

bool TControlSettingsStore::run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    FLastError = execBound(query, sql, values);
    return FLastError.isEmpty();
}
