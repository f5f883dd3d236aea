#include "TGridMerge.h"

#include "TClientTable.h"

namespace {

// value as the list holds a value of field.
QVariant held(const TGridField& field, const QVariant& value)
{
    QVariant converted;
    return TClientTable::convertValue(value, field.type, converted) ? converted : value;
}

} // namespace

QVariant savedGridValue(const TGridField& field, const QVariant& value)
{
    switch (field.kind) {
    case TGridField::Text: return value.toString().trimmed();
    // Flags go in as 0 and 1, which bit and integer flag columns take alike.
    case TGridField::Truth: return value.toBool() ? 1 : 0;
    case TGridField::Number: return value.toInt();
    }
    return {};
}

TGridMerge mergeColumns(const QList<TGridField>& fields, const QList<TGridColumnItem>& items,
                        const QHash<qlonglong, QVariantList>& stored, TMergeChoice choice)
{
    TGridMerge merge;
    merge.after.reserve(items.size());
    for (qsizetype place = 0; place < items.size(); ++place) {
        const TGridColumnItem& item = items.at(place);
        const auto now = item.id.isNull() ? stored.constEnd() : stored.constFind(item.id.toLongLong());
        const bool gone = now == stored.constEnd();
        merge.after << (gone ? std::nullopt : std::optional<QVariantList>(*now));
        TGridColumnWrite write{place, gone ? QVariant() : item.id, {}};
        QVariantList result;
        bool anyMine = false;
        bool anyTheirs = gone;
        // Both changed, yet the store already holds this list's values.
        bool same = !gone;
        for (int i = 0; i < fields.size(); ++i) {
            const TGridField& field = fields.at(i);
            const QVariant value = savedGridValue(field, item.mine.at(i));
            // A cell the list could not read was never set by the user: it
            // stays as the store holds it, whatever that is now.
            const bool unread = item.unread.at(i);
            const bool mine = !unread && item.mine.at(i) != item.shown.at(i);
            const bool theirs = !unread && !gone && now->at(i) != item.base.at(i);
            anyMine = anyMine || mine;
            anyTheirs = anyTheirs || theirs;
            if (!gone && (mine ? now->at(i) != held(field, value) : theirs))
                same = false;
            // This list's column as a whole: its changes, and what it was
            // loaded with where only the other user changed a value. A row
            // that is gone gets every value.
            if (mine || theirs || gone) {
                write.values.append({i, mine || gone ? value : item.base.at(i)});
                result << held(field, write.values.constLast().second);
            } else {
                result << now->at(i);
            }
        }
        if (!anyMine) {
            if (anyTheirs && !gone)
                merge.taken << place;
            continue;
        }
        if (anyTheirs && same)
            continue;
        if (anyTheirs) {
            merge.conflicts << place;
            if (choice != TMergeChoice::KeepMine) {
                if (choice == TMergeChoice::KeepTheirs && !gone)
                    merge.taken << place;
                continue;
            }
        }
        merge.after.last() = result;
        merge.writes << write;
    }
    return merge;
}
