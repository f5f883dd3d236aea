/*
 * Keeps a transparent sibling laid over a panel and tracks one mark rectangle per watched control.
 * A subclass names the controls through watch() and supplies each rectangle through markOf();
 * event filters on the panel and on the controls then keep place, stacking and marks current.
 * FMarks remembers the last rectangle of each control, which is the area to clear when its mark
 * moves.
 */
#include "TPanelOverlay.h"

#include "TPlaceEvent.h"

#include <QPaintEvent>

TPanelOverlay::TPanelOverlay(QWidget* panel)
    : QWidget(panel->parentWidget())
    , FPanel(panel)
{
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
    // The old marks are set aside for comparison. A control not watched before has none there and
    // takes an empty rectangle, which updateMark() ignores.
    QHash<const QObject*, QRect> before = std::exchange(FMarks, {});
    FWatched.clear();
    FWatched.reserve(controls.size());
    for (QWidget* control : controls) {
        control->installEventFilter(this);
        FWatched << control;
        const QRect mark = markOf(control, placeOf(control));
        FMarks.insert(control, mark);
        if (const QRect was = before.take(control); was != mark) {
            updateMark(was);
            updateMark(mark);
        }
    }
    // The marks of controls no longer watched go.
    for (const QRect& mark : std::as_const(before))
        updateMark(mark);
}

QRect TPanelOverlay::placeOf(const QWidget* control) const
{
    // The layer covers the panel exactly, so a child's geometry on the panel serves unchanged as
    // layer coordinates. isHidden() tells only of the control's own state, so a control keeps its
    // place while the panel itself is not showing.
    if (!control || control->parentWidget() != FPanel || control->isHidden())
        return {};
    return control->geometry();
}

void TPanelOverlay::updateMarkOf(const QWidget* control)
{
    const QRect mark = markOf(control, placeOf(control));
    // A reference into FMarks: the old rectangle must be repainted before the assignment below
    // overwrites it.
    QRect& was = FMarks[control];
    if (was == mark)
        return;
    updateMark(was);
    updateMark(mark);
    was = mark;
}

void TPanelOverlay::repaintMarkOf(const QWidget* control)
{
    updateMark(FMarks.value(control));
}

namespace {

// A mark with a pixel around it for its smoothed edges.
QRect paintedArea(const QRect& mark)
{
    // A mark at 10, 10 of 5 x 5 pixels gives an area at 9, 9 of 7 x 7.
    return mark.adjusted(-1, -1, 1, 1);
}

} // namespace

void TPanelOverlay::updateMark(const QRect& mark)
{
    if (!mark.isEmpty())
        update(paintedArea(mark));
}

bool TPanelOverlay::shows(const QRect& mark, const QPaintEvent* event)
{
    return !mark.isEmpty() && event->region().intersects(paintedArea(mark));
}

bool TPanelOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (changesPlace(event->type())) {
        if (watched == FPanel) {
            followPanel();
            update();
        } else if (FMarks.contains(watched)) {
            updateMarkOf(static_cast<const QWidget*>(watched));
        }
    } else if (event->type() == QEvent::ZOrderChange && watched == FPanel) {
        // The layer stays above the panel whatever the order on it.
        followPanel();
    }
    return QWidget::eventFilter(watched, event);
}

void TPanelOverlay::followPanel()
{
    // Both widgets have the same parent, so the panel's geometry can be copied without mapping.
    setGeometry(FPanel->geometry());
    raise();
}
