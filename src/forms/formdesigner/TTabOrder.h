// The tab order of the form layout designer's surrogates: numbering controls
// by clicks in tab order mode, and chaining Tab through the surrogates in the
// order their tabOrder values give (TTabPlacing.h). Orders are lists of
// build indices (0 the control built first).
#pragma once

#include <QList>
#include <QWidget>

namespace TTabOrder {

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
