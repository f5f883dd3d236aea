/*
 * Records the order of sibling widgets and puts it back later, skipping those destroyed in
 * between.
 */
#include "designer/TStackingChange.h"

#include "designer/TDesignState.h"

namespace TStacking {

QList<QPointer<QWidget>> Of(const QWidget* Parent)
{
    QList<QPointer<QWidget>> stacking;
    for (QWidget* child : ChildControls(Parent))
        stacking << child;
    return stacking;
}

void Restore(const QList<QPointer<QWidget>>& BottomUp)
{
    // Works from the top down: for A, B, C it puts B under C, then A under B, and C is not moved.
    QWidget* above = nullptr;
    for (auto it = BottomUp.crbegin(); it != BottomUp.crend(); ++it) {
        QWidget* control = *it;
        if (!control)
            continue;
        if (above && control->parentWidget() == above->parentWidget())
            control->stackUnder(above);
        above = control;
    }
}

} // namespace TStacking
