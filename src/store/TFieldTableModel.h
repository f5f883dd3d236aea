// What the in-memory tables share as item models: columns are named fields,
// cells are edited in place, the horizontal header names the fields.
#pragma once

#include <QAbstractTableModel>
#include <QVariant>

class TFieldTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFieldTableModel)

public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual QString fieldName(int column) const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // Stores value converted to the column's type; false when it cannot take it.
    virtual bool setValue(int row, int column, const QVariant& value) = 0;

    // The column of that name without regard to case, or -1.
    int columnIndex(const QString& name) const;
    QVariant value(int row, const QString& columnName) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool isCell(const QModelIndex& index) const;
};
