// Writing a window's design back to the store: the save, merged with what
// another user saved since the design was read, and the writes of one column
// that hiding, showing and recaptioning make at once. Each writes all of its
// rows or none.
#include "TFormDesignDocument.h"
#include "TRevisionSummary.h"

#include "store/TFormDesignStore.h"

#include <algorithm>

namespace {

// Another save may slip in between reading the store and writing it each
// time; after this many turns a write gives up.
constexpr int WriteAttempts = 5;

// Everything a decision was made for: a later turn that finds the store
// otherwise asks again.
QVariantList seenLayout(const TStoredLayout& layout)
{
    // The values go into one flat list in a fixed order, so two snapshots are equal only when the
    // header, the rows, their order and their values all agree. A control row added or removed
    // between two turns changes the list as well.
    QVariantList seen;
    // A window without a header row adds nothing here, so a header that appears between two turns
    // makes the list five entries longer and the earlier answer no longer counts.
    if (layout.header)
        seen << layout.header->Createman << layout.header->CreateTime << layout.header->editman
             << layout.header->editTime << layout.header->ParentHeight;
    for (const TControlRow& row : layout.controls) {
        seen << row.id << row.controlName;
        for (const QVariant& value : row.stored)
            seen << value;
    }
    return seen;
}

} // namespace

// Compares the values now with those last shown, not with the raw ones in base: shownOf turns a
// null or odd stored value into a usable one, and that difference alone is no change of the
// user's.
QList<qsizetype> TFormDesignDocument::changedPlaces() const
{
    QList<qsizetype> touched(FTouched.cbegin(), FTouched.cend());
    // A QSet has no fixed order; sorting gives the controls in the order they were loaded.
    std::sort(touched.begin(), touched.end());
    QList<qsizetype> changed;
    for (const qsizetype place : std::as_const(touched)) {
        // Being touched is not enough: a control moved from left 10 to 40 and back to 10 equals
        // its shown values again and is left out, as is a deleted one.
        if (!FDeleted.at(place) && FItems.at(place).mine != FItems.at(place).shown)
            changed << place;
    }
    return changed;
}

QList<qsizetype> TFormDesignDocument::livePlaces() const
{
    QList<qsizetype> live;
    live.reserve(FItems.size());
    for (qsizetype place = 0; place < FItems.size(); ++place)
        if (!FDeleted.at(place))
            live << place;
    return live;
}

// Turns raw store values into those the design works with. Entries the kind does not have stay
// unset, and values already in this form can be passed in too, as writeColumn does with the
// current ones.
TLayoutValues TFormDesignDocument::shownOf(qsizetype place, const TLayoutValues& stored) const
{
    const TControlKind& kind = this->kind(place);
    TLayoutValues shown;
    shown[lcLeft] = stored[lcLeft].toInt();
    shown[lcTop] = stored[lcTop].toInt();
    shown[lcWidth] = designSize(stored[lcWidth]);
    shown[lcHeight] = designSize(stored[lcHeight]);
    // Visibility becomes exactly 0 or 1, so that a stored true and a stored 1 compare equal later;
    // null counts as hidden.
    shown[lcVisible] = stored[lcVisible].toBool() ? 1 : 0;
    if (kind.savesCaption) {
        const QString caption = stored[lcCaption].toString().trimmed();
        shown[lcCaption] = caption;
        // The measured size replaces the stored width and height set above, so this has to come
        // after them.
        if (kind.sizedByCaption && FMeasure) {
            const QSize size = FMeasure(place, caption);
            shown[lcWidth] = size.width();
            shown[lcHeight] = size.height();
        }
    }
    // A null tab order becomes -1, which means the control keeps its place; plain toInt() would
    // give 0, a real position.
    if (kind.takesTabOrder)
        shown[lcTabOrder] = stored[lcTabOrder].isNull() ? -1 : stored[lcTabOrder].toInt();
    return shown;
}

// Replaces all current values of the control and signals it, but leaves base and shown alone. The
// caller has to set those, or the value taken over would count as this user's own change in
// changedPlaces().
void TFormDesignDocument::takeStored(qsizetype place, const TLayoutValues& stored)
{
    TLayoutItem& item = FItems[place];
    // Copied before the next line overwrites it, since item refers to the live entry.
    const QVariant tabOrder = item.mine[lcTabOrder];
    item.mine = shownOf(place, stored);
    FTouched.insert(place);
    emit controlChanged(place);
    if (item.mine[lcTabOrder] != tabOrder)
        emit tabOrderChanged();
}

