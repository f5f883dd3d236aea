/*
 * Moves a clicked control into the numbered front part of an order, and links controls into Qt's
 * focus chain pair by pair.
 */
#include "TTabOrder.h"

#include "TSurrogateControls.h"

#include <QVariant>
#include <QWidget>

namespace TTabOrder {

TNumbering numberNext(TNumbering numbering, qsizetype clicked)
{
    const qsizetype at = numbering.order.indexOf(clicked);
    if (at < 0)
        return numbering;
    numbering.order.remove(at);
    // A control already numbered leaves a gap in front, hence the minus one. With order 0 1 2 3
    // and two numbered, clicking 0 gives 1 0 2 3, still two; clicking 3 gives 0 1 3 2 and three.
    const qsizetype place = at < numbering.numbered ? numbering.numbered - 1 : numbering.numbered;
    numbering.order.insert(place, clicked);
    numbering.numbered = place + 1;
    return numbering;
}

void chain(const QList<QWidget*>& ordered)
{
    QWidget* previous = nullptr;
    int position = 0;
    for (QWidget* control : ordered) {
        if (!control)
            continue;
        control->setProperty(TSurrogate::TabOrderProperty, position++);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace TTabOrder
