// The statements of the grid column designer on SD_FormGrid_Main and
// SD_FormGrid_Design for one grid. Every routine returns an empty text on
// success, otherwise the database's reason (the save, its outcome with the
// reason); none shows anything.
#pragma once

#include "TMergeChoice.h"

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

// What the column list and the store held, row for row of the list, when
// they last matched: the list's values, and the store's as the list holds them.
struct TGridColumnsState
{
    QList<QVariantList> loaded;
    QList<QVariantList> stored;
};

// What a save of the used columns came to.
struct TGridSaveResult
{
    enum class TOutcome { Saved, Conflicts, Failed };
    TOutcome outcome = TOutcome::Failed;
    QString reason;        // why it failed; empty otherwise
    QStringList conflicts; // the columns both users changed, by name
    QList<int> taken;      // list rows whose saved columns now hold the other user's values
};

class TGridDesignStore
{
public:
    TGridDesignStore(const QSqlDatabase& db, const QString& designCode);

    // The added fields that are not used, by ColumnOrder.
    [[nodiscard]] QString loadUnusedFields(TBatchUpdateModel& list) const;
    // The grid's main row, or nullopt when it has none.
    [[nodiscard]] QString loadMainRow(std::optional<TGridMainRow>& row) const;
    // Rebuilds list from the used columns, by ColumnOrder.
    [[nodiscard]] QString loadColumns(TClientTable& list) const;

    // Makes every row of the grid with that field name (compared as given) a used column.
    [[nodiscard]] QString enableField(const QString& fieldName) const;
    // Makes the grid's columns of those names unused ones, all or none.
    [[nodiscard]] QString disableColumns(const QStringList& columnNames) const;
    // Removes every column row of the grid, used or not.
    [[nodiscard]] QString deleteColumns() const;

    // Saves the used columns of list in one transaction, after making sure the
    // grid's main row exists (a new one gets gridName and the procedure).
    // Only values that differ from state.loaded are written. A column that
    // another user changed or removed since state.stored keeps that user's
    // version where this list did not change it (listed in taken); one that
    // both changed is listed in conflicts and, with choice Ask, makes the save
    // write nothing and come to Conflicts (see mergeColumns). A removed column
    // that is kept goes back as a used column, onto the row that now holds its
    // name if there is one. After a save, state.stored holds what the store holds.
    [[nodiscard]] TGridSaveResult saveColumns(const TClientTable& list, TGridColumnsState& state, int formId,
                                              const TGridMainRow& newMainRow, const QString& gridName,
                                              TMergeChoice choice) const;
    // Writes the cached caption edits of the unused-field list in one batch,
    // all or none.
    [[nodiscard]] QString saveUnusedFields(TBatchUpdateModel& list) const;

    // The list columns that a save writes.
    static QList<int> savedColumns(const TClientTable& list);

    // The greatest non-empty description of a database column named fieldName,
    // trimmed; empty when there is none.
    [[nodiscard]] QString columnDescription(const QString& fieldName, QString& description) const;

private:
    [[nodiscard]] QString writeColumn(QSqlQuery& write, const TClientTable& list, int row,
                                      const QList<TGridField>& fields, const TGridColumnWrite& column,
                                      int formId) const;

    QSqlDatabase FDb;
    QString FDesignCode;
};
