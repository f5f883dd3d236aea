// Whole numbers read from the store, whatever their column's SQL type holds.
#pragma once

#include <QVariant>

#include <algorithm>
#include <limits>

// Numbers beyond the range of int read as the nearest int; what is no number
// reads as 0, as an empty column does.
inline int saturatedInt(const QVariant& value)
{
    return int(std::clamp<qlonglong>(value.toLongLong(), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}
