/*
 * Draws a numbered badge over each listed control and turns left clicks on those controls into the
 * clicked signal. setBadges replaces the entries together with an index from control to entry, and
 * markOf, painting and clicks all find their entry through that index. A click changes no number
 * here: new numbers show only when setBadges is called again.
 */
#include "TTabOrderBadges.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QColor colourOf(TTabOrderBadges::TKind kind)
{
    switch (kind) {
    case TTabOrderBadges::TKind::Numbered: return QColor(0xC6, 0x28, 0x28);
    case TTabOrderBadges::TKind::Unnumbered: return QColor(0x1E, 0x5F, 0xB4);
    case TTabOrderBadges::TKind::Fixed: break;
    }
    return QColor(0x80, 0x80, 0x80);
}

} // namespace

TTabOrderBadges::TTabOrderBadges(QWidget* panel)
    : TPanelOverlay(panel)
{
    setObjectName(QStringLiteral("tab_order_badges"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setCursor(Qt::PointingHandCursor);
    QFont badgeFont = font();
    badgeFont.setBold(true);
    // markOf measures with this font, so its size also sets the size of the badges.
    badgeFont.setPixelSize(12);
    setFont(badgeFont);
}

void TTabOrderBadges::setBadges(const QList<TBadge>& badges)
{
    const QList<TEntry> before = std::exchange(FBadges, {});
    const QHash<const QObject*, qsizetype> placeBefore = std::exchange(FIndex, {});
    QList<QWidget*> controls;
    for (const TBadge& badge : badges) {
        // Taken before the append, the size is the position the new entry gets.
        FIndex.insert(badge.control, FBadges.size());
        FBadges << TEntry{badge.control, badge.number, badge.kind};
        controls << badge.control;
    }
    watch(controls);
    // A badge whose number or colour changed where it stands.
    for (const TEntry& entry : std::as_const(FBadges)) {
        const auto was = placeBefore.constFind(entry.control);
        // The test for a new control comes first, since it has no old entry to compare.
        if (was == placeBefore.cend() || before.at(*was).number != entry.number || before.at(*was).kind != entry.kind)
            repaintMarkOf(entry.control);
    }
}

QList<TTabOrderBadges::TBadge> TTabOrderBadges::badges() const
{
    QList<TBadge> alive;
    for (const TEntry& entry : FBadges)
        if (entry.control)
            alive << TBadge{entry.control, entry.number, entry.kind};
    return alive;
}

QRect TTabOrderBadges::badgeRect(const QRect& control, int number, const QFontMetrics& metrics)
{
    // On the control's top left corner, so that it hides little of the
    // control's own text; within the panel.
    const int height = metrics.height() + 2;
    // Never narrower than high: with a height of 16, a 7 pixel digit gives a 16 pixel square,
    // while 14 pixels of text give a width of 22.
    const int width = std::max(height, metrics.horizontalAdvance(QString::number(number)) + 8);
    const QPoint corner = control.topLeft() - QPoint(width / 2, height / 2);
    return QRect(QPoint(std::max(0, corner.x()), std::max(0, corner.y())), QSize(width, height));
}

QRect TTabOrderBadges::markOf(const QWidget* control, const QRect& place) const
{
    const auto found = FIndex.constFind(control);
    // An empty rectangle means no badge, for a control without an area or without an entry.
    if (place.isEmpty() || found == FIndex.cend())
        return {};
    return badgeRect(place, FBadges.at(*found).number, fontMetrics());
}

void TTabOrderBadges::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TEntry& entry : std::as_const(FBadges)) {
        const QRect badge = markOf(entry.control, placeOf(entry.control));
        if (!shows(badge, event))
            continue;
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(colourOf(entry.kind));
        // Half a pixel inwards, the one pixel outline stays inside the badge's rectangle.
        painter.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.drawText(badge, Qt::AlignCenter, QString::number(entry.number));
    }
}

void TTabOrderBadges::mousePressEvent(QMouseEvent* event)
{
    // Accepted before the button is looked at, so that other buttons do not reach the panel
    // either.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // The topmost control under the mouse that has a badge.
    const QPoint at = event->position().toPoint();
    const QObjectList children = panel()->children();
    // Qt keeps later siblings on top, so the search runs from the last child. The control's whole
    // area counts, not just its badge.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const auto found = FIndex.constFind(*it);
        if (found == FIndex.cend())
            continue;
        const TEntry& entry = FBadges.at(*found);
        if (!placeOf(entry.control).contains(at))
            continue;
        if (entry.kind != TKind::Fixed)
            emit clicked(entry.control);
        // A fixed control also ends the search, so nothing beneath it gets numbered. After the
        // signal the entry must not be used: a slot may have called setBadges.
        return;
    }
}
