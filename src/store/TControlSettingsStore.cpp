/*
 * Reads and writes the settings of one control row, found by designCode and controlName. load
 * copies the row into texts. save reads the row again, compares it with the edit, updates it and
 * appends a revision of the differences, all inside one transaction. trySelect hands a statement
 * to TSqlTrial and touches neither of the two kept queries.
 */
#include "TControlSettingsStore.h"

#include "TBoundStatement.h"
#include "TDesignValue.h"
#include "TDialect.h"
#include "TStoreReason.h"
#include "TStoreTransaction.h"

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
        // The query is a member that outlives the call, so each way out after a successful select
        // finishes it and no open result lingers on the connection.
        ADOQueryTmp.finish();
        return {TOutcome::NoRow, {}};
    }
    // Columns are read by name, since "select *" promises no order.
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
                                                           const TControlSettingsEdit& edit, const TRevisionNote& note)
{
    // This list drives the whole save: the select, the assignments and the bound values are built
    // from it in the same order, so a column added here is read, written and recorded without
    // further change.
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("Caption"), edit.Caption},
                                               {QStringLiteral("LabelCtrlName"), edit.LabelCtrlName}};
    // When the flag is off, isMust stays out of the list and is neither compared, written nor
    // recorded.
    if (edit.setIsMust)
        values.append({QStringLiteral("isMust"), 1});
    values.append({{QStringLiteral("tabOrder"), edit.tabOrder},
                   {QStringLiteral("InitSql"), edit.InitSql},
                   {QStringLiteral("MustCheckType"), edit.MustCheckType},
                   {QStringLiteral("DefaultValue"), edit.DefaultValue}});
    QStringList columns;
    QStringList assignments;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        columns << column;
        assignments << column + QStringLiteral("=?");
        bound << value;
    }
    // Shared by the select and the update, so both address the same row with the same two values,
    // bound last.
    const QString where = QStringLiteral("\nwhere designCode=?\nand controlName=?");
    qint64 revision = 0;
    const QString reason = writeInTransaction(FDb, [&]() -> QString {
        // What the row holds as the write runs, for the revision.
        if (QString problem = execBoundInTransaction(ADOQueryCmd,
                                                     QStringLiteral("select %1 from SD_FormControl_Design_sub")
                                                             .arg(columns.join(QStringLiteral(", ")))
                                                         + where + TDialect::forDatabase(FDb).lockRowsSuffix(),
                                                     {designCode, controlName});
            !problem.isEmpty())
            return problem;
        // Another user may have deleted the row since the dialog read it.
        if (!ADOQueryCmd.next())
            return RowGoneReason();
        TRowChange change{{}, QStringLiteral("SD_FormControl_Design_sub"), controlName, TRowChange::TKind::Changed, {}};
        for (int i = 0; i < values.size(); ++i) {
            // Any null becomes a plain empty QVariant, whatever typed null the driver hands back.
            // Index i fits both lists because the select names its columns in the order of values.
            const QVariant before = ADOQueryCmd.isNull(i) ? QVariant() : ADOQueryCmd.value(i);
            // With a stored Caption of "Name", an edited one of "Name:" and the rest equal, the
            // revision gets one entry, "Name" to "Name:", though the update below writes the whole
            // list.
            if (!TDesignValue::same(before, values.at(i).second))
                change.columns << TColumnChange{values.at(i).first, before, values.at(i).second};
        }
        // The same query object runs the update next, so the result of the select is released
        // first.
        ADOQueryCmd.finish();
        // The values follow the placeholders: six for the assignments, or seven with isMust, then
        // the two of the where clause.
        if (QString problem = execBoundInTransaction(ADOQueryCmd,
                                                     QStringLiteral("update SD_FormControl_Design_sub set %1")
                                                             .arg(assignments.join(QStringLiteral(", ")))
                                                         + where,
                                                     bound + QVariantList{designCode, controlName});
            !problem.isEmpty())
            return problem;
        // Only an exact 0 counts as a missing row; the -1 Qt gives when the count is unknown
        // passes.
        if (ADOQueryCmd.numRowsAffected() == 0)
            return RowGoneReason();
        // Nothing differed, so the transaction ends without a revision and revision stays 0.
        if (change.columns.isEmpty())
            return {};
        const TDesignHistory::TAppended appended =
            TDesignHistory::append(FDb, designCode, TDesignHistory::FormKind, note, {change});
        // Filled in even when append fails, where the id is 0; the text returned next decides the
        // outcome.
        revision = appended.id;
        return appended.error;
    });
    return reason.isEmpty() ? TResult{TOutcome::Done, {}, revision} : TResult{TOutcome::Failed, reason};
}

TSqlTrial::TResult TControlSettingsStore::trySelect(const QString& sql, TSqlTrial::TOptions options)
{
    TSqlTrial trial(FDb, std::move(options));
    return trial.run(sql);
}
