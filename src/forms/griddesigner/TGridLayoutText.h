// The text of a layout file: an INI file with one section per view, holding
// plain values per column. The reader takes any bytes; files of earlier
// versions, which kept a header state blob, are read when they are sound.
#pragma once

#include "forms/views/TGridColumnsLayout.h"

#include <QByteArray>
#include <QString>

// Larger files are not ones we wrote.
inline constexpr qsizetype MaxLayoutFileSize = 256 * 1024;

struct TGridLayoutRead
{
    enum class TStatus { Absent, Read, Damaged };
    TStatus status = TStatus::Absent;
    TGridColumnsLayout layout;
};

// The layout of the view named section, for columnCount columns, in text.
TGridLayoutRead ReadGridLayout(const QByteArray& text, const QString& section, int columnCount);

// A layout file holding layout for the view named section.
QByteArray WriteGridLayout(const QString& section, const TGridColumnsLayout& layout);
