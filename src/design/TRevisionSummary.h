// The one-line summary of a revision that the designers read in the history,
// such as "移动 3 个控件，隐藏 1 个": what happened to how many controls or
// columns, made from the columns that changed. Every write that records a
// revision summarises it here.
#pragma once

#include "store/TDesignHistory.h"

namespace TRevisionSummary {

// The summary of rows, in the order controls, the window, grid columns, the
// grid; empty for no rows.
QString of(const QList<TRowChange>& rows);

// What a write of user of writeKind records besides its rows.
TRevisionNote note(const QString& user, const QString& writeKind);

} // namespace TRevisionSummary
