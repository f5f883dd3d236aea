/*
 * Paints the designer's toolbar icons in code, with no image files. Each public function passes a
 * name, a size and a drawing routine to paint(), which runs the routine only when the pixmap cache
 * has no picture under that name. The drawing helpers set their own pen and brush, so their order
 * matters only for what covers what. Mirrored pictures reuse one drawing through a painter
 * transform set beforehand.
 */
#include "TDesignPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// The coordinates in the drawing code are written for these sizes, 24 for the arrangement pictures
// and 32 for the others; a new size does not scale them.
constexpr int Size = 32;
constexpr int ArrangeSize = 24;
const QColor ArrowColour(0x2c, 0x6e, 0xb4);
const QColor GuideColour(0x33, 0x33, 0x33);
const QColor BarColour(0x4a, 0x86, 0xc8);
const QColor BarOutline(0x1f, 0x4e, 0x8c);

// Each picture is painted once and shared through the pixmap cache: Qt
// caches what it derives from a pixmap (the greyed picture of a disabled
// button) under that pixmap's own key, so a picture painted anew for every
// window would leave those behind after the window has gone. The cache
// outlives the library, so the key is built on the heap, never a
// QStringLiteral whose text stays in the library's image.
QIcon paint(const QString& name, int size, const std::function<void(QPainter&)>& artwork)
{
    // The key holds neither size nor artwork, so a name must stand for one picture only; a second
    // use with other artwork would get the first one's pixmap.
    const QString key = QString::fromLatin1("vellmark/TDesignPictures/") + name;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return QIcon(pixmap);
    pixmap = QPixmap(size, size);
    // A new QPixmap has undefined content, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    artwork(painter);
    // The painter has to let go of the pixmap before it is copied into the cache and the icon.
    painter.end();
    QPixmapCache::insert(key, pixmap);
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

void drawBars(QPainter& p, std::initializer_list<QRectF> bars)
{
    // A pen 1 wide is centred on the edge, so edges at .5 fill whole pixels and stay sharp under
    // antialiasing.
    p.setPen(QPen(BarOutline, 1));
    p.setBrush(BarColour);
    for (const QRectF& bar : bars)
        p.drawRect(bar);
}

void drawGuide(QPainter& p, const QLineF& line, Qt::PenStyle style = Qt::SolidLine)
{
    p.setPen(QPen(GuideColour, 2, style, Qt::FlatCap));
    p.drawLine(line);
}

// The pictures of the horizontal commands; each vertical one is its
// counterpart mirrored in the diagonal.
void drawArrangement(QPainter& p, TArrangePicture picture)
{
    switch (picture) {
    case TArrangePicture::AlignLefts:
    case TArrangePicture::AlignTops:
        // The guide is 2 wide and covers x 2 to 4; the bars' outline begins at 4, so they touch it
        // without overlapping.
        drawGuide(p, {3, 2, 3, 22});
        drawBars(p, {{4.5, 5.5, 15, 5}, {4.5, 13.5, 9, 5}});
        break;
    case TArrangePicture::AlignRights:
    case TArrangePicture::AlignBottoms:
        drawGuide(p, {21, 2, 21, 22});
        drawBars(p, {{4.5, 5.5, 15, 5}, {10.5, 13.5, 9, 5}});
        break;
    case TArrangePicture::AlignHorizontalCentres:
    case TArrangePicture::AlignVerticalCentres:
        // Both bars are centred on x 12 (3.5 to 20.5 and 7.5 to 16.5). The guide is drawn after
        // them so that its dashes show on top.
        drawBars(p, {{3.5, 5.5, 17, 5}, {7.5, 13.5, 9, 5}});
        drawGuide(p, {12, 2, 12, 22}, Qt::DashLine);
        break;
    case TArrangePicture::DistributeHorizontally:
    case TArrangePicture::DistributeVertically:
        // The bars are 4 wide and start 8 apart, which leaves equal gaps of 4.
        drawBars(p, {{2.5, 6.5, 4, 11}, {10.5, 6.5, 4, 11}, {18.5, 6.5, 4, 11}});
        drawGuide(p, {2, 21, 22, 21}, Qt::DotLine);
        break;
    case TArrangePicture::SameWidth:
    case TArrangePicture::SameHeight:
        // With their outlines the bars span x 4 to 20, just the length of the measuring line above
        // them.
        drawBars(p, {{4.5, 8.5, 15, 5}, {4.5, 16.5, 15, 5}});
        drawGuide(p, {4, 4, 20, 4});
        drawGuide(p, {4, 1, 4, 7});
        drawGuide(p, {20, 1, 20, 7});
        break;
    case TArrangePicture::SameSize:
        drawBars(p, {{2.5, 4.5, 8, 8}, {13.5, 11.5, 8, 8}});
        break;
    case TArrangePicture::SnapToGrid:
        p.setPen(Qt::NoPen);
        p.setBrush(GuideColour);
        // Dots fall at 3, 9, 15 and 21 on both axes; the box drawn next has its corners at 9.5 and
        // 15.5, next to dots.
        for (int x = 3; x < ArrangeSize; x += 6)
            for (int y = 3; y < ArrangeSize; y += 6)
                p.drawEllipse(QPointF(x, y), 1.2, 1.2);
        drawBars(p, {{9.5, 9.5, 6, 6}});
        break;
    }
}

bool isVertical(TArrangePicture picture)
{
    // A vertical command missing from this list would show the picture of its horizontal
    // counterpart. SameSize and SnapToGrid are drawn as they are.
    return picture == TArrangePicture::AlignTops || picture == TArrangePicture::AlignBottoms
        || picture == TArrangePicture::AlignVerticalCentres || picture == TArrangePicture::DistributeVertically
        || picture == TArrangePicture::SameHeight;
}

// A control as a framed box.
void drawBox(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawRect(box);
}

// A round arrow going back, anticlockwise, round centre.
void drawReturn(QPainter& p, const QPointF& centre, qreal radius)
{
    p.setPen(QPen(ArrowColour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock: the arc
    // starts at 100 degrees, just left of the top, and runs 260 degrees, leaving the upper right
    // open.
    p.drawArc(circle, 100 * 16, 260 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ArrowColour);
    // The head sits where the arc starts: the cosine of 100 degrees is about -0.17. Its size is
    // fixed and does not follow the radius.
    const QPointF tip = centre + QPointF(-radius * 0.17, -radius);
    QPolygonF head;
    head << tip + QPointF(-6, 0) << tip + QPointF(3, -6) << tip + QPointF(3, 6);
    p.drawPolygon(head);
}

} // namespace

QIcon ArrangePicture(TArrangePicture picture)
{
    return paint(QStringLiteral("arrange%1").arg(int(picture)), ArrangeSize, [picture](QPainter& p) {
        // This matrix swaps x and y: the guide from (3, 2) to (3, 22) becomes one from (2, 3) to
        // (22, 3), so a left edge turns into a top edge.
        if (isVertical(picture))
            p.setTransform(QTransform(0, 1, 1, 0, 0, 0));
        drawArrangement(p, picture);
    });
}

QIcon UndoPicture()
{
    return paint(QStringLiteral("undo"), Size, drawTurningArrow);
}

QIcon RedoPicture()
{
    return paint(QStringLiteral("redo"), Size, [](QPainter& p) {
        // Together the two calls map x to 32 - x, so the arrow's tip moves from 3 to 29. Without
        // the shift the mirrored arrow would lie at negative x, outside the pixmap.
        p.translate(Size, 0);
        p.scale(-1, 1);
        drawTurningArrow(p);
    });
}

QIcon TabOrderPicture()
{
    return paint(QStringLiteral("tabOrder"), Size, [](QPainter& p) {
        drawBox(p, QRectF(9, 3.5, 20, 9));
        drawBox(p, QRectF(9, 19.5, 20, 9));
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(10);
        p.setFont(font);
        for (const auto& [top, number] : {std::pair{1.0, "1"}, std::pair{17.0, "2"}}) {
            const QRectF badge(1, top, 12, 12);
            // The pen is cleared on each turn, or the second badge would get the white outline
            // left over from the first digit.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xC6, 0x28, 0x28));
            p.drawRoundedRect(badge, 3, 3);
            p.setPen(Qt::white);
            p.drawText(badge, Qt::AlignCenter, QString::fromLatin1(number));
        }
    });
}

QIcon ResetPicture()
{
    return paint(QStringLiteral("reset"), Size, [](QPainter& p) {
        drawBox(p, QRectF(3.5, 17.5, 16, 10));
        drawReturn(p, QPointF(20, 12), 8);
    });
}

QIcon ResetWindowPicture()
{
    return paint(QStringLiteral("resetWindow"), Size, [](QPainter& p) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 6.5, 26, 22));
        // The fourth value is the alpha: 0x50 of 0xFF tints the title strip at about a third.
        p.setBrush(QColor(0x2c, 0x6e, 0xb4, 0x50));
        p.drawRect(QRectF(2.5, 6.5, 26, 5));
        drawReturn(p, QPointF(17, 20), 6);
    });
}
