// The form layout designer: a view of one host window's design document
// (src/design/TFormDesignDocument.h). It shows each control as a surrogate on
// a design panel (hidden controls in the lower panel), turns gestures into
// undo steps on the document and redraws from the document's signals.
#pragma once

#include "designer/TBoundsChange.h"
#include "designer/TDesignGeometry.h"
#include "designer/TStackingChange.h"
#include "session/Session.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

class QFrame;
class QSpinBox;
class QUndoStack;
class TDesignerHook;
class TDesignWatch;
class TFormDesignDocument;
class QTimer;
class TRequiredMarkers;
class TSurrogateLabel;
class TTabOrderBadges;
struct THistoryChange;

namespace Ui {
class TfrmDesignForm;
}

class TfrmDesignForm : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDesignForm)

public:
    // The window's own connection to the design store.
    static inline const QString ADOConnection1 = QStringLiteral("TfrmDesignForm.ADOConnection1");

    explicit TfrmDesignForm(const TSession& session, QWidget* parent = nullptr);
    ~TfrmDesignForm() override;

    // The designCode of the host window being designed; set by the creator
    // before the window is shown.
    QString fDesignCode;

    QFrame* panel_container() const;
    QFrame* panel_bottom() const;

    // Every surrogate still alive, on either panel, in the order they were
    // built. Passes over them go from the last to the first.
    QList<QWidget*> surrogates() const;

    // Writes, in one transaction, the header row's editor and time and what
    // changed since the layout was loaded or last saved: the design panel's
    // height and each surrogate's position, size and (labels, flat speed
    // buttons) caption. What another user saved in the meantime is kept where
    // this user changed nothing; for what both changed, one question decides.
    // False without a design code (silently), when the store is left as it
    // was after reporting a failure.
    bool SaveDesign();
    // False when the control's row requires input, and when its row could
    // not be read: reason then says why (a failed read is no answer).
    bool CanHideControl(const QWidget* control, QString& reason);
    // Each writes one column of the control's row at once, and asks first
    // when another user changed that column since it was read. Written, the
    // surrogate shows the change.
    bool HideControlInStore(QWidget* control);
    bool ShowControlInStore(QWidget* control);
    bool UpdateCaptionInStore(QWidget* control, const QString& caption);

    // Hides a surrogate the host may do without: refuses required labels and
    // controls with a message, marks it hidden in the store and moves it to
    // the lower panel at the same offsets.
    bool hideControl(QWidget* control);
    // Marks the surrogate visible in the store and moves it to the design
    // panel at the same offsets.
    bool showControl(QWidget* control);
    // The label caption dialog for a label; an accepted caption is stored at
    // once and shown, trimmed.
    void editLabelCaption(TSurrogateLabel* label);
    // The control settings dialog for any other surrogate; it saves by itself.
    void editControlSettings(const QWidget* control);

    // Tab order mode: a number badge over each control of the design panel
    // that Tab reaches; clicking controls in turn numbers them, each click a
    // step. The order is saved with the layout, to tabOrder.
    void setTabOrderMode(bool on);
    bool tabOrderMode() const;
    void numberInTabOrder(QWidget* control);
    // The selected controls, or every control of the window, back to the
    // defaults the host registered: position, size, visibility and caption.
    // One step, saved with the layout. A control that may not be hidden stays
    // shown.
    void resetSelectedControls();
    void resetWindow();
    // A control chosen in the list of hidden controls shown again, as
    // "显示隐藏控件" shows the selected one.
    void showHiddenControl(QWidget* control);

protected:
    void showEvent(QShowEvent* event) override;
    // Keeps the design panel at its height and the lower panel as large as
    // the controls on it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asks to save a session whose edits the store does not hold yet, ends
    // design mode and lets the window go.
    void closeEvent(QCloseEvent* event) override;

