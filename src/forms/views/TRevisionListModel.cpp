/*
 * Presents a list of revisions as a read-only table, one row per revision. Rows keep the order of
 * the list passed to setRevisions, so a row number here is also the index that revision() takes.
 */
#include "TRevisionListModel.h"

TRevisionListModel::TRevisionListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TRevisionListModel::setRevisions(const QList<TRevision>& revisions)
{
    // The whole list is replaced, so a reset drops the indexes and selections that views held on
    // the old rows.
    beginResetModel();
    FRevisions = revisions;
    endResetModel();
}

int TRevisionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FRevisions.size());
}

int TRevisionListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TRevisionListModel::data(const QModelIndex& index, int role) const
{
    // Tooltips repeat the cell text, which helps where a column is too narrow.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const TRevision& revision = FRevisions.at(index.row());
    switch (index.column()) {
    case ColUser:
        return revision.user;
    case ColTime:
        return revision.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case ColSummary:
        // A revision without a summary shows its kind of write instead.
        return revision.summary.isEmpty() ? revision.writeKind : revision.summary;
    default:
        return {};
    }
}

QVariant TRevisionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColUser:
        return tr("修改人");
    case ColTime:
        return tr("时间");
    case ColSummary:
        return tr("修改内容");
    default:
        return {};
    }
}
