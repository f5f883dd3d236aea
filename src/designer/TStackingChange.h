// What "Bring to Front" or "Send to Back" changed: for each parent of the
// controls it moved, the stacking of that parent's controls from the bottom
// up, before and after.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

struct TSiblingStacking
{
    QList<QPointer<QWidget>> Before;
    QList<QPointer<QWidget>> After;
};

struct TStackingChange
{
    bool ToFront = true;
    QList<TSiblingStacking> Parents;
};

namespace TStacking {

// The parent's controls from the bottom up.
QList<QPointer<QWidget>> Of(const QWidget* Parent);
// Stacks the controls that are still siblings in this order, each just under
// the one after it; other children keep their places.
void Restore(const QList<QPointer<QWidget>>& BottomUp);

} // namespace TStacking
