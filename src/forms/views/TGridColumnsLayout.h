// The arrangement of a list view's columns as plain values: what a layout file
// keeps and what is put back onto a view. Everything in it has been checked
// against the view it is meant for.
#pragma once

#include <QList>
#include <Qt>

// A layout for more columns than this, or a wider column, is not one of ours.
inline constexpr int MaxLayoutColumns = 1024;
inline constexpr int MaxLayoutColumnWidth = 10000;

struct TGridColumnLayout
{
    int position = 0; // visual index
    int width = 0;    // pixels; a hidden column keeps the width it shows with
    bool hidden = false;

    bool operator==(const TGridColumnLayout&) const = default;
};

struct TGridColumnsLayout
{
    QList<TGridColumnLayout> columns; // by logical column
    int sortColumn = -1;              // -1: unsorted
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

    bool operator==(const TGridColumnsLayout&) const = default;
};

// Positions a permutation of the columns, widths and the sort column in range.
bool IsSoundLayout(const TGridColumnsLayout& layout, int columnCount);
