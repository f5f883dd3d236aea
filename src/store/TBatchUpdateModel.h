// The rows of a query, editable in memory: edits are cached and written to the
// database only by UpdateBatch, all of them in one go.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QVariant>

class QSqlDatabase;
class QSqlQuery;

class TBatchUpdateModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBatchUpdateModel)

public:
    explicit TBatchUpdateModel(QObject* parent = nullptr);

    // Takes every row of query (an active select), dropping cached edits.
    void load(QSqlQuery& query);

    // The column of that name without regard to case, or -1.
    int columnIndex(const QString& name) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& columnName) const;
    // Caches value converted to the column's type; false when it cannot take it.
    bool setValue(int row, int column, const QVariant& value);

    bool hasCachedChanges() const;
    // Writes each row that differs from what was loaded as one update of
    // tableName by keyColumn, with every value bound. A written row leaves the
    // cache; the first failure stops and keeps the rest cached. Returns an
    // empty text on success, otherwise the reason.
    [[nodiscard]] QString UpdateBatch(const QSqlDatabase& db, const QString& tableName, const QString& keyColumn);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The horizontal header names the columns' fields.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool isCell(const QModelIndex& index) const;
    QList<int> changedColumns(int row) const;

    QSqlRecord FRecord;
    QList<QVariantList> FRows;
    QList<QVariantList> FLoaded;
};