TSaveConflict TFormDesignDocument::conflictOf(const QList<qsizetype>& compared, const TLayoutMerge& merge,
                                              const TStoredLayout& now) const
{
    TSaveConflict conflict;
    // The merge names conflicts by index into compared, not by place: with compared holding 2, 5,
    // 9, a conflict at 1 is the control at place 5. The list must therefore be the one the merge
    // was made with.
    for (const qsizetype at : merge.conflicts)
        conflict.places << compared.at(at);
    conflict.height = merge.heightConflict;
    // The header names whoever saved the window since it was read.
    const bool headerChanged =
        now.header
        && (!FHeader || now.header->Createman != FHeader->Createman || now.header->editman != FHeader->editman
            || now.header->editTime != FHeader->editTime);
    // With an unchanged header savedBy stays empty, as nobody can be named for the other change.
    if (headerChanged) {
        // A header never edited has a blank editor, so its creator and creation time are given
        // instead. Name and time come from the same pair.
        const bool edited = !now.header->editman.toString().trimmed().isEmpty();
        conflict.savedBy = (edited ? now.header->editman : now.header->Createman).toString().trimmed();
        conflict.savedAt = edited ? now.header->editTime : now.header->CreateTime;
    }
    return conflict;
}

TDesignWriteOutcome TFormDesignDocument::save(const TSaveDecision& keepMine)
{
    // Taken once, before the first turn: every turn offers the same changes, whatever the store
    // holds by then.
    const QList<qsizetype> changed = changedPlaces();
    TSaveBasis basis{FHeader, {}, {}, false};
    for (const qsizetype place : changed)
        basis.addChanged(row(place));
    // True for more than half of the loaded controls, deleted ones counted in the total: 5 of 9
    // gives 10 > 9, while 5 of 10 gives 10 > 10 and stays false.
    basis.mostChanged = changed.size() * 2 > FItems.size();
    const THeightItem height{FHeader ? FHeader->ParentHeight : QVariant(), FShownHeight, FDesignHeight};

    // The first turn asks. On a conflict, the plan returns nothing, the caller decides, and the
    // next turn merges with that answer. If the store then still equals answeredFor, the writes go
    // through; if not, the caller is asked about the new state.
    TMergeChoice choice = TMergeChoice::Ask;
    QVariantList answeredFor;
    for (int attempt = 0; attempt < WriteAttempts; ++attempt) {
        // These live outside the lambda because the plan fills them and the code after the save
        // reads them: the conflict and the remembered values must come from the same run of the
        // plan.
        QList<qsizetype> compared;
        TLayoutMerge merge;
        QVariantList seen;
        const auto plan = [&](const TStoredLayout& stored) -> std::optional<TLayoutWrites> {
            // Once another user saved, every control is compared, so that this
            // design then shows what that save changed where this one did not.
            compared = stored.allRows ? livePlaces() : changed;
            merge = mergeLayout(FItems, compared, height, stored, choice);
            if (!merge.hasConflicts())
                return merge.writes;
            // The decision is made with the store released, then the save
            // starts over with it, as long as the store stays as seen.
            seen = seenLayout(stored);
            // An answer holds only for the layout it was given for; without the second test, it
            // would overwrite values the user was never shown.
            if (choice == TMergeChoice::Ask || seen != answeredFor)
                return std::nullopt;
            return merge.writes;
        };
        TStoredLayout now;
        const TSaveOutcome outcome = FStore->saveLayout(FDesignCode, FUserName, FDesignHeight, basis, plan, now,
                                                               TRevisionSummary::note(FUserName, QStringLiteral("layout")));
        switch (outcome.result) {
        case TSaveOutcome::TResult::Saved:
            FWrittenRevisions.insert(outcome.revision);
            rememberSaved(compared, merge, now);
            return {TDesignWriteOutcome::TResult::Written, {}};
        case TSaveOutcome::TResult::Failed:
            return {TDesignWriteOutcome::TResult::Failed, outcome.reason};
        case TSaveOutcome::TResult::GivenUp:
            answeredFor = seen;
            // keepMine is called without a test for an empty function, so the caller has to pass a
            // callable one.
            choice = keepMine(conflictOf(compared, merge, now)) ? TMergeChoice::KeepMine : TMergeChoice::KeepTheirs;
            break;
        }
    }
    return {TDesignWriteOutcome::TResult::KeptChanging, {}};
}

