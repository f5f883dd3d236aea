// The statements of the grid column designer on SD_FormGrid_Main and
// SD_FormGrid_Design for one grid. Every routine returns an empty text on
// success, otherwise the database's reason (the save, its outcome with the
// reason); none shows anything.
#pragma once

#include "TDesignHistory.h"
#include "TMergeChoice.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QSqlQuery;
class TBatchUpdateModel;
class TClientTable;
struct TGridColumnWrite;
struct TGridField;

struct TGridMainRow
{
    QString newProcedureName; // trimmed
    QString ProcedureParam;   // trimmed
    QString GridType;         // trimmed
};

// Who saved the grid last and when, as SD_FormGrid_Main holds it (editman,
// editTime: the server's time); null values where nobody has.
struct TGridSavedBy
{
    QVariant editman;
    QVariant editTime;

    bool operator==(const TGridSavedBy&) const = default;
};

// What the column list and the store held, row for row of the list, when
// they last matched: the list's values, and the store's as the list holds them;
// and who had saved the grid then.
struct TGridColumnsState
{
    QList<QVariantList> loaded;
    QList<QVariantList> stored;
    TGridSavedBy savedBy;
};

// What a save writes beside the lists: the values a new main row gets, and the
// user it records as the grid's last editor.
struct TGridSaveInput
{
    int formId = 0; // of column rows added again
    TGridMainRow newMainRow;
    QString gridName;
    QString userName;
};

// What a save of the grid came to.
struct TGridSaveResult
{
    enum class TOutcome { Saved, Conflicts, Failed };
    TOutcome outcome = TOutcome::Failed;
    QString reason;        // why it failed; empty otherwise
    QStringList conflicts; // the columns both users changed, by name
    QList<int> taken;      // list rows whose saved columns now hold the other user's values
    // With conflicts: who saved the grid since the list was loaded, and when;
    // none when the store does not say (the rows changed without a save of
    // the grid designer).
    std::optional<QString> savedBy;
    QVariant savedAt;
};

class TGridDesignStore
{
public:
    TGridDesignStore(const QSqlDatabase& db, const QString& designCode);

    // The added fields that are not used, by ColumnOrder.
    [[nodiscard]] QString loadUnusedFields(TBatchUpdateModel& list) const;
    // The grid's main row, or nullopt when it has none.
    [[nodiscard]] QString loadMainRow(std::optional<TGridMainRow>& row) const;
    // Rebuilds list from the used columns, by ColumnOrder, and reads who saved
    // the grid last (nobody without a main row).
    [[nodiscard]] QString loadColumns(TClientTable& list, TGridSavedBy& savedBy) const;
    // The column names that more than one row of the grid has, as a store
    // made before the unique key of SD_FormGrid_Design may hold them.
    [[nodiscard]] QString duplicateColumnNames(QStringList& names) const;

    // Makes every row of the grid with that field name (compared as given) a
    // used column, recorded as a revision of note in the same transaction.
    [[nodiscard]] QString enableField(const QString& fieldName, const TRevisionNote& note) const;
    // Makes the rows of those ids unused ones, all or none, recorded likewise.
    [[nodiscard]] QString disableColumns(const QVariantList& ids, const TRevisionNote& note) const;
    // Removes every column row of the grid, used or not, recorded with all
    // their columns as a revision of note in the same transaction.
    [[nodiscard]] QString deleteColumns(const TRevisionNote& note) const;

    // Saves the grid in one transaction, all or nothing: makes sure the
    // grid's main row exists (a new one gets input's name and procedure),
    // writes the used columns of list and the cached caption edits of unused,
    // and records input.userName and the server's time as the grid's last
    // save. Only values that differ from state.loaded are written. A column
    // that another user changed or removed since state.stored keeps that
    // user's version where this list did not change it (listed in taken); one
    // that both changed is listed in conflicts and, with choice Ask, makes the
    // save write nothing and come to Conflicts (see mergeColumns), naming who
    // saved the grid since state.savedBy. A removed column that is kept goes
    // back as a used column, onto the row that now holds its name if there is
    // one. After a save, state holds what the store holds. The values that
    // differ from those the save read, a main row created and a column row
    // added again are recorded as a revision of note in the same transaction.
    [[nodiscard]] TGridSaveResult save(const TClientTable& list, TGridColumnsState& state, TBatchUpdateModel& unused,
                                       const TGridSaveInput& input, TMergeChoice choice,
                                       const TRevisionNote& note) const;

    // The list columns that a save writes.
    static QList<int> savedColumns(const TClientTable& list);

    // The greatest non-empty description of a database column named fieldName,
    // trimmed; empty when there is none.
    [[nodiscard]] QString columnDescription(const QString& fieldName, QString& description) const;

private:
    // The column rows of the grid as a save reads them, by id.
    struct TReadRows
    {
        QHash<qlonglong, QVariantList> values; // of the saved fields, as stored
        QHash<qlonglong, QString> names;       // ColumnName
        QHash<qlonglong, QVariant> valid;
    };

    // Adds to changes what the write changed in the rows as read.
    [[nodiscard]] QString writeColumn(QSqlQuery& write, const TClientTable& list, int row,
                                      const QList<TGridField>& fields, const TGridColumnWrite& column, int formId,
                                      const TReadRows& read, QList<TRowChange>& changes) const;
    // The rows of ids (or of the field name, where it is given), locked, as
    // changes of valid to the value given; none for those that hold it already.
    [[nodiscard]] QString validChanges(const QString& condition, const QVariantList& values, int valid,
                                       QList<TRowChange>& changes) const;

    QSqlDatabase FDb;
    QString FDesignCode;
};
