/*
 * Adapts a source table to a fixed list of view columns, looking the fields up by header text.
 * Rows correspond one to one, while columns go through FSourceColumns, which mapFields fills and
 * sourceIndex reads for data, setData and flags. Row signals of the source are passed on as they
 * are, but a reset or a change of its columns becomes a reset here, with the mapping rebuilt in
 * between. Values are read and written under the source's EditRole, check boxes included.
 */
#include "TFieldColumnsModel.h"

TFieldColumnsModel::TFieldColumnsModel(const QList<TViewColumn>& columns, QAbstractItemModel* source,
                                       QObject* parent)
    : QAbstractTableModel(parent)
    , FColumns(columns)
    , FSource(source)
{
    mapFields();
    // The mapping is rebuilt between the start and the end of the reset, so views that query the
    // model again on modelReset already find the new source columns.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &TFieldColumnsModel::beginResetModel);
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        mapFields();
        endResetModel();
    });
    // The row numbers can be passed on unchanged because both models number their rows alike. The
    // parent is dropped, as this model is a flat table.
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, &TFieldColumnsModel::endInsertRows);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, &TFieldColumnsModel::endRemoveRows);
    // The source's columns change only through a reset; anything else of its
    // shape is passed on as one.
    connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, &TFieldColumnsModel::beginResetModel);
    connect(source, &QAbstractItemModel::columnsInserted, this, [this] {
        mapFields();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, &TFieldColumnsModel::beginResetModel);
    connect(source, &QAbstractItemModel::columnsRemoved, this, [this] {
        mapFields();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { emit layoutAboutToBeChanged(); });
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] { emit layoutChanged(); });
    // A change in any source column is reported for the full width of the rows, as one source
    // field may feed several view columns or none. Without view columns there is no last column to
    // name, hence the test.
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!FColumns.isEmpty())
                    emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), columnCount() - 1));
            });
}

// FSource turns null when the source is destroyed; the model then has no rows but keeps its
// columns.
int TFieldColumnsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !FSource ? 0 : FSource->rowCount();
}

int TFieldColumnsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TFieldColumnsModel::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = sourceIndex(index);
    if (!source.isValid())
        return {};
    // A check box column returns no display text, so the value is not written beside the box. Its
    // value stays available under EditRole.
    const bool checkBox = FColumns.at(index.column()).editor == TColumnEditor::CheckBox;
    switch (role) {
    case Qt::DisplayRole: return checkBox ? QVariant() : source.data(Qt::DisplayRole);
    case Qt::EditRole: return source.data(Qt::EditRole);
    // A check box shows a missing value as unchecked.
    case Qt::CheckStateRole:
        return checkBox ? QVariant(source.data(Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    default: return {};
    }
}

// The check state is turned into a bool and stored under EditRole: Qt::Checked writes true, any
// other state false. A column that is not editable, or whose field the source lacks, is refused
// through flags.
bool TFieldColumnsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QModelIndex source = sourceIndex(index);
    if (!source.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role == Qt::CheckStateRole)
        return FSource->setData(source, value.toInt() == Qt::Checked, Qt::EditRole);
    if (role == Qt::EditRole)
        return FSource->setData(source, value, Qt::EditRole);
    return false;
}

Qt::ItemFlags TFieldColumnsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TViewColumn& column = FColumns.at(index.column());
    // A check box column becomes checkable but not editable, so a view opens no editor on it. A
    // column without a source field stays selectable, though there is nowhere to write to.
    if (column.editable && sourceIndex(index).isValid())
        result |= column.editor == TColumnEditor::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

QVariant TFieldColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range get the base class's answer, which is the section
    // number counted from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= FColumns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return FColumns.at(section).caption;
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case ColumnNameRole: return FColumns.at(section).name;
    default: return {};
    }
}

// Field names are compared without regard to case and the first match wins. With source headers ID
// and Name, view columns for name, id and note give 1, 0 and -1. The fill also sets the list to
// one entry per view column, which sourceIndex relies on.
void TFieldColumnsModel::mapFields()
{
    FSourceColumns.fill(-1, FColumns.size());
    if (!FSource)
        return;
    const int sourceColumns = FSource->columnCount();
    for (int i = 0; i < FColumns.size(); ++i)
        for (int s = 0; s < sourceColumns; ++s)
            if (FSource->headerData(s, Qt::Horizontal, Qt::DisplayRole)
                    .toString()
                    .compare(FColumns.at(i).fieldName, Qt::CaseInsensitive)
                == 0) {
                FSourceColumns[i] = s;
                break;
            }
}

// Returns an invalid index for a foreign index, a lost source or an unmapped column. Callers need
// only test isValid to cover all three.
QModelIndex TFieldColumnsModel::sourceIndex(const QModelIndex& index) const
{
    if (!FSource || !index.isValid() || index.model() != this || index.column() >= FSourceColumns.size())
        return {};
    const int column = FSourceColumns.at(index.column());
    return column < 0 ? QModelIndex() : FSource->index(index.row(), column);
}
