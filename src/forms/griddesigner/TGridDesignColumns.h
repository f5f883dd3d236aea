// The columns of the grid column designer's two lists.
#pragma once

#include "forms/views/TViewColumn.h"

#include <QList>

// Tv1, the grid's used columns.
QList<TViewColumn> gridColumnListColumns();
// Tv2, the added fields that are not used.
QList<TViewColumn> unusedFieldListColumns();
