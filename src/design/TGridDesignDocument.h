// The design of one grid as its column designer edits it: the main row, the
// used columns and the added fields it does not use, as loaded and as edited,
// and what saving, enabling, disabling and resetting do to them in the store.
// It knows no widget: a window shows the two lists as models, asks its
// questions itself and hands the answers back.
#pragma once

#include "store/TGridDesignStore.h"
#include "store/TMergeChoice.h"
#include "store/TStoreSchema.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class TBatchUpdateModel;
class TClientTable;

class TGridDesignDocument : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TGridDesignDocument)

public:
    // userName is recorded as the grid's last editor by each save.
    TGridDesignDocument(const QSqlDatabase& db, const QString& userName, QObject* parent = nullptr);
    ~TGridDesignDocument() override;

    // The grid, by its code as given (untrimmed); set before loading.
    void setDesignCode(const QString& designCode);
    QString designCode() const { return FDesignCode; }
    // The name a first save gives the grid's main row: the code trimmed.
    QString gridName() const { return FDesignCode.trimmed(); }

    // The used columns and the unused fields, edited in place by their views.
    TClientTable* columns() const { return FColumns; }
    TBatchUpdateModel* unusedFields() const { return FUnusedFields; }
    // The grid's main row as loaded; none when it has none or could not be read.
    const std::optional<TGridMainRow>& mainRow() const { return FMainRow; }

    // Whether the store has every table and column the design needs: the
    // first one missing, or why the store could not be read.
    [[nodiscard]] TStoreSchema::TCheck checkSchema() const;
    [[nodiscard]] QString loadUnusedFields();
    [[nodiscard]] QString loadMainRow();
    // Rebuilds the used columns; what they hold then is what edits are told from.
    [[nodiscard]] QString loadColumns();
    // The column names that more than one row of the grid has (a store made
    // before the unique key may hold such rows).
    [[nodiscard]] QString duplicateColumnNames(QStringList& names) const;

    // Makes the unused field at row of unusedFields(), every row of its field
    // name, a used column. The lists show it once they are loaded again.
    [[nodiscard]] QString enableField(int row) const;
    // The ids of the used columns ticked in "sel".
    QVariantList selectedColumnIds() const;
    // Shows only the ticked used columns, or all of them again.
    void showSelectedColumnsOnly(bool on);
    // Makes the used columns of those ids unused ones, all or none.
    [[nodiscard]] QString disableColumns(const QVariantList& ids) const;
    // Removes every column row of the grid, used or not: the host's grid goes
    // back to the columns it was coded with.
    [[nodiscard]] QString reset() const;

    // Writes the used columns and the captions given to unused fields in one
    // transaction, all or nothing (see TGridDesignStore::save). With choice
    // Ask a save that finds columns that another user changed too writes
    // nothing and lists them, with who saved the grid meanwhile and when; the
    // caller asks, and saves again with the answer. Columns kept as the other
    // user saved them show those values afterwards.
    [[nodiscard]] TGridSaveResult save(int formId, TMergeChoice choice);
    // Whether the lists hold edits that no save has written.
    bool hasUnsavedEdits() const;

    // Gives each unused field still captioned "未起用" the description of its
    // database column, where there is one. Only a grid with a procedure has
    // columns to look up.
    [[nodiscard]] QString fetchCaptions();

private:
    TGridDesignStore store() const;

    QSqlDatabase FDb;
    QString FUserName;
    QString FDesignCode;
    TClientTable* FColumns;
    TBatchUpdateModel* FUnusedFields;
    std::optional<TGridMainRow> FMainRow;
    // The used columns and the store as they last matched.
    TGridColumnsState FColumnsState;
};
