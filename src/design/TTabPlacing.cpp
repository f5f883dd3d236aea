/*
 * Sorts the controls that have a tabOrder and deals them out to the slots not held by a control
 * without one.
 */
#include "TTabPlacing.h"

#include <algorithm>

namespace TTabPlacing {

QList<qsizetype> order(const QList<std::optional<int>>& tabOrders)
{
    const qsizetype count = tabOrders.size();
    const auto keepsPlace = [&tabOrders](qsizetype built) {
        return !tabOrders.at(built) || *tabOrders.at(built) < 0;
    };
    QList<qsizetype> placed;
    for (qsizetype built = 0; built < count; ++built)
        if (!keepsPlace(built))
            placed << built;
    std::stable_sort(placed.begin(), placed.end(),
                     [&tabOrders](qsizetype a, qsizetype b) { return *tabOrders.at(a) < *tabOrders.at(b); });
    QList<qsizetype> ordered;
    ordered.reserve(count);
    auto next = placed.cbegin();
    // As many slots are free as placed has entries, so next stays in range; {5, none, 2} gives {2,
    // 1, 0}.
    for (qsizetype slot = 0; slot < count; ++slot)
        ordered << (keepsPlace(slot) ? slot : *next++);
    return ordered;
}

} // namespace TTabPlacing
