// The statement of the window control list.
#pragma once

#include <QString>

class QSqlDatabase;
class TClientTable;

namespace TControlListStore {

// Rebuilds table from the control rows of the window designCode, top-most
// first and, at equal top, left-most first. A failing query leaves table as it
// was. Returns an empty text on success, otherwise the reason.
[[nodiscard]] QString load(const QSqlDatabase& db, const QString& designCode, TClientTable& table);

} // namespace TControlListStore
