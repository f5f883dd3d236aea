// Copying an open query into a TClientTable: the query's columns plus the
// bookkeeping columns that every caller gets, then every row by position.
#pragma once

#include "TClientTable.h"

#include <QString>

class QSqlField;
class QSqlQuery;

// The table column that holds a query field: trimmed name, the field's type
// and size, a text of size 0 widened to 1.
TClientColumn clientColumnFor(const QSqlField& field);

// Gives table the columns of query (an active select) followed by Sflag,
// Sindex, Ssel, SDefNote and XHNoTemp, and empties it. A query column of one of
// those names is a duplicate and fails. Returns an empty text on success,
// otherwise the reason.
[[nodiscard]] QString DefineClientFields(const QSqlQuery& query, TClientTable& table);

// Appends every row of query, from its first row, to a table defined from the
// same query: values by position, Sflag "1", Sindex counting from 1, Ssel
// false, SDefNote empty, XHNoTemp null. Switches the table's filter off unless
// the query has no rows, in which case the table is not touched. The query
// ends after its last row. Returns an empty text on success, otherwise the
// reason; rows appended before a failure stay. A value its column cannot
// take leaves that cell empty and unread (TClientTable::appendReadRow).
[[nodiscard]] QString CopyQueryRows(QSqlQuery& query, TClientTable& table);
