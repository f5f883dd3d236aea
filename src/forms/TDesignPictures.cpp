/*
 * Draws the undo and redo icons in code: paint() supplies a transparent canvas and turns it into
 * an icon, and both pictures share one arrow routine.
 */
#include "TDesignPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

constexpr int Size = 32;
const QColor ArrowColour(0x2c, 0x6e, 0xb4);

QIcon paint(int size, const std::function<void(QPainter&)>& artwork)
{
    QPixmap pixmap(size, size);
    // A new pixmap's pixels are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    artwork(painter);
    // Painting has to end before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

// A curved arrow turning back to the left; redo is its mirror image.
void drawTurningArrow(QPainter& p)
{
    p.setPen(QPen(ArrowColour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(10, 12);
    arc.cubicTo(18, 6, 28, 10, 27, 18);
    arc.cubicTo(26, 25, 19, 27, 13, 26);
    p.drawPath(arc);
    p.setPen(QPen(ArrowColour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ArrowColour);
    QPolygonF head;
    head << QPointF(3, 12) << QPointF(13, 5) << QPointF(13, 19);
    p.drawPolygon(head);
}

} // namespace

QIcon UndoPicture()
{
    return paint(Size, drawTurningArrow);
}

QIcon RedoPicture()
{
    return paint(Size, [](QPainter& p) {
        // Together these map x to 32 - x, so the arrow's tip at x = 3 lands at x = 29.
        p.translate(Size, 0);
        p.scale(-1, 1);
        drawTurningArrow(p);
    });
}
