/*
 * Compares a designer's controls and parent height with the rows now stored, and decides column by
 * column who changed what. The designer's current values are held against those it showed, and the
 * store's against those it was loaded with, so a mere difference in form is no change. Rows are
 * matched first, because the comparison reads them from the result's after list and updates them
 * there. Nothing is written to the database here; the result only lists writes, conflicts and
 * values to take over.
 */
#include "TLayoutMerge.h"

#include <QMultiHash>

namespace {

// The stored row of each item: by identity where the table has one, else by
// the name as stored, several rows of one name in their order.
QList<std::optional<TLayoutValues>> matchRows(const QList<TLayoutItem>& items, const QList<qsizetype>& compared,
                                              const TStoredLayout& now)
{
    QHash<qlonglong, int> byId;
    QMultiHash<QString, int> byName;
    // Runs backwards because QMultiHash finds the latest insertion first: rows 2 and 5 of one name
    // go in as 5, 2 and come out as 2, 5.
    for (int i = now.controls.size() - 1; i >= 0; --i) {
        const TControlRow& row = now.controls.at(i);
        if (row.id.isValid())
            byId.insert(row.id.toLongLong(), i);
        else
            byName.insert(row.controlName, i);
    }
    QList<std::optional<TLayoutValues>> matched;
    matched.reserve(compared.size());
    for (const qsizetype place : compared) {
        const TLayoutItem& item = items.at(place);
        int found = -1;
        if (item.row.id.isValid()) {
            found = byId.value(item.row.id.toLongLong(), -1);
        } else if (auto it = byName.find(item.row.controlName); it != byName.end()) {
            found = *it;
            // A row serves one item only, so the next item of that name gets the next row.
            byName.erase(it);
        }
        matched << (found < 0 ? std::nullopt : std::optional<TLayoutValues>(now.controls.at(found).stored));
    }
    return matched;
}

void mergeHeight(const THeightItem& height, const TStoredLayout& now, TMergeChoice choice, TLayoutMerge& merge)
{
    const QVariant stored = now.header ? now.header->ParentHeight : QVariant();
    const bool mine = height.mine != height.shown;
    const bool theirs = stored != height.base;
    merge.heightAfter = stored;
    if (!mine && !theirs)
        return;
    // No conflict when both came to the same height: loaded 400, both now 500, nothing is written.
    if (mine && (!theirs || stored == QVariant(height.mine))) {
        if (!theirs)
            merge.writes.parentHeight = height.mine;
        merge.heightAfter = height.mine;
        return;
    }
    if (mine)
        merge.heightConflict = true;
    // With Ask, a conflicting height is neither taken nor written, and heightAfter stays the
    // stored one.
    if (!mine || choice == TMergeChoice::KeepTheirs) {
        merge.takenHeight = stored.toInt();
    } else if (choice == TMergeChoice::KeepMine) {
        merge.writes.parentHeight = height.mine;
        merge.heightAfter = height.mine;
    }
}

} // namespace

TLayoutMerge mergeLayout(const QList<TLayoutItem>& items, const QList<qsizetype>& compared, const THeightItem& height,
                         const TStoredLayout& now, TMergeChoice choice)
{
    TLayoutMerge merge;
    mergeHeight(height, now, choice, merge);
    merge.after = matchRows(items, compared, now);
    for (qsizetype i = 0; i < compared.size(); ++i) {
        const TLayoutItem& item = items.at(compared.at(i));
        // A reference, so the values set below end up in merge.after.
        std::optional<TLayoutValues>& stored = merge.after[i];
        bool anyMine = false;
        bool anyTheirs = !stored;
        // Both changed, yet the store already holds this designer's values.
        bool same = stored.has_value();
        std::array<bool, lcCount> mine{};
        std::array<bool, lcCount> theirs{};
        for (int column = 0; column < lcCount; ++column) {
            // An invalid value counts as unchanged.
            mine[column] = item.mine[column].isValid() && item.mine[column] != item.shown[column];
            theirs[column] = stored && stored->at(column) != item.base[column];
            anyMine = anyMine || mine[column];
            anyTheirs = anyTheirs || theirs[column];
            if (stored && (mine[column] ? stored->at(column) != item.mine[column] : theirs[column]))
                same = false;
        }
        if (!anyMine) {
            // Positions here and in conflicts count within compared, as in merge.after, not within
            // items.
            if (anyTheirs && stored)
                merge.taken << i;
            continue;
        }
        if (anyTheirs && same)
            continue;
        const bool conflict = anyTheirs;
        if (conflict)
            merge.conflicts << i;
        if (conflict && choice != TMergeChoice::KeepMine) {
            if (choice == TMergeChoice::KeepTheirs && stored)
                merge.taken << i;
            continue;
        }
        // This designer's control as a whole: its changes, and the values it
        // was loaded with where only the other user changed a column.
        TControlWrite write{item.row, {}};
        // Loaded as 10 and 80, changed here to 10 and 100 and in the store to 20 and 80: KeepMine
        // writes 10 and 100, undoing the 20.
        for (int column = 0; column < lcCount; ++column) {
            if (!mine[column] && !theirs[column])
                continue;
            const QVariant value = mine[column] ? item.mine[column] : item.base[column];
            write.values.append({column, value});
            if (stored)
                (*stored)[column] = value;
        }
        merge.writes.controls << write;
    }
    return merge;
}
