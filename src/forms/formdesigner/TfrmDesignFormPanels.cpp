// The two panels of the form layout designer. The design panel keeps the
// document's height, the header row's at first and then the one the user
// sets with the splitter or the designer's keys, and scrolls in its pane when
// the window has less room. The lower panel grows to hold every hidden
// control and scrolls.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "TSurrogateControls.h"

#include "design/TFormDesignDocument.h"

#include <QScopedValueRollback>
#include <QSplitter>

#include <utility>

void TfrmDesignForm::setDesignPanelHeight(int height)
{
    ui->pnl_design->setMinimumHeight(height);
    placeDesignPanel();
    fitSplitter();
}

void TfrmDesignForm::placeDesignPanel()
{
    const QScopedValueRollback placing(FPlacingDesignPanel, true);
    ui->panel_container->setGeometry(0, 0, ui->pnl_design->width(), FDocument->designHeight());
}

void TfrmDesignForm::fitSplitter()
{
    // The splitter squeezes the pane when the window is too low for it; the
    // panel keeps its height and its pane scrolls.
    const int height = FDocument->designHeight();
    const int rest = std::max(0, ui->Splitter1->height() - ui->Splitter1->handleWidth() - height);
    ui->Splitter1->setSizes({height, rest});
}

void TfrmDesignForm::designPanelChanged()
{
    // The designer's keys and grab handles size the selected design panel as
    // the splitter does. Its place and width are its holder's: it spans the
    // holder from the top-left corner, so moving it or changing its width
    // is put back at once.
    const int height = FDocument->designHeight();
    if (FPlacingDesignPanel || ui->panel_container->geometry() == QRect(0, 0, ui->pnl_design->width(), height))
        return;
    // A new height comes back through the document; the same one is put back here.
    if (ui->panel_container->height() != height)
        FDocument->setDesignHeight(ui->panel_container->height());
    else
        setDesignPanelHeight(height);
}

void TfrmDesignForm::moveSurrogate(QWidget* surrogate, QFrame* panel, bool lower)
{
    if (surrogate->parentWidget() != panel) {
        const QPoint offsets = surrogate->pos();
        surrogate->setParent(panel);
        surrogate->move(offsets);
    }
    surrogate->show();
    TSurrogate::setTag(surrogate, lower ? TSurrogate::OnLowerPanel : TSurrogate::OnDesignPanel);
    fitLowerPanelLater();
}

bool TfrmDesignForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool geometry = type == QEvent::Move || type == QEvent::Resize;
    if (watched == ui->Splitter1) {
        // Once the window has room again, the pane gives the panel all of it.
        if (type == QEvent::Resize)
            fitSplitter();
    } else if (watched == ui->pnl_design) {
        if (type == QEvent::Resize)
            placeDesignPanel();
    } else if (watched == ui->panel_container) {
        if (geometry)
            designPanelChanged();
    } else if (watched == ui->panel_bottom) {
        if (type == QEvent::ChildRemoved)
            fitLowerPanelLater();
    } else if (watched->parent() == ui->panel_bottom || watched->parent() == ui->panel_container) {
        // Only surrogates carry this filter; the grab handles round them are
        // not watched. The session state, the lower panel and the position
        // strip follow the controls as the hook drags and sizes them, before
        // the gesture's step reaches the document.
        if (geometry)
            layoutChanged();
        if (geometry && watched == FPositioned)
            followPosition();
        if (geometry || type == QEvent::ParentChange)
            FShownChanged.insert(FPlaces.value(watched));
        if (watched->parent() == ui->panel_bottom && (geometry || type == QEvent::Show || type == QEvent::Hide))
            fitLowerPanelLater();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmDesignForm::fitLowerPanelLater()
{
    // A drag moves a control at every step and a hide moves it, shows it and
    // retags it: one fit after the burst is enough.
    if (std::exchange(FLowerPanelFitQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FLowerPanelFitQueued)
                fitLowerPanel();
        },
        Qt::QueuedConnection);
}

void TfrmDesignForm::fitLowerPanel()
{
    // Hidden controls keep the offsets they had on the design panel, which may
    // lie beyond the lower panel's share of the window: the panel grows to hold
    // them all and scrolls, with room for the grab handles round the last.
    FLowerPanelFitQueued = false;
    const int handleRoom = 8;
    QRect extent;
    for (QObject* child : ui->panel_bottom->children()) {
        const auto* surrogate = qobject_cast<QWidget*>(child);
        if (surrogate && !surrogate->isHidden() && TSurrogate::onLowerPanel(surrogate))
            extent |= surrogate->geometry();
    }
    ui->panel_bottom->setMinimumSize(extent.isNull() ? QSize(0, 0)
                                                     : QSize(extent.right() + handleRoom, extent.bottom() + handleRoom));
}
