/*
 * Keeps a transparent widget exactly over a panel by filtering the panel's events, and repaints it
 * when the panel or a watched control changes. Subclasses name the controls through watch() and
 * get their rectangles from placeOf().
 */
#include "TPanelOverlay.h"

#include <QEvent>

TPanelOverlay::TPanelOverlay(QWidget* panel)
    : QWidget(panel->parentWidget())
    , FPanel(panel)
{
    // Lets clicks reach the controls underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    panel->installEventFilter(this);
    followPanel();
    show();
}

void TPanelOverlay::watch(const QList<QWidget*>& controls)
{
    for (const QPointer<QWidget>& control : std::as_const(FWatched))
        if (control)
            control->removeEventFilter(this);
    FWatched.clear();
    FWatched.reserve(controls.size());
    for (QWidget* control : controls) {
        control->installEventFilter(this);
        FWatched << control;
    }
    update();
}

QRect TPanelOverlay::placeOf(const QWidget* control) const
{
    if (!control || control->parentWidget() != FPanel || control->isHidden())
        return {};
    // Geometry is relative to the panel, and the layer has the panel's origin, so no mapping is
    // needed.
    return control->geometry();
}

bool TPanelOverlay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        // The raise() in followPanel() sends its ZOrderChange to the layer, not to the panel, so
        // this does not trigger itself.
        if (watched == FPanel)
            followPanel();
        update();
        break;
    default:
        break;
    }
    // The event is only observed; the watched widget still receives it.
    return QWidget::eventFilter(watched, event);
}

void TPanelOverlay::followPanel()
{
    setGeometry(FPanel->geometry());
    raise();
}
