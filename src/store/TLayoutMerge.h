// Merging a designer's layout with the one in the store when another user
// saved the same window since it was loaded: what only one of them changed is
// kept, and a control that both changed goes one way or the other as a whole,
// never half each, by a choice made once for all of them.
#pragma once

#include "TFormDesignStore.h"
#include "TMergeChoice.h"

#include <QList>
#include <QVariant>

#include <optional>

// One control as the designer holds it.
struct TLayoutItem
{
    TControlRow row;     // identity and name as stored
    TLayoutValues base;  // as stored when this designer last read or wrote it
    TLayoutValues shown; // its values when it matched base; invalid for a column its kind does not write
    TLayoutValues mine;  // its values now, likewise
};

// The design area's height as the designer holds it.
struct THeightItem
{
    QVariant base; // the header's ParentHeight as last read or written; invalid without a header
    int shown = 0;
    int mine = 0;
};

struct TLayoutMerge
{
    TLayoutWrites writes;
    QList<qsizetype> conflicts; // items both changed, by their place in compared
    bool heightConflict = false;
    QList<qsizetype> taken;     // items whose stored values replace this designer's, likewise
    std::optional<int> takenHeight;
    // Per compared item: its values as stored once the writes are done; none when its row is gone.
    QList<std::optional<TLayoutValues>> after;
    QVariant heightAfter;

    bool hasConflicts() const { return heightConflict || !conflicts.isEmpty(); }
};

// Compares the items at the places in compared with their rows in now.
// Conflicts are listed whatever the choice; with Ask they are neither
// written nor taken.
TLayoutMerge mergeLayout(const QList<TLayoutItem>& items, const QList<qsizetype>& compared, const THeightItem& height,
                         const TStoredLayout& now, TMergeChoice choice);
