// The changes of one revision, one line per changed column of a row: the
// control or column, the field, its value before and after, and why the
// designer showing them cannot take the change back, where it cannot.
#pragma once

#include "store/TDesignHistory.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

// One changed column of one row of a revision.
struct THistoryChange
{
    TRowChange row; // its columns left out: column says which one
    TColumnChange column;
    QString whyNot; // why it cannot be taken back here; empty when it can
};

class TRevisionChangesModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRevisionChangesModel)

public:
    enum TColumn { ColRow, ColField, ColChange, ColNote, ColumnCount };

    // Why a designer cannot take a change back, or nothing when it can.
    using TRevertCheck = std::function<QString(const THistoryChange& change)>;

    explicit TRevisionChangesModel(QObject* parent = nullptr);

    void setRevertCheck(TRevertCheck check);
    void setRevision(const TRevision& revision);
    // Asks the check again, after the design changed.
    void recheck();
    const QList<THistoryChange>& changes() const { return FChanges; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A stored value as the panel shows it.
    static QString valueText(const QVariant& value);

private:
    QString changeText(const THistoryChange& change) const;

    TRevertCheck FCheck;
    QList<THistoryChange> FChanges;
};
