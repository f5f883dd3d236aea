#include "TRequiredMarkers.h"

#include <QPainter>
#include <QPainterPath>

TRequiredMarkers::TRequiredMarkers(QWidget* panel)
    : TPanelOverlay(panel)
{
    setObjectName(QStringLiteral("mrk_required_") + panel->objectName());
}

void TRequiredMarkers::setControls(const QList<QWidget*>& required)
{
    FRequired.clear();
    for (QWidget* control : required)
        FRequired << control;
    watch(required);
}

QList<QWidget*> TRequiredMarkers::controls() const
{
    QList<QWidget*> alive;
    for (const QPointer<QWidget>& control : FRequired)
        if (control)
            alive << control;
    return alive;
}

void TRequiredMarkers::paintEvent(QPaintEvent*)
{
    // A red corner at the control's top right, as a required cell is flagged,
    // over the control's border so that it hides nothing of its text.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD9, 0x30, 0x25));
    for (const QPointer<QWidget>& control : FRequired) {
        const QRect place = placeOf(control);
        if (place.isEmpty())
            continue;
        const QPointF corner(place.right() + 1, place.top());
        QPainterPath mark;
        mark.moveTo(corner);
        mark.lineTo(corner - QPointF(MarkSize, 0));
        mark.lineTo(corner + QPointF(0, MarkSize));
        mark.closeSubpath();
        painter.drawPath(mark);
    }
}
