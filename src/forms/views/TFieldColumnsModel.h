// Presents a fixed set of view columns over a source table model whose
// horizontal header names its fields: each view column shows the source field
// of its name, whatever columns the source happens to have.
#pragma once

#include "TViewColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

class TFieldColumnsModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFieldColumnsModel)

public:
    // Horizontal header role holding the view column's name.
    static constexpr int ColumnNameRole = Qt::UserRole + 1;

    TFieldColumnsModel(const QList<TViewColumn>& columns, QAbstractItemModel* source, QObject* parent = nullptr);

    const QList<TViewColumn>& viewColumns() const { return FColumns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void mapFields();
    QModelIndex sourceIndex(const QModelIndex& index) const;

    QList<TViewColumn> FColumns;
    QPointer<QAbstractItemModel> FSource;
    QList<int> FSourceColumns; // per view column, -1 when the source lacks the field
};
