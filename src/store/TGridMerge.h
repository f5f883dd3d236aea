// Merging a grid's used columns with the ones in the store when another user
// saved the same grid since they were loaded: what only one of them changed is
// kept, and a column that both changed goes one way or the other as a whole,
// never half each, by a choice made once for all of them.
#pragma once

#include "TMergeChoice.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// A column of SD_FormGrid_Design that a save writes.
struct TGridField
{
    enum TKind { Text, Truth, Number };
    QString name;   // as stored, and as the column list names it
    TKind kind;
    QMetaType type; // how the column list holds its values; invalid = as they come
};

// One used column as the designer holds it, its values in the order of the fields.
struct TGridColumnItem
{
    QVariant id;        // of its stored row; null when the list has none
    QVariantList base;  // as stored when the list last matched the store
    QVariantList shown; // the list's values then
    QVariantList mine;  // the list's values now
    QList<bool> unread; // cells the list could not read and nobody has set since
};

struct TGridColumnWrite
{
    qsizetype item; // its place in the items
    // The stored row's id; null when the row is gone, and the values go onto
    // the row that now holds the column's name, or into a new one.
    QVariant id;
    QList<std::pair<int, QVariant>> values; // by field, as bound
};

struct TGridMerge
{
    QList<TGridColumnWrite> writes;
    QList<qsizetype> conflicts; // items both changed, by their place
    QList<qsizetype> taken;     // items whose stored values replace the list's, likewise
    // Per item: its values as stored once the writes are done, as the list
    // holds them; none when its row is gone and stays so.
    QList<std::optional<QVariantList>> after;

    bool hasConflicts() const { return !conflicts.isEmpty(); }
};

// The value a save binds for a list value of field.
QVariant savedGridValue(const TGridField& field, const QVariant& value);

// Compares each item with its row in stored (by id, values in the order of
// fields, as the list holds them). Conflicts are listed whatever the choice;
// with Ask they are neither written nor taken.
TGridMerge mergeColumns(const QList<TGridField>& fields, const QList<TGridColumnItem>& items,
                        const QHash<qlonglong, QVariantList>& stored, TMergeChoice choice);
