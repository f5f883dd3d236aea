// Reading which windows and grids the store describes.
#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace TDesignCodes {

// Empty on success, otherwise why.
QString read(const QSqlDatabase& db, QStringList& forms, QStringList& grids);

} // namespace TDesignCodes
