// The undo steps of a layout design session, one class for each kind of change.
// A step is one change as the user sees it. QUndoStack::push() runs redo(),
// which makes the change; a change that the window or the designer hook has
// made already is found made and left alone, so a step can be pushed after
// the fact. undo() takes the change back. The steps that were written to the
// store at once (hide, show, caption) write the store again on undo and redo;
// a write that fails has told the user so and drops its step from the stack.
//
// Adding a kind of change: a class here whose redo() and undo() call the
// window's routines, and a method of TfrmDesignForm, named after the change,
// that pushes it onto the window's undo stack with its text.
#pragma once

#include "designer/TBoundsChange.h"
#include "TControlLook.h"
#include "TTabOrder.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class QWidget;
class TSurrogateLabel;
class TfrmDesignForm;

// New bounds for controls: a drag, a resize, a nudge, a typed position, an
// alignment. The nudges of one burst are one step.
class TBoundsCommand final : public QUndoCommand
{
public:
    TBoundsCommand(TfrmDesignForm* form, const QList<TBoundsChange>& changes, const QString& text);
    // A nudge of the given burst, which merges with the step of the nudge
    // before it in the same burst.
    TBoundsCommand(TfrmDesignForm* form, const QList<TBoundsChange>& changes, const QString& text, int burst);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    static constexpr int NudgeId = 1;

    TfrmDesignForm* FForm;
    QList<TBoundsChange> FChanges;
    int FBurst = 0;
};

// Surrogates taken off the design with the Delete key.
class TDeleteCommand final : public QUndoCommand
{
public:
    TDeleteCommand(TfrmDesignForm* form, const QList<QWidget*>& controls, const QString& text);

    void redo() override;
    void undo() override;

private:
    TfrmDesignForm* FForm;
    QList<QPointer<QWidget>> FControls;
};

// Hiding a surrogate (to the lower panel) or showing it (on the design panel).
class TVisibilityCommand final : public QUndoCommand
{
public:
    TVisibilityCommand(TfrmDesignForm* form, QWidget* control, bool hidden, const QString& text);

    void redo() override;
    void undo() override;

private:
    void showHidden(bool hidden);

    TfrmDesignForm* FForm;
    QPointer<QWidget> FControl;
    bool FHidden;
};

// A label's new caption.
class TCaptionCommand final : public QUndoCommand
{
public:
    TCaptionCommand(TfrmDesignForm* form, TSurrogateLabel* label, const QString& before, const QString& after,
                    const QString& text);

    void redo() override;
    void undo() override;

private:
    void showCaption(const QString& caption);

    TfrmDesignForm* FForm;
    QPointer<TSurrogateLabel> FLabel;
    QString FBefore;
    QString FAfter;
};

// Tab order mode numbering one more control: the whole tab order before and after.
class TTabOrderCommand final : public QUndoCommand
{
public:
    TTabOrderCommand(TfrmDesignForm* form, TTabOrderState before, TTabOrderState after, const QString& text);

    void redo() override;
    void undo() override;

private:
    TfrmDesignForm* FForm;
    TTabOrderState FBefore;
    TTabOrderState FAfter;
};

// Controls back to their registered defaults: how each looked before and after.
class TResetCommand final : public QUndoCommand
{
public:
    TResetCommand(TfrmDesignForm* form, QList<TControlLook> before, QList<TControlLook> after, const QString& text);

    void redo() override;
    void undo() override;

private:
    TfrmDesignForm* FForm;
    QList<TControlLook> FBefore;
    QList<TControlLook> FAfter;
};
