// The statements of the grid column designer on SD_FormGrid_Main and
// SD_FormGrid_Design for one grid. Every routine returns an empty text on
// success, otherwise the database's reason; none shows anything.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

class TBatchUpdateModel;
class TClientTable;

struct TGridMainRow
{
    QString newProcedureName; // trimmed
    QString ProcedureParam;   // trimmed
    QString GridType;         // trimmed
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
    // Makes the grid's column of that name an unused one.
    [[nodiscard]] QString disableColumn(const QString& columnName) const;
    // Removes every column row of the grid, used or not.
    [[nodiscard]] QString deleteColumns() const;

    // Updates the main row's procedure, or adds the row under gridName.
    [[nodiscard]] QString saveMainRow(const QString& gridName, const QString& newProcedureName,
                                      const QString& procedureParam) const;
    // Writes every row of list back by id; a row whose id has gone is added
    // again with formId. Stops at the first failure.
    [[nodiscard]] QString saveColumns(const TClientTable& list, int formId) const;
    // Writes the cached caption edits of the unused-field list in one batch.
    [[nodiscard]] QString saveUnusedFields(TBatchUpdateModel& list) const;

    // The greatest non-empty description of a database column named fieldName,
    // trimmed; empty when there is none.
    [[nodiscard]] QString columnDescription(const QString& fieldName, QString& description) const;

private:
    QSqlDatabase FDb;
    QString FDesignCode;
};
