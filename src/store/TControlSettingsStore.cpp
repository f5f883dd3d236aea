#include "TControlSettingsStore.h"

#include "TBoundStatement.h"
#include "TDialect.h"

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

bool TControlSettingsStore::trySelect(const QString& sql)
{
    ADOQueryTmp.finish();
    const TDialect::TReadOnlyGuard guard = TDialect::forDatabase(FDb).readOnlyGuard();
    if (!guard.checkSql.isEmpty()) {
        const bool accepted = run(ADOQueryTmp, guard.checkSql, {sql});
        ADOQueryTmp.finish();
        return accepted;
    }
    QSqlQuery guardQuery(FDb);
    if (!guard.beforeTransaction.isEmpty() && !guardQuery.exec(guard.beforeTransaction))
        return fail(guardQuery);
    const bool accepted = runReadOnly(sql, guard);
    if (!guard.afterRollback.isEmpty() && !guardQuery.exec(guard.afterRollback))
        return fail(guardQuery);
    return accepted;
}

bool TControlSettingsStore::runReadOnly(const QString& sql, const TDialect::TReadOnlyGuard& guard)
{
    if (!FDb.transaction()) {
        FLastError = FDb.lastError().text();
        return false;
    }
    QSqlQuery readOnly(FDb);
    if (!guard.inTransaction.isEmpty() && !readOnly.exec(guard.inTransaction)) {
        fail(readOnly);
        FDb.rollback();
        return false;
    }
    // The user's statement runs as entered, the very thing under test; prepared,
    // so that a second statement behind it cannot slip out of the transaction.
    bool accepted = false;
    if (guard.stageText.isEmpty()) {
        accepted = ADOQueryTmp.prepare(sql) && ADOQueryTmp.exec();
        if (!accepted)
            fail(ADOQueryTmp);
    } else {
        accepted = run(ADOQueryTmp, guard.stageText, {sql}) && ADOQueryTmp.exec(guard.runStaged);
        if (!accepted && FLastError.isEmpty())
            fail(ADOQueryTmp);
    }
    ADOQueryTmp.finish();
    FDb.rollback();
    return accepted;
}

bool TControlSettingsStore::run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    FLastError = execBound(query, sql, values);
    return FLastError.isEmpty();
}

bool TControlSettingsStore::fail(const QSqlQuery& query)
{
    FLastError = query.lastError().text();
    return false;
}
