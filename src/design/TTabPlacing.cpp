#include "TTabPlacing.h"

#include <algorithm>
#include <vector>

namespace {

// Counts of marked positions in a Fenwick tree: both the placing and the
// values below are O(n log n), where going through the list one control at
// a time is O(n^2) on windows of thousands of controls.
class TCounts
{
public:
    explicit TCounts(qsizetype size) : FTree(std::size_t(size) + 1, 0) {}

    void add(qsizetype position, qsizetype amount)
    {
        for (std::size_t at = std::size_t(position) + 1; at < FTree.size(); at += at & -at)
            FTree[at] += amount;
    }
    // Marks before position.
    qsizetype before(qsizetype position) const
    {
        qsizetype sum = 0;
        for (std::size_t at = std::size_t(position); at > 0; at -= at & -at)
            sum += FTree[at];
        return sum;
    }
    // The position with rank marks before it.
    qsizetype find(qsizetype rank) const
    {
        std::size_t highBit = 1;
        while (highBit * 2 < FTree.size())
            highBit *= 2;
        std::size_t at = 0;
        for (std::size_t step = highBit; step > 0; step /= 2) {
            if (at + step < FTree.size() && FTree[at + step] <= rank) {
                at += step;
                rank -= FTree[at];
            }
        }
        return qsizetype(at);
    }

private:
    std::vector<qsizetype> FTree;
};

} // namespace

namespace TTabPlacing {

qsizetype placeOf(std::optional<int> tabOrder, qsizetype built)
{
    return tabOrder && *tabOrder >= 0 ? std::min<qsizetype>(*tabOrder, built) : built;
}

QList<qsizetype> orderAfterPlacing(const QList<qsizetype>& places)
{
    // The last control placed keeps its place for good; each one before it
    // ends in the place-th slot that those after it left free.
    const qsizetype count = places.size();
    TCounts freeSlots(count);
    for (qsizetype slot = 0; slot < count; ++slot)
        freeSlots.add(slot, 1);
    QList<qsizetype> order(count);
    for (qsizetype control = count - 1; control >= 0; --control) {
        const qsizetype slot = freeSlots.find(std::min(places.at(control), control));
        order[slot] = control;
        freeSlots.add(slot, -1);
    }
    return order;
}

QList<int> tabOrdersFor(const QList<qsizetype>& order)
{
    const qsizetype count = order.size();
    QList<qsizetype> position(count);
    for (qsizetype at = 0; at < count; ++at)
        position[order.at(at)] = at;
    TCounts built(count);
    QList<int> values(count);
    for (qsizetype control = 0; control < count; ++control) {
        // Those built before it that come before it: the place it needs.
        const qsizetype place = built.before(position.at(control));
        values[control] = int(place == control ? position.at(control) : place);
        built.add(position.at(control), 1);
    }
    return values;
}

} // namespace TTabPlacing
