// Whole numbers and flags read from the store, whatever their column's SQL
// type holds.
#pragma once

#include <QVariant>

#include <algorithm>
#include <limits>

// What is no number reads as 0, as an empty column does.
inline qlonglong wholeNumber(const QVariant& value)
{
    // Drivers give whole numbers as int or qlonglong: those are taken
    // without a conversion.
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    return value.toLongLong();
}

// Numbers beyond the range of int read as the nearest int.
inline int saturatedInt(const QVariant& value)
{
    return int(std::clamp<qlonglong>(wholeNumber(value), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

// A flag column: any number but 0 is set; an empty column is not.
inline bool storedFlag(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return wholeNumber(value) != 0;
    default: return value.toBool();
    }
}
