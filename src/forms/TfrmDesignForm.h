// The form layout designer: shows one host window's controls as surrogates,
// read from the design store, on a design panel (hidden controls in the lower
// panel), and writes their layout back.
#pragma once

#include "designer/TBoundsChange.h"
#include "designer/TDesignGeometry.h"
#include "host/Session.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "store/TControlDefaultsStore.h"
#include "store/TLayoutMerge.h"

#include <memory>
#include <optional>

class QFrame;
class QSpinBox;
class QUndoStack;
class TDesignerHook;
class TFormDesignStore;
class QTimer;
class TRequiredMarkers;
class TSurrogateFactory;
class TSurrogateLabel;
class TTabOrderBadges;
struct TControlLook;
struct TControlRow;
struct TTabOrderState;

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
    // False when the control's row requires input, or when the check failed.
    bool CanHideControl(const QWidget* control);
    // Each writes one column of the control's row at once, and asks first
    // when another user changed that column since it was read.
    bool HideControlInStore(QWidget* control);
    bool ShowControlInStore(QWidget* control);
    bool UpdateCaptionInStore(QWidget* control, const QString& caption);

    // Hides a surrogate the host may do without: refuses required labels and
    // controls with a message, marks it hidden in the store and moves it to
    // the lower panel (tag 1) at the same offsets.
    bool hideControl(QWidget* control);
    // Marks the surrogate visible in the store and moves it to the design
    // panel (tag 0) at the same offsets.
    bool showControl(QWidget* control);
    // The label caption dialog for a label; an accepted caption is stored at
    // once and shown, trimmed.
    void editLabelCaption(TSurrogateLabel* label);
    // The control settings dialog for any other surrogate; it saves by itself.
    void editControlSettings(const QWidget* control);

    // What the undo steps of a session (TDesignCommands.h) do and undo. Each
    // leaves what is already so as it is, shows the changed controls selected
    // while a session runs, and returns false when a store write failed (and
    // said so).
    bool setControlHidden(QWidget* control, bool hidden);
    bool setLabelCaption(TSurrogateLabel* label, const QString& caption);
    // Each control at its bounds after the change, or before it.
    void showBounds(const QList<TBoundsChange>& changes, bool after);
    // A deleted surrogate is hidden and out of the list of surrogates, so
    // that a save passes it by; restored, it is back in its place in the list.
    void deleteSurrogate(QWidget* surrogate);
    void restoreSurrogate(QWidget* surrogate);
    // The changed controls become the selection, their handles round them.
    void showChanged(const QList<QWidget*>& controls);
    void setTabOrderState(const TTabOrderState& state);
    void setControlLooks(const QList<TControlLook>& looks);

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
    // Asks to save an unsaved session, ends design mode and lets the window go.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    bool LoadFormRecord();
    bool BuildControls();
    // The surrogates of the rows, until a row fails: then the reason.
    QString buildSurrogates(TSurrogateFactory& factory, const QList<TControlRow>& rows);
    void MoveHiddenControls();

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
    TTabOrderState tabOrderState() const;
    void showTabOrderBadges();
    void placeTabOrder();
    // The registered defaults of the window, read once it is loaded, and what
    // a reset of these controls would make of them.
    void readDefaults();
    QList<TControlLook> defaultLooks(const QList<QWidget*>& controls) const;
    void resetControls(const QList<QWidget*>& controls, const QString& step);
    // Marks the controls that may not be hidden: a required field's or a
    // kept field's label, or a row with isMust.
    void markRequiredControls();
    // The commands of this window beyond the described ones: enabled while a
    // session runs and, for a reset, where a default is known (else the
    // tooltip says why).
    void setUpDesignActions();
    void updateDesignActions();
    // The marks and the context menu commands of a session that starts.
    void startDesignAids();
    // The design session: idle (no hook), designing with unsaved changes, or
    // saved (the hook still installed: any change makes it designing again).
    enum class TSessionState { Idle, Designing, Saved };
    // The one place that sets the state and, with it, the three first buttons.
    void setSessionState(TSessionState state);
    // A surrogate moved, was sized, deleted, hidden, shown or recaptioned, or
    // the design panel's height changed: a saved session has unsaved changes again.
    void layoutChanged();
    // The first selected surrogate while a session runs, or null.
    QWidget* selectedSurrogate() const;

    // The design panel at the height it is designed with, the pane showing
    // as much of it as the window has room for.
    void setDesignPanelHeight(int height);
    void placeDesignPanel();
    void fitSplitter();
    void designPanelChanged();
    void moveSurrogate(QWidget* surrogate, QFrame* panel, bool lower);
    void fitLowerPanel();
    void fitLowerPanelLater();

    // A surrogate, and the same surrogate once deleted: deletedSurrogate then
    // holds it.
    struct TSurrogateRecord
    {
        QPointer<QWidget> surrogate;
        QPointer<QWidget> deletedSurrogate;
    };
    // The record of a surrogate not deleted, or null.
    TSurrogateRecord* recordOf(const QWidget* surrogate);
    // Its place in FSurrogates and FItems, or -1.
    qsizetype placeOf(const QWidget* surrogate) const;
    // The places of the surrogates a save compares with the store, each item's
    // mine set: those changed since the store was last read or written, or
    // every surrogate still alive.
    QList<qsizetype> changedSurrogates();
    QList<qsizetype> everySurrogate();
    // The values a save would write for the surrogate as it is now.
    TLayoutValues valuesOf(const QWidget* surrogate) const;
    // Shows what the store holds for the surrogate instead of what it showed.
    void takeStored(qsizetype place, const TLayoutValues& stored);
    void rememberSaved(const QList<qsizetype>& compared, const TLayoutMerge& merge, const TStoredLayout& now);
    bool askKeepMine(const QString& question) const;
    QString conflictQuestion(const QList<qsizetype>& compared, const TLayoutMerge& merge,
                             const TStoredLayout& now) const;
    // Writes one column at once, as HideControlInStore and its kind describe.
    bool writeColumnInStore(QWidget* control, int column, const QVariant& value, const QString& failure);

    std::unique_ptr<Ui::TfrmDesignForm> ui;
    TSession FSession;
    std::unique_ptr<TFormDesignStore> FStore;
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
    qsizetype FTabNumbered = 0;
    // Over both panels once a session has started.
    QList<QPointer<TRequiredMarkers>> FRequiredMarkers;
    // The host's defaults by folded control name, or why there are none.
    QHash<QString, TControlDefault> FDefaults;
    QString FNoDefaults;
    TSessionState FSessionState = TSessionState::Idle;
    // The surrogates in the order they were built, and what the store held
    // for each when it was last read or written.
    QList<TSurrogateRecord> FSurrogates;
    QList<TLayoutItem> FItems;
    // The place of each surrogate in both, and the places of those that moved,
    // were sized, changed panel or had a property set since the store was
    // last read or written: only these can show anything but what they
    // showed then. A value that valuesOf reads must change with one of these
    // events, or be looked at by changedSurrogates at every save as the
    // captions are: setting a caption sends its surrogate no event.
    QHash<const QObject*, qsizetype> FPlaces;
    QSet<qsizetype> FTouched;
    QList<qsizetype> FCaptioned;
    // The header row as last read or written, and the design panel's height then.
    std::optional<THeaderRow> FHeader;
    int FShownHeight = 0;
    bool FConnected = false;
    bool FShown = false;
    // The design panel's height: the header row's, then what the user makes it.
    int FDesignHeight = 0;
    bool FPlacingDesignPanel = false;
    bool FLowerPanelFitQueued = false;
};

// The one open window of this class, or null.
extern QPointer<TfrmDesignForm> frmDesignForm;
