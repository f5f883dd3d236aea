// The tab order of a window's controls from their stored tabOrder values, as
// the form layout designer and the host side both make it: a tabOrder is the
// control's position in the tab order. Controls are ordered by their values,
// ties by the order they are built in (their rows' order); a control without
// a value (negative, or none) keeps its place in build order, and the others
// fill the places left. Orders are lists of build indices (0 the control
// built first).
#pragma once

#include <QList>

#include <optional>

namespace TTabPlacing {

// The tab order of the controls, given in build order with their values.
QList<qsizetype> order(const QList<std::optional<int>>& tabOrders);

} // namespace TTabPlacing
