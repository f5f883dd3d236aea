// How the host's framework places controls in the tab order as it builds
// them: a control whose row asks for tab order n goes to place n among the
// controls built before it (the end at most), and the ones from there on move
// down by one. The form layout designer and the host side both read and write
// stored tabOrder values this way. Orders are lists of build indices (0 the
// control built first).
#pragma once

#include <QList>

#include <optional>

namespace TTabPlacing {

// The place the control built as built-th asks for: its row's tab order
// (nothing for a kind that takes none), the end where there is none or it is
// negative.
qsizetype placeOf(std::optional<int> tabOrder, qsizetype built);

// The order after placing control i at places[i] (at most i), for each in turn.
QList<qsizetype> orderAfterPlacing(const QList<qsizetype>& places);

// For each control, in build order, the tab order that places it where order
// has it. Where the framework lets a control keep its position in the whole
// order, that position is the value, so that a host sorting by the values gets
// the same order; a control that goes before one built earlier takes the
// place among those built before it instead. A control whose kind takes no
// tab order stays where it was built: order must keep every control built
// before such a one ahead of it, as orders made by placing and numbering do.
QList<int> tabOrdersFor(const QList<qsizetype>& order);

} // namespace TTabPlacing
