// The commands of the form layout designer beyond its described tool bar: tab
// order mode, reset to the registered defaults, the marks of the controls that
// may not be hidden and the list of the hidden ones; when each can be used, and
// a tooltip that says why not where a reset cannot.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TDesignCommands.h"
#include "TDesignPictures.h"
#include "TRequiredMarkers.h"
#include "TSurrogateControls.h"

#include "design/TFormDesignDocument.h"
#include "designer/TDesignerHook.h"

#include <QMenu>
#include <QScrollArea>
#include <QUndoStack>

#include <algorithm>
#include <initializer_list>

// Connects the designer's extra actions and keeps their enabled state and tooltips in step with
// the session. One refresh, updateDesignActions, sets them all, and undo steps, selection changes
// and a choice in the hidden list lead to it. The wiring here is independent of a session, while
// startDesignAids adds what hangs on DesignHook and so can run only once that is set. Reasons
// travel as strings: an empty one means the command is allowed, and other text both disables it
// and becomes its tooltip.
void TfrmDesignForm::setUpDesignActions()
{
    ui->actTabOrder->setIcon(TabOrderPicture());
    ui->actResetControls->setIcon(ResetPicture());
    ui->actResetWindow->setIcon(ResetWindowPicture());
    ui->TTabOrder->setDefaultAction(ui->actTabOrder);
    ui->TResetCtrl->setDefaultAction(ui->actResetControls);
    ui->TResetAll->setDefaultAction(ui->actResetWindow);
    connect(ui->actTabOrder, &QAction::toggled, this, &TfrmDesignForm::setTabOrderMode);
    connect(ui->actResetControls, &QAction::triggered, this, &TfrmDesignForm::resetSelectedControls);
    connect(ui->actResetWindow, &QAction::triggered, this, &TfrmDesignForm::resetWindow);

    ui->lst_hiddenControls->setPanel(ui->panel_bottom);
    connect(ui->lst_hiddenControls, &THiddenControlsList::controlChosen, this, [this](QWidget* control) {
        ui->scr_bottom->ensureWidgetVisible(control);
        if (DesignHook)
            DesignHook->SetSelection({control});
        updateDesignActions();
    });
    connect(ui->lst_hiddenControls, &THiddenControlsList::showRequested, this, &TfrmDesignForm::showHiddenControl);

    // A step taken or taken back may change a caption, a selection or what
    // is hidden.
    connect(FUndoStack, &QUndoStack::indexChanged, this, [this] {
        markRequiredControls();
        showTabOrderBadges();
        updateDesignActions();
    });
    updateDesignActions();
}

// Dereferences DesignHook without a test, so the hook must exist first. The markers are made on
// the first call and reused after it, while the selection connection is made on every call: a
// second call for the same hook would connect it twice.
void TfrmDesignForm::startDesignAids()
{
    if (FRequiredMarkers.isEmpty())
        for (QWidget* panel : std::initializer_list<QWidget*>{ui->panel_container, ui->panel_bottom})
            FRequiredMarkers << new TRequiredMarkers(panel);
    markRequiredControls();
    QMenu* menu = DesignHook->PopupMenu();
    menu->addSeparator();
    menu->addActions({ui->actTabOrder, ui->actResetControls, ui->actResetWindow});
    // The selection decides what a reset can do.
    connect(DesignHook, &TDesignerHook::OnSelectionChanged, this, &TfrmDesignForm::updateDesignActions);
    updateDesignActions();
}

void TfrmDesignForm::updateDesignActions()
{
    const bool session = DesignHook != nullptr;
    ui->actTabOrder->setEnabled(session);
    // Without a hook the mode cannot stay on, so it is left here and not just greyed out.
    if (!session && tabOrderMode())
        setTabOrderMode(false);

    ui->pnl_history->setRevertBlocked(session ? QString() : tr("开始设计后才能撤回修改"));

    const QString notInSession = tr("开始设计后才能恢复默认");
    // The missing session is tested first, so FDocument is asked about its defaults only while a
    // hook exists.
    const QString windowWhyNot = !session ? notInSession : noDefaultsReason();
    ui->actResetWindow->setEnabled(windowWhyNot.isEmpty());
    ui->actResetWindow->setToolTip(windowWhyNot.isEmpty() ? tr("把整个窗口恢复为宿主程序登记的默认布局") : windowWhyNot);

    // Whatever blocks the window reset blocks this one too; the selection is looked at only when
    // nothing does.
    QString controlsWhyNot = windowWhyNot;
    if (controlsWhyNot.isEmpty()) {
        const QList<QWidget*> selected = arrangedControls();
        const QList<qsizetype> places = placesOf(selected);
        // One control with a default is enough: of three selected, a single known one enables the
        // reset. An empty selection also gives false here, so it is tested first below to get its
        // own message.
        const bool anyKnown = std::any_of(places.cbegin(), places.cend(),
                                          [this](qsizetype place) { return FDocument->hasDefault(place); });
        if (selected.isEmpty())
            controlsWhyNot = tr("请先选择要恢复默认的控件");
        else if (!anyKnown)
            controlsWhyNot = tr("宿主程序没有登记所选控件的默认布局，无法恢复默认");
    }
    ui->actResetControls->setEnabled(controlsWhyNot.isEmpty());
    ui->actResetControls->setToolTip(
        controlsWhyNot.isEmpty() ? tr("把所选控件恢复为宿主程序登记的默认位置、大小、显示状态和标题") : controlsWhyNot);
}

// Known falls through to the empty string, which the caller reads as no obstacle.
QString TfrmDesignForm::noDefaultsReason() const
{
    switch (FDocument->defaultsState()) {
    case TDefaultsState::Known:
        break;
    case TDefaultsState::NoTable:
        return tr("设计库中没有默认布局表 SD_FormControl_Default，无法恢复默认");
    case TDefaultsState::ReadFailed:
        return tr("读取默认布局失败，无法恢复默认");
    case TDefaultsState::NoneRegistered:
        return tr("宿主程序没有登记此窗口的默认布局，无法恢复默认");
    }
    return {};
}

void TfrmDesignForm::markRequiredControls()
{
    // An undo step can arrive before startDesignAids has made the markers.
    if (FRequiredMarkers.isEmpty())
        return;
    QList<QWidget*> required;
    // The same index addresses a control in FSurrogates and its row in FDocument, so the two must
    // stay parallel.
    for (qsizetype place = 0; place < FSurrogates.size(); ++place)
        if (!FDocument->isDeleted(place) && FDocument->isRequired(place))
            required << FSurrogates.at(place);
    for (const QPointer<TRequiredMarkers>& markers : std::as_const(FRequiredMarkers))
        if (markers)
            markers->setControls(required);
}

// showControl stands last in the condition, so it runs only after the other tests pass, and its
// failure leaves the undo stack untouched.
void TfrmDesignForm::showHiddenControl(QWidget* control)
{
    // As "显示隐藏控件": while a session has unsaved changes or none yet.
    if (FSessionState != TSessionState::Designing || !DesignHook || !control || !TSurrogate::onLowerPanel(control)
        || !showControl(control))
        return;
    FUndoStack->push(new TVisibilityCommand(FDocument.get(), placeOf(control), false, tr("显示隐藏控件")));
}
