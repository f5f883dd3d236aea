#include "TLiveGrid.h"

#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

#include <algorithm>

namespace {

// Where the column's original header text is kept once a caption replaced it,
// so that the column is still found by its field name the next time.
const int FieldNameRole = Qt::UserRole + 0x564d;

// Wider than any screen; the header adds the widths of all columns up in an
// int, which wider columns would overflow.
const int MaxColumnWidth = 65535;

// A caption that only says the field has none yet.
const QString NoCaption = QStringLiteral("未起用");

QString fieldNameOf(const QAbstractItemModel* model, int column)
{
    const QVariant kept = model->headerData(column, Qt::Horizontal, FieldNameRole);
    if (kept.isValid())
        return kept.toString().trimmed();
    if (const auto* sql = qobject_cast<const QSqlQueryModel*>(model); sql && column < sql->record().count())
        return sql->record().fieldName(column).trimmed();
    return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
}

// A caption replaces the header text only where the column's field name stays
// known: a SQL model keeps it in its record, other models keep it under
// FieldNameRole if they can.
void setCaption(QAbstractItemModel* model, int column, const QString& fieldName, const QString& caption)
{
    const bool nameKept = qobject_cast<const QSqlQueryModel*>(model)
                          || model->headerData(column, Qt::Horizontal, FieldNameRole).isValid()
                          || (model->setHeaderData(column, Qt::Horizontal, fieldName, FieldNameRole)
                              && model->headerData(column, Qt::Horizontal, FieldNameRole).isValid());
    if (nameKept)
        model->setHeaderData(column, Qt::Horizontal, caption, Qt::DisplayRole);
}

} // namespace

namespace TLiveGrid {

QStringList fieldNames(const QTableView* view)
{
    QStringList names;
    const QAbstractItemModel* model = view->model();
    for (int column = 0; model && column < model->columnCount(); ++column)
        names << fieldNameOf(model, column);
    return names;
}

QList<TColumnRecord> describe(const QTableView* view)
{
    const QStringList names = fieldNames(view);
    const QHeaderView* header = view->horizontalHeader();
    QList<TColumnRecord> records;
    for (int visual = 0; visual < names.size(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (names.at(column).isEmpty())
            continue;
        TColumnRecord record;
        record.fieldName = names.at(column);
        record.caption = view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        record.Visible = !view->isColumnHidden(column);
        // A hidden section keeps no width that a view will tell.
        record.width = record.Visible ? view->columnWidth(column) : header->defaultSectionSize();
        record.ColumnOrder = int(records.size()) + 1;
        records << record;
    }
    return records;
}

QStringList apply(QTableView* view, const QList<TColumnRecord>& stored)
{
    const QStringList names = fieldNames(view);
    QHash<QString, int> columns;
    for (int column = 0; column < names.size(); ++column)
        if (!names.at(column).isEmpty() && !columns.contains(names.at(column).toLower()))
            columns.insert(names.at(column).toLower(), column);

    QList<std::pair<const TColumnRecord*, int>> matched;
    QSet<int> taken;
    for (const TColumnRecord& record : stored) {
        const int column = columns.value(record.fieldName.trimmed().toLower(), -1);
        if (column >= 0 && !taken.contains(column)) {
            taken.insert(column);
            matched.append({&record, column});
        }
    }
    std::stable_sort(matched.begin(), matched.end(),
                     [](const auto& a, const auto& b) { return a.first->ColumnOrder < b.first->ColumnOrder; });

    QHeaderView* header = view->horizontalHeader();
    QStringList applied;
    for (qsizetype place = 0; place < matched.size(); ++place) {
        const TColumnRecord& record = *matched.at(place).first;
        const int column = matched.at(place).second;
        header->moveSection(header->visualIndex(column), int(place));
        const QString caption = record.caption.trimmed();
        if (!caption.isEmpty() && caption != NoCaption)
            setCaption(view->model(), column, names.at(column), caption);
        if (record.width > 0)
            view->setColumnWidth(column, std::min(record.width, MaxColumnWidth));
        view->setColumnHidden(column, !record.shown());
        applied << names.at(column);
    }
    return applied;
}

} // namespace TLiveGrid
