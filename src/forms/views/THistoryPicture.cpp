#include "THistoryPicture.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

QIcon HistoryPicture()
{
    // Shared through the pixmap cache, as the other tool bar pictures are: a
    // key built on the heap, for a cache that outlives the library.
    const QString key = QString::fromLatin1("vellmark/HistoryPicture");
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return QIcon(pixmap);
    pixmap = QPixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor arrow(0x2c, 0x6e, 0xb4);
    p.setPen(QPen(QColor(0x3c, 0x5a, 0x82), 2));
    p.setBrush(QColor(0xfa, 0xfa, 0xfa));
    p.drawEllipse(QRectF(6, 6, 22, 22));
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(17, 10));
    p.drawLine(QPointF(17, 17), QPointF(22, 20));
    p.setPen(QPen(arrow, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(2, 2, 30, 30), 150 * 16, 70 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPolygon(QPolygonF{QPointF(0, 8), QPointF(9, 7), QPointF(3, 15)});
    p.end();
    QPixmapCache::insert(key, pixmap);
    return QIcon(pixmap);
}
