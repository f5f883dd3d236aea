// The tab order of the form layout designer's surrogates. The host's framework
// places controls one by one as it builds them: a control whose row asks for
// tab order n goes to place n among the controls built before it (the end at
// most), and the ones from there on move down by one. These functions give the
// order that placing yields, the tabOrder values that yield a wanted order, and
// the order after the user numbers one more control in tab order mode. Orders
// are lists of build indices (0 the control built first).
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

// The tab order of a window's surrogates as tab order mode changes it: the
// windowed surrogates in tab order, the tabOrder a save writes for each that
// takes one, and how many the mode has numbered.
struct TTabOrderState
{
    QList<QPointer<QWidget>> order;
    QList<std::pair<QPointer<QWidget>, int>> values;
    qsizetype numbered = 0;
};

namespace TTabOrder {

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

// Tab order mode: the first numbered controls of order are those numbered so
// far; clicking a control makes it the next one. A control clicked again goes
// to the end of the numbered ones.
struct TNumbering
{
    QList<qsizetype> order;
    qsizetype numbered = 0;

    bool operator==(const TNumbering&) const = default;
};
TNumbering numberNext(TNumbering numbering, qsizetype clicked);

// Gives the controls, in this order, their positions (the surrogates'
// TabOrder) and chains Tab through them that way. Null entries are skipped.
void chain(const QList<QWidget*>& ordered);

} // namespace TTabOrder
