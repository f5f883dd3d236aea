/*
 * Draws the tool bar pictures in code, so no image files are needed. Each draw function paints one
 * picture in the coordinates of a 32 x 32 canvas; paint() supplies the transparent pixmap and the
 * painter, and the constructor runs each function once and keeps the icons. icon() picks by
 * position, so the order of the artworks has to match TPicture.
 */
#include "TImageList32.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

using TArtwork = std::function<void(QPainter&)>;

// Half the pen's width falls outside the path, so shapes keep a margin to the canvas edge: the
// pencil's lowest point at y 29, drawn 2 wide, reaches 30.
QPen outline(const QColor& color, qreal width = 2.5)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawDocument(QPainter& p) // 0: a sheet
{
    p.setPen(outline(QColor(0x3c, 0x5a, 0x82), 2));
    p.setBrush(QColor(0xfa, 0xfa, 0xfa));
    p.drawRect(7, 4, 18, 24);
    p.drawLine(11, 11, 21, 11);
    p.drawLine(11, 16, 21, 16);
    p.drawLine(11, 21, 18, 21);
}

void drawSave(QPainter& p) // 1: a floppy disk
{
    p.setPen(outline(QColor(0x1f, 0x4e, 0x8c), 2));
    p.setBrush(QColor(0x4a, 0x86, 0xc8));
    p.drawRoundedRect(4, 4, 24, 24, 3, 3);
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    p.drawRect(9, 5, 14, 8);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawRect(10, 18, 12, 8);
}

void drawHide(QPainter& p) // 2: an eye struck through
{
    p.setPen(outline(QColor(0x55, 0x55, 0x55)));
    p.setBrush(Qt::NoBrush);
    QPainterPath eye;
    // A quadratic curve goes only half way to its control point: with ends at y 16 and control
    // points at y 4 and 28, the eye spans y 10 to 22.
    eye.moveTo(4, 16);
    eye.quadTo(16, 4, 28, 16);
    eye.quadTo(16, 28, 4, 16);
    p.drawPath(eye);
    p.setBrush(QColor(0x55, 0x55, 0x55));
    p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
    // Drawn last, so that the stroke lies over the eye.
    p.setPen(outline(QColor(0xd0, 0x30, 0x30), 3));
    p.drawLine(6, 26, 26, 6);
}

void drawEdit(QPainter& p) // 3: a pencil
{
    p.setPen(outline(QColor(0x8a, 0x5a, 0x10), 2));
    p.setBrush(QColor(0xf0, 0xb4, 0x3c));
    QPolygonF pencil;
    pencil << QPointF(8, 24) << QPointF(22, 6) << QPointF(27, 10) << QPointF(12, 28) << QPointF(6, 29);
    p.drawPolygon(pencil);
}

void drawClose(QPainter& p) // 4: a red cross in a circle
{
    p.setPen(outline(QColor(0xa0, 0x20, 0x20), 2));
    p.setBrush(QColor(0xe0, 0x4a, 0x3c));
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setPen(outline(Qt::white, 3));
    p.drawLine(11, 11, 21, 21);
    p.drawLine(21, 11, 11, 21);
}

void drawSearch(QPainter& p) // 5: a magnifying glass
{
    p.setPen(outline(QColor(0x2c, 0x5f, 0x2d), 3));
    p.setBrush(QColor(0xd8, 0xf0, 0xd8));
    p.drawEllipse(QPointF(13, 13), 8, 8);
    // The rim crosses the diagonal at about 13 + 8 x 0.707 = 18.7, so a handle starting at 19
    // joins it.
    p.setPen(outline(QColor(0x2c, 0x5f, 0x2d), 5));
    p.drawLine(19, 19, 27, 27);
}

void drawStart(QPainter& p) // 6: a green play triangle
{
    p.setPen(outline(QColor(0x1e, 0x7a, 0x2e), 2));
    p.setBrush(QColor(0x3c, 0xb4, 0x4a));
    QPolygonF play;
    play << QPointF(9, 5) << QPointF(27, 16) << QPointF(9, 27);
    p.drawPolygon(play);
}

void drawUndo(QPainter& p) // 7: a curved arrow back
{
    p.setPen(outline(QColor(0xc0, 0x6a, 0x10), 3));
    // drawPath fills open paths too: with a brush set, the arc would become a solid shape.
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(8, 14);
    arc.cubicTo(12, 6, 28, 6, 26, 18);
    arc.cubicTo(25, 24, 20, 26, 14, 26);
    p.drawPath(arc);
    p.setBrush(QColor(0xc0, 0x6a, 0x10));
    QPolygonF head;
    head << QPointF(4, 8) << QPointF(12, 18) << QPointF(4, 18);
    p.drawPolygon(head);
}

void drawGrid(QPainter& p) // 8: a table
{
    p.setPen(outline(QColor(0x3c, 0x5a, 0x82), 2));
    p.setBrush(QColor(0xe6, 0xee, 0xf8));
    p.drawRect(4, 6, 24, 20);
    p.drawLine(4, 12, 28, 12);
    p.drawLine(4, 19, 28, 19);
    p.drawLine(13, 6, 13, 26);
}

void drawCheck(QPainter& p) // 9: a tick
{
    p.setPen(outline(QColor(0x1e, 0x7a, 0x2e), 4));
    p.drawLine(6, 17, 13, 24);
    p.drawLine(13, 24, 26, 8);
}

QIcon paint(const TArtwork& artwork)
{
    QPixmap pixmap(TImageList32::Size, TImageList32::Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    artwork(painter);
    // Painting has to end before the icon takes its copy of the pixmap.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// Pixmaps need a running QGuiApplication, so the list can be built only after the application
// object.
TImageList32::TImageList32()
{
    // Position is the TPicture value: drawUndo stands at 7, as Undo does. An entry left out would
    // be an empty function, which throws when paint() calls it.
    const TArtwork artworks[Count] = {drawDocument, drawSave, drawHide, drawEdit, drawClose,
                                      drawSearch,   drawStart, drawUndo, drawGrid, drawCheck};
    for (const TArtwork& artwork : artworks)
        FIcons << paint(artwork);
}

QIcon TImageList32::icon(TPicture picture) const
{
    // value() gives an empty icon for an index out of range.
    return FIcons.value(picture);
}
