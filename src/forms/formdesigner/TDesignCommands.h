// The undo steps of a layout design session, one class for each kind of change.
// A step is one change as the user sees it, made on the window's design
// document (src/design/TFormDesignDocument.h), which it holds by a QPointer,
// with the controls it changes by their place in it. QUndoStack::push() runs
// redo(), which makes the change; a change that the view has shown already
// (a drag by the designer hook) is made in the document, which finds the
// surrogates in place, so a step can be pushed after the fact. undo() takes
// the change back. The view redraws and selects what changed from the
// document's signals. Only the stacking of the surrogates is the view's own
// (no store column keeps it): its step holds the surrogates themselves. The steps that were written to the store at once (hide,
// show, caption) write the store again on undo and redo; a write that fails
// has been reported (the document signals it) and drops its step from the stack.
//
// Adding a kind of change: a method of TFormDesignDocument that makes it and
// signals what changed, a class here whose redo() and undo() call it, and a
// method of TfrmDesignForm, named after the change, that pushes the class onto
// the window's undo stack with its text.
#pragma once

#include "design/TFormDesignTypes.h"
#include "designer/TStackingChange.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUndoCommand>

#include <utility>

class TFormDesignDocument;

// One control's bounds before and after a change.
struct TPlacedBounds
{
    qsizetype place = -1;
    QRect before;
    QRect after;
};

// New bounds for controls: a drag, a resize, a nudge, a typed position, an
// alignment. The nudges of one burst are one step.
class TBoundsCommand final : public QUndoCommand
{
public:
    TBoundsCommand(TFormDesignDocument* document, const QList<TPlacedBounds>& changes, const QString& text);
    // A nudge of the given burst, which merges with the step of the nudge
    // before it in the same burst.
    TBoundsCommand(TFormDesignDocument* document, const QList<TPlacedBounds>& changes, const QString& text,
                   int burst);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    static constexpr int NudgeId = 1;

    void setBounds(bool after);

    QPointer<TFormDesignDocument> FDocument;
    QList<TPlacedBounds> FChanges;
    int FBurst = 0;
};

// Controls taken off the design with the Delete key.
class TDeleteCommand final : public QUndoCommand
{
public:
    TDeleteCommand(TFormDesignDocument* document, const QList<qsizetype>& places, const QString& text);

    void redo() override;
    void undo() override;

private:
    QPointer<TFormDesignDocument> FDocument;
    QList<qsizetype> FPlaces;
};

// Hiding a control (to the lower panel) or showing it (on the design panel).
class TVisibilityCommand final : public QUndoCommand
{
public:
    TVisibilityCommand(TFormDesignDocument* document, qsizetype place, bool hidden, const QString& text);

    void redo() override;
    void undo() override;

private:
    void setHidden(bool hidden);

    QPointer<TFormDesignDocument> FDocument;
    qsizetype FPlace;
    bool FHidden;
};

// A label's new caption.
class TCaptionCommand final : public QUndoCommand
{
public:
    TCaptionCommand(TFormDesignDocument* document, qsizetype place, const QString& before, const QString& after,
                    const QString& text);

    void redo() override;
    void undo() override;

private:
    void setCaption(const QString& caption);

    QPointer<TFormDesignDocument> FDocument;
    qsizetype FPlace;
    QString FBefore;
    QString FAfter;
};

// Tab order mode numbering one more control: the tabOrder values it changes,
// before and after, and how many controls were numbered.
class TTabOrderCommand final : public QUndoCommand
{
public:
    struct TState
    {
        QList<std::pair<qsizetype, int>> values;
        qsizetype numbered = 0;
    };

    TTabOrderCommand(TFormDesignDocument* document, TState before, TState after, const QString& text);

    void redo() override;
    void undo() override;

private:
    QPointer<TFormDesignDocument> FDocument;
    TState FBefore;
    TState FAfter;
};

// Controls given other looks: back to their registered defaults, or to their
// values before a revision of the history. How each looked before and after.
class TResetCommand final : public QUndoCommand
{
public:
    TResetCommand(TFormDesignDocument* document, QList<TDesignLook> before, QList<TDesignLook> after,
                  const QString& text);

    void redo() override;
    void undo() override;

private:
    QPointer<TFormDesignDocument> FDocument;
    QList<TDesignLook> FBefore;
    QList<TDesignLook> FAfter;
};

// Controls brought to the front or sent to the back of their siblings.
class TStackingCommand final : public QUndoCommand
{
public:
    TStackingCommand(TStackingChange change, const QString& text);

    void redo() override;
    void undo() override;

private:
    TStackingChange FChange;
};
