// The control settings dialog's statements on one control row of
// SD_FormControl_Design_sub, and the safe trial run of a control's initial
// data statement.
#pragma once

#include "TDesignHistory.h"
#include "TSqlTrial.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The row's settings as stored: texts untrimmed, the tab order as its text
// (empty for a null).
struct TControlSettings
{
    QString controlName;
    QString controlClass;
    QString fieldName;
    QString MustCheckType;
    QString tabOrder;
    QString Caption;
    QString LabelCtrlName;
    QString DefaultValue;
    QString InitSql;
};

// What a save writes; IsMust is only ever set, never cleared.
struct TControlSettingsEdit
{
    QString Caption;
    QString LabelCtrlName;
    bool setIsMust = false;
    int tabOrder = 0;
    QString InitSql;
    QString MustCheckType;
    QString DefaultValue;
};

class TControlSettingsStore
{
    Q_DISABLE_COPY_MOVE(TControlSettingsStore)

public:
    enum class TOutcome { Done, NoRow, Failed };
    struct TResult
    {
        TOutcome outcome = TOutcome::Failed;
        QString reason; // why it failed; empty otherwise
        qint64 revision = 0; // the revision a save wrote, 0 when it changed nothing
    };

    explicit TControlSettingsStore(const QSqlDatabase& db);

    [[nodiscard]] TResult load(const QString& designCode, const QString& controlName, TControlSettings& settings);
    // The row is written in one transaction with the revision of note that
    // records the columns it changed: a failure leaves it as it was. A row
    // that is no longer there is a failure (RowGoneReason), never NoRow.
    [[nodiscard]] TResult save(const QString& designCode, const QString& controlName,
                               const TControlSettingsEdit& edit, const TRevisionNote& note);
    // Runs the statement as entered, on a connection of its own, and reports
    // whether the database accepted it. It cannot change data (see TSqlTrial).
    [[nodiscard]] TSqlTrial::TResult trySelect(const QString& sql, TSqlTrial::TOptions options = {});

private:
    QSqlDatabase FDb;
    QSqlQuery ADOQueryTmp; // loading
    QSqlQuery ADOQueryCmd; // saving
};
