/*
 * Shows a small red corner over each required control of a panel, as widgets placed in the panel's
 * parent. setControls() reuses the marks of controls that stay, creates missing ones and deletes
 * the rest; event filters on the panel and the controls then move, show, hide or raise them.
 * FRequired keeps the controls in the order given, and FMarks finds the mark of a control.
 */
#include "TRequiredMarkers.h"

#include "TPlaceEvent.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// A red corner, as a required cell is flagged, over the control's border so
// that it hides nothing of its text.
class TRequiredMark final : public QWidget
{
public:
    explicit TRequiredMark(QWidget* parent)
        : QWidget(parent)
    {
        // Clicks go through to the control beneath, which can still be picked at its corner.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        resize(TRequiredMarkers::MarkSize, TRequiredMarkers::MarkSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD9, 0x30, 0x25));
        const qreal side = TRequiredMarkers::MarkSize;
        QPainterPath mark;
        // From the top right to the top left to the bottom right corner: the upper right half of
        // the square is filled.
        mark.moveTo(side, 0);
        mark.lineTo(0, 0);
        mark.lineTo(side, side);
        mark.closeSubpath();
        painter.drawPath(mark);
    }
};

} // namespace

TRequiredMarkers::TRequiredMarkers(QWidget* panel)
    : QObject(panel->parentWidget())
    , FPanel(panel)
{
    setObjectName(QStringLiteral("mrk_required_") + panel->objectName());
    panel->installEventFilter(this);
}

TRequiredMarkers::~TRequiredMarkers()
{
    // The marks are children of the panel's parent, not of this object, so they have to be deleted
    // here. One that the parent has already deleted reads as null, and deleting null does nothing.
    for (const QPointer<QWidget>& mark : std::as_const(FMarks))
        delete mark;
}

void TRequiredMarkers::setControls(const QList<QWidget*>& required)
{
    // The comparison includes the order; giving the same list again leaves filters and marks
    // untouched.
    if (required == controls())
        return;
    for (const QPointer<QWidget>& control : std::as_const(FRequired))
        if (control)
            control->removeEventFilter(this);
    // Marks still needed are taken out of this table one by one, so what is left after the loop
    // belongs to controls no longer required.
    QHash<const QObject*, QPointer<QWidget>> before = std::exchange(FMarks, {});
    FRequired.clear();
    for (QWidget* control : required) {
        FRequired << control;
        control->installEventFilter(this);
        QPointer<QWidget> mark = before.take(control);
        if (!mark)
            mark = new TRequiredMark(FPanel->parentWidget());
        // A new child widget stays hidden until it is shown explicitly, which place() does if the
        // control is on this panel.
        place(control, mark);
        FMarks.insert(control, mark);
    }
    for (const QPointer<QWidget>& mark : std::as_const(before))
        delete mark;
}

QList<QWidget*> TRequiredMarkers::controls() const
{
    QList<QWidget*> alive;
    for (const QPointer<QWidget>& control : FRequired)
        if (control)
            alive << control;
    return alive;
}

QWidget* TRequiredMarkers::markOf(const QWidget* control) const
{
    return FMarks.value(control);
}

void TRequiredMarkers::place(const QWidget* control, QWidget* mark) const
{
    if (!mark)
        return;
    const QRect bounds = control->geometry();
    // right() is the last pixel inside the control, hence the + 1: a control at x 20 and 100 wide
    // has right() 119, and its 9 pixel mark covers 111 to 119. The panel's position is added
    // because the mark lives in the parent's coordinates.
    const QRect at(FPanel->pos() + QPoint(bounds.right() + 1 - MarkSize, bounds.top()), mark->size());
    // The panel does not clip a sibling, so a mark that would lie wholly outside it is hidden
    // here. One that overlaps the panel's edge is shown whole.
    const bool shows = control->parentWidget() == FPanel && !control->isHidden() && !FPanel->isHidden()
                       && at.intersects(FPanel->geometry());
    mark->move(at.topLeft());
    mark->setVisible(shows);
}

void TRequiredMarkers::placeAll() const
{
    for (const QPointer<QWidget>& control : FRequired)
        if (control)
            place(control, FMarks.value(control));
}

void TRequiredMarkers::raiseAll() const
{
    for (const QPointer<QWidget>& mark : FMarks)
        if (mark)
            mark->raise();
}

bool TRequiredMarkers::eventFilter(QObject* watched, QEvent* event)
{
    if (changesPlace(event->type())) {
        // A change of the panel affects every mark, one of a control only its own. The keys of
        // FMarks are all widgets, which makes the cast of a watched object found there valid.
        if (watched == FPanel)
            placeAll();
        else if (const auto mark = FMarks.constFind(watched); mark != FMarks.cend())
            place(static_cast<const QWidget*>(watched), *mark);
    } else if (event->type() == QEvent::ZOrderChange && watched == FPanel) {
        // The marks stay above the panel when it is brought to the front.
        raiseAll();
    }
    return QObject::eventFilter(watched, event);
}
