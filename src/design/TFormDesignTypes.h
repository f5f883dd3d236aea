// The values a window's design document takes and gives back: how a load, a
// save and a write of one column went, the decisions it hands to its caller,
// and the look of a control that a reset changes. Controls are named by their
// place: their index in the order they were loaded.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>

#include <optional>

// How loading went: the controls read before a problem stay loaded.
struct TLoadOutcome
{
    enum class TResult { Loaded, StoreFailed, InvalidName };
    TResult result = TResult::Loaded;
    QString reason; // the store's, when it failed
    QString name;   // the control name that is not valid
};

// A control row left out of the design because another row of the window has
// the same name without regard to case: the statements that write a control
// find its row by name, and would write both.
struct TDuplicateRow
{
    QString controlName; // as stored
    QString controlClass;
    QVariant id;         // invalid where the table has none
};

// Another user saved what this one changed too: which controls, whether the
// design area's height is among them, and who saved when, where the window's
// header names someone (a hide, a show or a caption written at once leaves
// no name behind).
struct TSaveConflict
{
    QList<qsizetype> places;
    bool height = false;
    std::optional<QString> savedBy;
    QVariant savedAt;
};

// Another user changed the column of a control that this one writes at once.
struct TColumnConflict
{
    qsizetype place = -1;
    int column = 0; // a TLayoutColumn
};

// How a save or a write of one column went. KeptChanging: other users' writes
// came between reading the store and writing it, turn after turn, and it gave
// up. TheirsKept: the caller chose the other user's value, which the control
// now shows.
struct TDesignWriteOutcome
{
    enum class TResult { Written, Failed, KeptChanging, TheirsKept };
    TResult result = TResult::Failed;
    QString reason; // the store's, when it failed
};

// What a reset to the registered defaults changes of a control: its bounds,
// its caption (on the kinds whose caption a save writes) and whether it is
// hidden.
struct TDesignLook
{
    qsizetype place = -1;
    QRect bounds;
    std::optional<QString> caption;
    bool hidden = false;

    bool operator==(const TDesignLook&) const = default;
};

// Why no control can be reset: the store has no table of defaults, reading
// it failed, or the host registered nothing for this window.
enum class TDefaultsState { Known, NoTable, ReadFailed, NoneRegistered };