private:
    // The design document on the window's own connection, and what the
    // window shows of it.
    void setUpDocument();
    void FormShow();
    // Loads the document and builds a surrogate for each of its controls,
    // surrogate i showing control i; false after telling why not all.
    bool BuildControls();
    void MoveHiddenControls();
    // The rows left out for their names, named over the design panel: which
    // rows, and why none of them is designed or written.
    void showDuplicates();
    // The document's controls, one at a time, as they change.
    void redrawControl(qsizetype place);
    void hideDeleted(qsizetype place);
    void showRestored(qsizetype place);
    // After a change of the document: the controls redrawn become the
    // selection, their handles round them.
    void designChanged();
    // The user decides where another user changed what a write changes, and
    // is told what failed.
    void setUpColumnWrites();
    bool askKeepMine(const QString& question) const;
    void showChanged(const QList<QWidget*>& controls);

    // The tool bar commands of the design session.
    void TBeginClick();
    void TEndDsClick();
    void TunSaveClick();
    void TcloseClick();
    void ThideClick();
    void TdisHideClick();
    void DesignerDbClick(QWidget* Sender);
    // Take back the last step of the session, or make the last one taken back again.
    void TUndoClick();
    void TRedoClick();
    void setUpUndo();
    // The designer hook's changes, each made a step.
    void recordGesture(const TGestureChange& change);
    void recordDeletion(const QList<QWidget*>& controls);
    void recordStacking(const TStackingChange& change);

    // The commands that arrange the selected surrogates, each one step. The
    // first selected is the one that the others follow.
    void alignLefts();
    void alignRights();
    void alignTops();
    void alignBottoms();
    void alignHorizontalCentres();
    void alignVerticalCentres();
    void distributeHorizontally();
    void distributeVertically();
    void makeSameWidth();
    void makeSameHeight();
    void makeSameSize();
    // The grid that drags and resizes snap to, remembered for later sessions.
    void setSnapToGrid(bool snap);
    void setGridStep(int step);
    void setUpArrange();
    void applyGrid();
    // The selected surrogates, in the order of selection.
    QList<QWidget*> arrangedControls() const;
    void align(TAlignment alignment, const QString& text);
    void distribute(Qt::Orientation orientation, const QString& text);
    void makeSame(Qt::Orientations dimensions, const QString& text);
    // One step that gives each control its bounds, when any changes.
    void placeControls(const QList<QWidget*>& controls, const QList<QRect>& bounds, const QString& text);

    // The position strip shows the one selected surrogate's bounds while a
    // session runs; a value typed into it moves or sizes the surrogate.
    void setUpPositionStrip();
    QList<QSpinBox*> positionBoxes() const;
    void selectionChanged();
    void showPosition();
    // Shows the positioned surrogate's new bounds, along a gesture a few
    // times a second.
    void followPosition();
    void placeSelectedControl();

    // Tab order mode and its badges; the tab order as the host's framework
    // places the surrogates by their tabOrder values.
    QList<QWidget*> tabOrdered() const;
    void showTabOrderBadges();
    void placeTabOrder();
    // A reset of these controls to their registered defaults, one step.
    void resetControls(const QList<QWidget*>& controls, const QString& step);
    // Marks the controls that may not be hidden: a required field's or a
    // kept field's label, or a row with isMust.
    void markRequiredControls();
    // The commands of this window beyond the described ones: enabled while a
    // session runs and, for a reset, where a default is known (else the
    // tooltip says why).
    void setUpDesignActions();
    void updateDesignActions();
    // Why no control can be reset, or nothing.
    QString noDefaultsReason() const;
    // The marks and the context menu commands of a session that starts.
    void startDesignAids();
    // The history panel: the revisions of this window's layout, the changed
    // controls selected when one is chosen, and a revision or one change of it
    // taken back as one step of the session, written by the next save.
    void setUpHistory();
    void showHistory(bool on);
    void reloadHistory();
    void markRevision(const QList<THistoryChange>& changes);
    // Why a change cannot be taken back in this designer, or nothing.
    QString whyNotRevertible(const THistoryChange& change) const;
    void revertChanges(const QList<THistoryChange>& changes, const QString& step);
    // Other users' saves of this window, told in a line over the design
    // panel as they are committed, so that the next save's question is no
    // surprise; this window's own writes are not told.
    void startWatch();
    void noticeOtherSaves();
    // The live control of the design whose row has this name, or -1.
    qsizetype placeNamed(const QString& controlName) const;
    // The design session: idle (no hook), designing with unsaved changes, or
    // saved (the hook still installed: any change makes it designing again).
    enum class TSessionState { Idle, Designing, Saved };
    // The one place that sets the state and, with it, the three first buttons.
    void setSessionState(TSessionState state);
    // A surrogate moved, was sized, deleted or restored, or the design
    // panel's height changed: a saved session has unsaved changes again. A
    // hide, a show or a caption, written at once, leaves it saved.
    void layoutChanged();
    // The first selected surrogate while a session runs, or null.
    QWidget* selectedSurrogate() const;

    // The design panel at the document's height, the pane showing as much of
    // it as the window has room for.
    void setDesignPanelHeight(int height);
    void placeDesignPanel();
    void fitSplitter();
    void designPanelChanged();
    void moveSurrogate(QWidget* surrogate, QFrame* panel, bool lower);
    void fitLowerPanel();
    void fitLowerPanelLater();

    // The document takes what surrogates show that changed outside any step:
    // moved by the hook along a gesture whose step has not come yet, or by a
    // program that moves or recaptions them itself.
    void takeShownChanges();
    // Whether a surrogate lies on the lower panel: as its tag says, found
    // without a property lookup for the passes over every control.
    bool liesOnLowerPanel(const QWidget* surrogate) const;

    // The surrogate's place in the document, or -1; -1 too for a deleted one.
    qsizetype placeOf(const QObject* surrogate) const;
    QList<qsizetype> placesOf(const QList<QWidget*>& surrogates) const;

    std::unique_ptr<Ui::TfrmDesignForm> ui;
    TSession FSession;
    std::unique_ptr<TFormDesignDocument> FDocument;
    // The window's designer slot owns the hook and ends it.
    QPointer<TDesignerHook> DesignHook;
    // The steps of the session, from its start; a save marks where it stood.
    QUndoStack* FUndoStack = nullptr;
    // The surrogate that the position strip shows, if any.
    QPointer<QWidget> FPositioned;
    // Paces the strip along a gesture; set while bounds wait to be shown.
    QTimer* FPositionPace = nullptr;
    bool FPositionDue = false;
    // Over the design panel while tab order mode is on.
    QPointer<TTabOrderBadges> FTabOrderBadges;
    // Over both panels once a session has started.
    QList<QPointer<TRequiredMarkers>> FRequiredMarkers;
    TSessionState FSessionState = TSessionState::Idle;
    // Watches the design on a connection of its own. The newest revision
    // looked at, and those the settings dialog wrote from this window.
    TDesignWatch* FWatch = nullptr;
    qint64 FNoticedRevision = 0;
    QSet<qint64> FSettingsRevisions;
    // The surrogate of each control of the document, by place, and the place
    // of each surrogate.
    QList<QPointer<QWidget>> FSurrogates;
    QHash<const QObject*, qsizetype> FPlaces;
    // The surrogates a change of the document moved, sized, recaptioned,
    // moved panel or brought back, and whether it deleted any: shown once
    // the change is over.
    QList<QWidget*> FRedrawn;
    bool FDeletedSome = false;
    // The places of the surrogates that moved, were sized or changed panel
    // since the document last took what they show, and of those whose kind
    // has a caption that a save writes: setting a caption sends no event.
    QSet<qsizetype> FShownChanged;
    QList<qsizetype> FCaptioned;
    bool FConnected = false;
    bool FShown = false;
    bool FPlacingDesignPanel = false;
    bool FLowerPanelFitQueued = false;
};
