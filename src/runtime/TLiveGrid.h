// The columns of a live QTableView as the design store sees them.
#pragma once

#include "TColumnRecord.h"

#include <QList>
#include <QStringList>

class QTableView;

namespace TLiveGrid {

// The field name of every model column, by logical index: the QSqlRecord
// field of a SQL model, otherwise the header text the column had before a
// design gave it another caption; empty for a column without one.
QStringList fieldNames(const QTableView* view);

// The columns as coded, in their visual order, ColumnOrder counting from 1.
QList<TColumnRecord> describe(const QTableView* view);

// Gives the columns with a record their stored caption, width and hidden
// state, and puts them first, in ColumnOrder; returns the field names of the
// columns that took a design. Columns without a record are left alone.
QStringList apply(QTableView* view, const QList<TColumnRecord>& stored);

} // namespace TLiveGrid
