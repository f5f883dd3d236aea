// The rows of a query, editable in memory: edits are cached and written to the
// database only by writeCachedChanges, all of them in one go.
#pragma once

#include "TFieldTableModel.h"

#include <QList>
#include <QSqlRecord>
#include <QVariant>

class QSqlDatabase;
class QSqlQuery;

class TBatchUpdateModel : public TFieldTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBatchUpdateModel)

public:
    explicit TBatchUpdateModel(QObject* parent = nullptr);

    // Takes every row of query (an active select), dropping cached edits.
    void load(QSqlQuery& query);

    using TFieldTableModel::value;
    QString fieldName(int column) const override;
    QVariant value(int row, int column) const override;
    // Caches value converted to the column's type; false when it cannot take it.
    bool setValue(int row, int column, const QVariant& value) override;

    bool hasCachedChanges() const;
    // Writes each row that differs from what was loaded as one update of
    // tableName by keyColumn, with every value bound, inside the caller's
    // transaction on db. An update that finds no row fails. The edits stay
    // cached until acceptCachedChanges(), once the transaction committed.
    // Returns an empty text on success, otherwise the reason.
    [[nodiscard]] QString writeCachedChanges(const QSqlDatabase& db, const QString& tableName,
                                             const QString& keyColumn) const;
    // Each edit that writeCachedChanges writes: the row's key, the column,
    // its value as loaded and its new value.
    struct TCachedEdit
    {
        QVariant key;
        QString column;
        QVariant loaded;
        QVariant value;
    };
    QList<TCachedEdit> cachedEdits(const QString& keyColumn) const;
    // Takes the rows as they are now for what the store holds.
    void acceptCachedChanges();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

private:
    QList<int> changedColumns(int row) const;

    QSqlRecord FRecord;
    QList<QVariantList> FRows;
    QList<QVariantList> FLoaded;
};
