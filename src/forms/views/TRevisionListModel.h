// The revisions of one design, newest first, as the history panel of the
// designers lists them: who, when, and what the write changed in a line.
#pragma once

#include "store/TDesignHistory.h"

#include <QAbstractTableModel>
#include <QList>

class TRevisionListModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRevisionListModel)

public:
    enum TColumn { ColUser, ColTime, ColSummary, ColumnCount };

    explicit TRevisionListModel(QObject* parent = nullptr);

    void setRevisions(const QList<TRevision>& revisions);
    const TRevision& revision(int row) const { return FRevisions.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TRevision> FRevisions;
};
