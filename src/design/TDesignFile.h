// A design file: designs as one UTF-8 JSON document that diffs well. Keys and
// rows in a stable order, every column of every row (NULL as null), no store
// ids; two exports of one store are byte for byte the same.
#pragma once

#include "TDesignSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace TDesignFile {

inline const QString Format = QStringLiteral("vellmark-designs");
constexpr int FormatVersion = 1;

QByteArray write(const QList<TStoredDesign>& designs);

struct TParsed
{
    QList<TStoredDesign> designs;
    QString error; // why the file is refused; nothing of it is then used
};

// Reads a design file written by write(). A file of another format or
// version, damaged JSON, an unknown section or column, a value that is not a
// scalar, a row without its key or a key twice in one design is refused.
// columnsOf gives the known columns of a table.
TParsed parse(const QByteArray& bytes, const std::function<QStringList(const QString&)>& columnsOf);

} // namespace TDesignFile
