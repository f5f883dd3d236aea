/*
 * Holds the editable state of a window's design: its controls, their changed values, deletions,
 * tab numbering and height. After load, a control is known by its place, an index shared by
 * FItems, FKinds and FDeleted. Edits to control values go through change, which stores them, marks
 * the place as touched and emits controlChanged; the public setters then emit designChanged once
 * for the whole batch. Unsaved work is found by comparing mine with shown, the design height with
 * the shown height, and the deletion flags with their last snapshot.
 */
#include "TFormDesignDocument.h"

#include "store/TFormDesignStore.h"

#include <algorithm>
#include <limits>

namespace {

// A component name: a letter or underscore, then letters, digits or underscores.
bool isIdentifier(const QString& name)
{
    // The empty test has to come first, as front() must not be called on an empty string.
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_'))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

// The values a control shows as its row is loaded.
TLayoutValues loadedValues(const TControlRow& row, const TControlKind& kind)
{
    // Caption and tab order are filled in only for kinds that have them. Elsewhere they stay
    // invalid, and caption, setTabOrders and setLooks take an invalid value to mean that the
    // control has no such property.
    TLayoutValues values;
    values[lcLeft] = row.controlLeft;
    values[lcTop] = row.controlTop;
    values[lcWidth] = row.controlWidth;
    values[lcHeight] = row.controlHeight;
    values[lcVisible] = row.Visible ? 1 : 0;
    if (kind.savesCaption)
        values[lcCaption] = row.Caption.trimmed();
    // No tabOrder keeps the control's place, as a negative one does.
    if (kind.takesTabOrder)
        values[lcTabOrder] = row.stored[lcTabOrder].isNull() ? -1 : row.tabOrder;
    return values;
}

void setBoundsOf(TLayoutValues& values, const QRect& bounds)
{
    values[lcLeft] = bounds.x();
    values[lcTop] = bounds.y();
    values[lcWidth] = bounds.width();
    values[lcHeight] = bounds.height();
}

} // namespace

TFormDesignDocument::TFormDesignDocument(const QSqlDatabase& db, const QString& userName, QObject* parent)
    : QObject(parent)
    , FDb(db)
    , FUserName(userName)
    , FStore(std::make_unique<TFormDesignStore>(db))
{
}

TFormDesignDocument::~TFormDesignDocument() = default;

// A window without a header record is no error; the design height then stays as it was. Rows are
// appended to the lists, so places already in use do not move.
TLoadOutcome TFormDesignDocument::load(const QString& designCode)
{
    FDesignCode = designCode;
    if (QString reason = FStore->readFormRecord(designCode, FHeader); !reason.isEmpty())
        return {TLoadOutcome::TResult::StoreFailed, reason, {}};
    if (FHeader)
        FDesignHeight = designSize(FHeader->ParentHeight);
    FShownHeight = FDesignHeight;

    QList<TControlRow> rows;
    if (QString reason = FStore->readControls(designCode, rows); !reason.isEmpty())
        return {TLoadOutcome::TResult::StoreFailed, reason, {}};
    // A designed control's write by name reaches every row of the window
    // with that name, designed or not.
    QHash<QString, int> uses;
    QSet<QString> designed;
    uses.reserve(rows.size());
    // Names are counted without case or outer blanks. If "edA" is a designed control and "EDA" a
    // row of a class that is not designed, the count is 2 and both go to FDuplicates. Rows without
    // a name are not counted, so they never become duplicates of each other.
    for (const TControlRow& row : std::as_const(rows))
        if (const QString name = row.controlName.trimmed(); !name.isEmpty()) {
            ++uses[name.toCaseFolded()];
            if (TControlKinds::kindOf(row.controlClass))
                designed.insert(name.toCaseFolded());
        }
    FItems.reserve(FItems.size() + rows.size());
    for (const TControlRow& row : std::as_const(rows)) {
        const QString name = row.controlName.trimmed();
        if (const QString folded = name.toCaseFolded(); uses.value(folded) > 1 && designed.contains(folded)) {
            FDuplicates << TDuplicateRow{row.controlName, row.controlClass, row.id};
            continue;
        }
        const std::optional<TControlKind> kind = TControlKinds::kindOf(row.controlClass);
        if (!kind)
            continue;
        // Comes after the kind test, so a bad name in a row that is not designed does not stop the
        // load. An empty name passes.
        if (!name.isEmpty() && !isIdentifier(name)) {
            FDeletedAtSave = FDeleted;
            return {TLoadOutcome::TResult::InvalidName, {}, name};
        }
        const TLayoutValues loaded = loadedValues(row, *kind);
        // Both sets of values start out equal, so a freshly loaded control has no changes. The
        // three appends belong together: leaving one out would shift the places in that list.
        FItems << TLayoutItem{row, row.stored, loaded, loaded};
        FKinds << *kind;
        FDeleted << false;
    }
    FDeletedAtSave = FDeleted;
    return {};
}

QRect TFormDesignDocument::bounds(qsizetype place) const
{
    const TLayoutValues& now = values(place);
    return QRect(now[lcLeft].toInt(), now[lcTop].toInt(), now[lcWidth].toInt(), now[lcHeight].toInt());
}

bool TFormDesignDocument::isHidden(qsizetype place) const
{
    return values(place)[lcVisible].toInt() == 0;
}

// No value means that the control has no caption at all; an empty caption comes back as an empty
// string.
std::optional<QString> TFormDesignDocument::caption(qsizetype place) const
{
    const QVariant& caption = values(place)[lcCaption];
    return caption.isValid() ? std::optional<QString>(caption.toString()) : std::nullopt;
}

// A designed value wins even when it is negative; the stored one is used only if the kind takes no
// tab order. Null and negative values give no position, and one beyond the range of int is cut to
// its maximum, so 3000000000 becomes 2147483647.
std::optional<int> TFormDesignDocument::tabPosition(qsizetype place) const
{
    const QVariant& designed = values(place)[lcTabOrder];
    const QVariant& stored = row(place).stored[lcTabOrder];
    const QVariant& value = designed.isValid() ? designed : stored;
    if (value.isNull() || value.toLongLong() < 0)
        return std::nullopt;
    return int(std::min<qlonglong>(value.toLongLong(), std::numeric_limits<int>::max()));
}

// For kinds sized by their caption, the font colour and the present caption can also mark the
// control as required, so a caption edit may change the answer.
bool TFormDesignDocument::isRequired(qsizetype place) const
{
    const TControlRow& loaded = row(place);
    return loaded.isMust
           || (kind(place).sizedByCaption
               && TControlKinds::labelRule(loaded.fontcolor, caption(place).value_or(QString()))
                      != TControlKinds::TLabelRule::None);
}

bool TFormDesignDocument::hasChanges() const
{
    if (FDesignHeight != FShownHeight)
        return true;
    // Only touched places are checked, so an edit that bypasses change would go unnoticed. Being
    // touched is not enough: a control moved from 100 to 120 and back to 100 counts as unchanged.
    // Deleted controls are left to hasUnsavedEdits.
    return std::any_of(FTouched.cbegin(), FTouched.cend(), [this](qsizetype place) {
        return !FDeleted.at(place) && FItems.at(place).mine != FItems.at(place).shown;
    });
}

bool TFormDesignDocument::hasUnsavedEdits() const
{
    // Compares with the flags kept in FDeletedAtSave, so a control deleted and then restored
    // leaves nothing unsaved.
    return FDeleted != FDeletedAtSave || hasChanges();
}

// Moves both sides of the comparison, so the new bounds do not count as an edit. No signal is
// emitted. Note that shown takes over all of mine, not just the bounds.
void TFormDesignDocument::settleBounds(qsizetype place, const QRect& bounds)
{
    TLayoutItem& item = FItems[place];
    setBoundsOf(item.mine, bounds);
    item.shown = item.mine;
}

// Returns whether anything differed. It does not emit designChanged; that is left to the caller,
// once per batch.
bool TFormDesignDocument::change(qsizetype place, const TLayoutValues& values)
{
    TLayoutItem& item = FItems[place];
    if (item.mine == values)
        return false;
    item.mine = values;
    FTouched.insert(place);
    emit controlChanged(place);
    return true;
}

void TFormDesignDocument::setBounds(const QList<std::pair<qsizetype, QRect>>& bounds)
{
    bool changed = false;
    for (const auto& [place, rect] : bounds) {
        TLayoutValues now = values(place);
        setBoundsOf(now, rect);
        // The call has to stand before the ||: the other way round, the first change would
        // short-circuit it and the remaining controls would not be moved.
        changed = change(place, now) || changed;
    }
    if (changed)
        emit designChanged();
}

void TFormDesignDocument::setDesignHeight(int height)
{
    // Clamped before the comparison, so a negative height on a design of height 0 changes nothing
    // and emits nothing.
    height = std::max(0, height);
    if (height == FDesignHeight)
        return;
    FDesignHeight = height;
    emit designHeightChanged(height);
    emit designChanged();
}

void TFormDesignDocument::deleteControls(const QList<qsizetype>& places)
{
    bool changed = false;
    for (const qsizetype place : places) {
        // The control is only flagged, never taken out of the lists, so other places stay valid
        // and its values survive for restoreControls. A place that is already deleted, or listed
        // twice, is signalled once.
        if (std::exchange(FDeleted[place], true))
            continue;
        changed = true;
        emit controlDeleted(place);
    }
    if (changed)
        emit designChanged();
}

void TFormDesignDocument::restoreControls(const QList<qsizetype>& places)
{
    bool changed = false;
    for (const qsizetype place : places) {
        if (!std::exchange(FDeleted[place], false))
            continue;
        changed = true;
        emit controlRestored(place);
    }
    if (changed)
        emit designChanged();
}

void TFormDesignDocument::setTabOrders(const QList<std::pair<qsizetype, int>>& values, qsizetype numbered)
{
    bool changed = false;
    for (const auto& [place, value] : values) {
        TLayoutValues now = this->values(place);
        // Kinds without a tab order are passed over, so that they do not gain a value by being
        // numbered.
        if (!now[lcTabOrder].isValid())
            continue;
        now[lcTabOrder] = value;
        changed = change(place, now) || changed;
    }
    // Set after the loop, so listeners to controlChanged still see the previous count.
    // tabOrderChanged follows even if no value differed.
    FTabNumbered = numbered;
    emit tabOrderChanged();
    if (changed)
        emit designChanged();
}

void TFormDesignDocument::setTabNumbered(qsizetype numbered)
{
    // The count alone is no change to the design, so designChanged is not emitted.
    if (std::exchange(FTabNumbered, numbered) != numbered)
        emit tabOrderChanged();
}

// Takes the snapshot that setLooks can put back. Tab order is not part of it, and setLooks keeps
// whatever order the control has by then.
TDesignLook TFormDesignDocument::lookOf(qsizetype place) const
{
    return TDesignLook{place, bounds(place), caption(place), isHidden(place)};
}

void TFormDesignDocument::setLooks(const QList<TDesignLook>& looks)
{
    bool changed = false;
    for (const TDesignLook& look : looks) {
        TLayoutValues now = values(look.place);
        setBoundsOf(now, look.bounds);
        now[lcVisible] = look.hidden ? 0 : 1;
        // Both sides need a caption: a look without one leaves the present text, and a control
        // that has none is not given one.
        if (look.caption && now[lcCaption].isValid())
            now[lcCaption] = *look.caption;
        changed = change(look.place, now) || changed;
    }
    if (changed)
        emit designChanged();
}
