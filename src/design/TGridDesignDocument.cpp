/*
 * Keeps the grid columns of one design code, and the fields not in use, as two editable tables in
 * memory, and passes reads and writes to a TGridDesignStore made for each call. Loading the
 * columns also takes a snapshot of them, which save() and hasUnsavedEdits() compare with the table
 * by row and column index. The design code has to be set before anything is loaded, and the main
 * row loaded before captions are fetched or a save is to carry its procedure. Methods that return
 * a QString give the reason of a failure, empty on success.
 */
#include "TGridDesignDocument.h"
#include "TRevisionSummary.h"

#include "store/TBatchUpdateModel.h"
#include "store/TClientTable.h"
#include "store/TStoreSchema.h"

namespace {

// The caption of an added field that nobody has named yet, as stored.
const QString NoCaption = QStringLiteral("未起用");

} // namespace

// Both tables are children of this object, which deletes them with itself.
TGridDesignDocument::TGridDesignDocument(const QSqlDatabase& db, const QString& userName, QObject* parent)
    : QObject(parent)
    , FDb(db)
    , FUserName(userName)
    , FColumns(new TClientTable(this))
    , FUnusedFields(new TBatchUpdateModel(this))
{
    FColumns->setObjectName(QStringLiteral("CDS_GridColumns"));
    FUnusedFields->setObjectName(QStringLiteral("ADOQueryNoUse"));
}

TGridDesignDocument::~TGridDesignDocument() = default;

// Reads nothing: the tables and the main row keep the previous code's content until each is loaded
// again.
void TGridDesignDocument::setDesignCode(const QString& designCode)
{
    FDesignCode = designCode;
}

TStoreSchema::TCheck TGridDesignDocument::checkSchema() const
{
    return TStoreSchema::check(FDb, TStoreSchema::gridDesigner());
}

QString TGridDesignDocument::loadUnusedFields()
{
    return store().loadUnusedFields(*FUnusedFields);
}

QString TGridDesignDocument::loadMainRow()
{
    return store().loadMainRow(FMainRow);
}

QString TGridDesignDocument::loadColumns()
{
    // Holds back the table's notifications until this method returns, when the snapshot matches
    // the rows.
    const TSuspendedNotifications suspended(*FColumns);
    TGridSavedBy savedBy;
    const QString error = store().loadColumns(*FColumns, savedBy);
    // Whatever part of the list a failure left is what edits are told from.
    FColumnsState = {};
    FColumnsState.savedBy = savedBy;
    for (int row = 0; row < FColumns->rowCount(); ++row) {
        // Every column is copied in table order, so a column index of the table also fits the
        // snapshot.
        QVariantList values;
        for (int column = 0; column < FColumns->columnCount(); ++column)
            values << FColumns->value(row, column);
        FColumnsState.loaded << values;
    }
    FColumnsState.stored = FColumnsState.loaded;
    return error;
}

QString TGridDesignDocument::duplicateColumnNames(QStringList& names) const
{
    return store().duplicateColumnNames(names);
}

// Takes a row of the unused fields table and changes the store only; both tables show the change
// after they are loaded again.
QString TGridDesignDocument::enableField(int row) const
{
    return store().enableField(FUnusedFields->value(row, QStringLiteral("fieldName")).toString(),
                               TRevisionSummary::note(FUserName, QStringLiteral("enable")));
}

QVariantList TGridDesignDocument::selectedColumnIds() const
{
    const int sel = FColumns->columnIndex(QStringLiteral("sel"));
    QVariantList ids;
    for (int row = 0; row < FColumns->rowCount(); ++row)
        if (FColumns->value(row, sel).toBool())
            ids << FColumns->value(row, QStringLiteral("id"));
    return ids;
}

void TGridDesignDocument::showSelectedColumnsOnly(bool on)
{
    if (on) {
        const int sel = FColumns->columnIndex(QStringLiteral("sel"));
        // The filter captures the index of sel, not the table. Switching off leaves it set but
        // unapplied.
        FColumns->setFilter([sel](const QVariantList& row) { return row.value(sel).toBool(); });
    }
    FColumns->setFiltered(on);
}

QString TGridDesignDocument::disableColumns(const QVariantList& ids) const
{
    return store().disableColumns(ids, TRevisionSummary::note(FUserName, QStringLiteral("disable")));
}

// Deletes in the store alone; the rows in memory stay until loadColumns() runs.
QString TGridDesignDocument::reset() const
{
    return store().deleteColumns(TRevisionSummary::note(FUserName, QStringLiteral("reset")));
}

TGridSaveResult TGridDesignDocument::save(int formId, TMergeChoice choice)
{
    const TSuspendedNotifications suspended(*FColumns);
    // The procedure is not edited here: a new main row gets it as loaded.
    const TGridSaveInput input{formId,
                               {FMainRow ? FMainRow->newProcedureName : QString(),
                                FMainRow ? FMainRow->ProcedureParam : QString(), {}},
                               gridName(),
                               FUserName};
    // The snapshot goes along so that the store can tell this user's edits from what others saved.
    const TGridSaveResult result = store().save(*FColumns, FColumnsState, *FUnusedFields, input, choice,
                                                       TRevisionSummary::note(FUserName, QStringLiteral("grid")));
    // Rows in which another user's values were taken are copied from the snapshot into the table,
    // in the saved columns only, so the two agree again. With any other outcome this step is
    // skipped and the edits stay.
    if (result.outcome == TGridSaveResult::TOutcome::Saved)
        for (const int row : result.taken)
            for (const int column : TGridDesignStore::savedColumns(*FColumns))
                FColumns->setValue(row, column, FColumnsState.loaded.at(row).at(column));
    return result;
}

bool TGridDesignDocument::hasUnsavedEdits() const
{
    // Bounded by both sizes, since the snapshot is read by the table's row index. Columns that a
    // save does not write may differ without counting.
    for (int row = 0; row < FColumns->rowCount() && row < FColumnsState.loaded.size(); ++row)
        for (const int column : TGridDesignStore::savedColumns(*FColumns))
            if (FColumns->value(row, column) != FColumnsState.loaded.at(row).at(column))
                return true;
    // The unused fields' captions are saved only with some column to save.
    return FColumns->rowCount() > 0 && FUnusedFields->hasCachedChanges();
}

// Having no unused fields, no main row or no procedure name is no failure: there is nothing to
// look up. An error midway ends the loop, and captions filled in before it stay.
QString TGridDesignDocument::fetchCaptions()
{
    if (FUnusedFields->rowCount() == 0 || !FMainRow || FMainRow->newProcedureName.isEmpty())
        return {};
    const TGridDesignStore store = this->store();
    const int caption = FUnusedFields->columnIndex(QStringLiteral("caption"));
    for (int row = 0; row < FUnusedFields->rowCount(); ++row) {
        // Only fields still carrying the placeholder are looked up, so a caption somebody typed is
        // never replaced.
        if (FUnusedFields->value(row, caption).toString().trimmed() != NoCaption)
            continue;
        QString description;
        if (QString error =
                store.columnDescription(FUnusedFields->value(row, QStringLiteral("fieldName")).toString(), description);
            !error.isEmpty())
            return error;
        // Without a description the placeholder stays, and the next call tries that field again.
        if (!description.isEmpty())
            FUnusedFields->setValue(row, caption, description);
    }
    return {};
}

// Built anew on each call, so it works with the design code set at that moment.
TGridDesignStore TGridDesignDocument::store() const
{
    return TGridDesignStore(FDb, FDesignCode);
}