void TFormDesignDocument::rememberSaved(const QList<qsizetype>& compared, const TLayoutMerge& merge,
                                        const TStoredLayout& now)
{
    // A control that was not compared shows what it showed before.
    for (qsizetype at = 0; at < compared.size(); ++at) {
        // What the store holds after the save becomes the new base, and the current values count
        // as shown, so the control no longer differs.
        TLayoutItem& item = FItems[compared.at(at)];
        if (const std::optional<TLayoutValues>& stored = merge.after.at(at))
            item.base = *stored;
        item.shown = item.mine;
    }
    for (const qsizetype at : merge.taken) {
        const qsizetype place = compared.at(at);
        if (FDeleted.at(place))
            continue;
        // The loop above set shown from the values before this takeover, so it is set again
        // afterwards; otherwise the next save would write the other user's values as changes.
        takeStored(place, *merge.after.at(at));
        FItems[place].shown = FItems.at(place).mine;
    }
    if (merge.takenHeight && *merge.takenHeight != FDesignHeight) {
        FDesignHeight = *merge.takenHeight;
        emit designHeightChanged(FDesignHeight);
    }
    // A deleted control may come back, by undo, with the changes it had.
    FTouched.removeIf([this](qsizetype place) { return !FDeleted.at(place); });
    FDeletedAtSave = FDeleted;
    FHeader = now.header;
    // Set after a taken height has been applied, so that height is not seen as an edit.
    FShownHeight = FDesignHeight;
    // Signalled last, when header, heights and touched controls are up to date, so a listener
    // asking for unsaved edits gets the state after the save.
    if (!merge.taken.isEmpty() || merge.takenHeight) {
        emit storedTaken();
        emit designChanged();
    }
}

QString TFormDesignDocument::readIsMust(qsizetype place, bool& isMust)
{
    return FStore->readIsMust(FDesignCode, row(place), isMust);
}

// An empty reason means success; on a failure the row keeps the isMust it had.
QString TFormDesignDocument::refreshIsMust(qsizetype place)
{
    bool isMust = false;
    QString reason = readIsMust(place, isMust);
    if (reason.isEmpty())
        FItems[place].row.isMust = isMust;
    return reason;
}

TDesignWriteOutcome TFormDesignDocument::setHidden(qsizetype place, bool hidden)
{
    return writeColumn(place, lcVisible, hidden ? 0 : 1);
}

TDesignWriteOutcome TFormDesignDocument::setCaption(qsizetype place, const QString& caption)
{
    return writeColumn(place, lcCaption, caption);
}

TDesignWriteOutcome TFormDesignDocument::writeColumn(qsizetype place, int column, const QVariant& value)
{
    // A label takes the size of its new caption, written with it: the store
    // holds all that the caption changed.
    QList<std::pair<int, QVariant>> alongside;
    if (column == lcCaption && kind(place).sizedByCaption && FMeasure) {
        const QSize size = FMeasure(place, value.toString());
        alongside = {{lcWidth, size.width()}, {lcHeight, size.height()}};
    }
    // The raw value last read or written, not the one shown: the store compares its own content
    // with it to notice another user's write.
    QVariant expected = FItems.at(place).base[column];
    // The caption is tested first because toInt() gives 0 for ordinary text, which would note a
    // recaption as a hide.
    const QString writeKind = column == lcCaption    ? QStringLiteral("caption")
                              : value.toInt() == 0 ? QStringLiteral("hide")
                                                   : QStringLiteral("show");
    for (int attempt = 0; attempt < WriteAttempts; ++attempt) {
        const TWriteOutcome outcome =
            FStore->writeControlColumn(FDesignCode, row(place), column, value, expected,
                                       TRevisionSummary::note(FUserName, writeKind), alongside);
        switch (outcome.result) {
        case TWriteOutcome::TResult::Written: {
            FWrittenRevisions.insert(outcome.revision);
            TLayoutItem& item = FItems[place];
            TLayoutValues now = item.mine;
            // Base, shown and current value become the same for just the columns written. A
            // pending move of the control still differs from shown and waits for the next save.
            for (const auto& [written, writtenValue] : alongside + QList<std::pair<int, QVariant>>{{column, value}}) {
                item.base[written] = writtenValue;
                item.shown[written] = writtenValue;
                now[written] = writtenValue;
            }
            change(place, now);
            emit designChanged();
            return {TDesignWriteOutcome::TResult::Written, {}};
        }
        case TWriteOutcome::TResult::Failed: {
            const TDesignWriteOutcome failed{TDesignWriteOutcome::TResult::Failed, outcome.reason};
            emit columnWriteFailed(place, column, value, failed);
            return failed;
        }
        case TWriteOutcome::TResult::Changed: {
            if (FKeepMine && FKeepMine(TColumnConflict{place, column})) {
                // The next turn expects the value just found, so it overwrites that one only; if
                // the column changes once more, the decision is asked again.
                expected = outcome.found;
                break;
            }
            // Starts from the current values with one column replaced, so unsaved changes in the
            // other columns survive taking over the stored value.
            TLayoutValues stored = values(place);
            stored[column] = outcome.found;
            takeStored(place, stored);
            TLayoutItem& item = FItems[place];
            item.base[column] = outcome.found;
            // Only this column is settled; copying all of mine would make a pending move look
            // saved.
            item.shown[column] = item.mine[column];
            emit storedTaken();
            emit designChanged();
            return {TDesignWriteOutcome::TResult::TheirsKept, {}};
        }
        }
    }
    const TDesignWriteOutcome gaveUp{TDesignWriteOutcome::TResult::KeptChanging, {}};
    emit columnWriteFailed(place, column, value, gaveUp);
    return gaveUp;
}
