/*
 * Derives new points and rectangles from old ones and keeps no state between calls. Most functions
 * take a rectangle apart into 64-bit start and length, do their sums there and go back through
 * boundsOf, which clamps before narrowing to int. A handle drag runs through HandleResizeStep,
 * whose returned anchor has to be passed to the next step; SnappedResize reads the same handle
 * through EdgesOf, so both agree on which edges move. The functions for a selection return their
 * rectangles in the order they were given.
 */
#include "designer/TDesignGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

// The handle's edges of the control that it drags.
struct TEdges
{
    bool Left = false;
    bool Right = false;
    bool Top = false;
    bool Bottom = false;
};

// A corner handle drags two edges and a side handle one; an unknown value drags none, which leaves
// the size alone.
TEdges EdgesOf(TGrabHandleDirect Direct)
{
    switch (Direct) {
    case fdLeftUp: return {true, false, true, false};
    case fdUp: return {false, false, true, false};
    case fdRightUp: return {false, true, true, false};
    case fdRight: return {false, true, false, false};
    case fdRightDown: return {false, true, false, true};
    case fdDown: return {false, false, false, true};
    case fdLeftDown: return {true, false, false, true};
    case fdLeft: return {true, false, false, false};
    }
    return {};
}

qint64 clampExtent(qint64 value)
{
    return std::clamp<qint64>(value, -MaxDesignExtent, MaxDesignExtent);
}

int clampCoordinate(qint64 value)
{
    return int(clampExtent(value));
}

// A negative length becomes 0.
int clampSize(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, MaxDesignExtent));
}

// Bounds from 64-bit parts, each within the design range.
QRect boundsOf(qint64 x, qint64 y, qint64 width, qint64 height)
{
    return {clampCoordinate(x), clampCoordinate(y), clampSize(width), clampSize(height)};
}

// Division rounding toward negative infinity.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    // Built-in division truncates toward zero, so -3 / 2 gives -1; as -1 * 2 is above -3, the
    // result is lowered to -2. This holds for positive divisors only.
    return quotient * divisor > value ? quotient - 1 : quotient;
}

qint64 snapped(qint64 value, int step)
{
    // Half a step is added before rounding down: with step 8, 11 goes to 8, 12 to 16 and -4 to 0.
    // The step must not be 0, so callers return early for steps below 2.
    return floorDiv(value + step / 2, step) * step;
}

// One axis of a rectangle: its start and its length.
struct TSpan
{
    qint64 start;
    qint64 length;
};

TSpan spanOf(const QRect& bounds, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? TSpan{bounds.x(), bounds.width()} : TSpan{bounds.y(), bounds.height()};
}

QRect withStart(const QRect& bounds, Qt::Orientation orientation, qint64 start)
{
    return orientation == Qt::Horizontal ? boundsOf(start, bounds.y(), bounds.width(), bounds.height())
                                         : boundsOf(bounds.x(), start, bounds.width(), bounds.height());
}

} // namespace

QPoint GrabHandlePos(const QRect& Bounds, TGrabHandleDirect Direct)
{
    // Each handle straddles its edge, two pixels on either side. Bounds (10, 20, 100, 50) give x
    // positions 8, 58 and 108 and y positions 18, 43 and 68.
    const qint64 l = Bounds.x(), t = Bounds.y(), w = Bounds.width(), h = Bounds.height();
    // C++ division truncates toward zero, as the handle layout requires.
    const int x0 = clampCoordinate(l - 2), xm = clampCoordinate(l + (w - GrabHandleSize) / 2),
              x1 = clampCoordinate(l + w - 2);
    const int y0 = clampCoordinate(t - 2), ym = clampCoordinate(t + (h - GrabHandleSize) / 2),
              y1 = clampCoordinate(t + h - 2);
    switch (Direct) {
    case fdLeftUp: return {x0, y0};
    case fdUp: return {xm, y0};
    case fdRightUp: return {x1, y0};
    case fdRight: return {x1, ym};
    case fdRightDown: return {x1, y1};
    case fdDown: return {xm, y1};
    case fdLeftDown: return {x0, y1};
    case fdLeft: return {x0, ym};
    }
    return {x0, y0};
}

Qt::CursorShape GrabHandleCursor(TGrabHandleDirect Direct)
{
    switch (Direct) {
    case fdLeftUp:
    case fdRightDown: return Qt::SizeFDiagCursor;
    case fdRightUp:
    case fdLeftDown: return Qt::SizeBDiagCursor;
    case fdUp:
    case fdDown: return Qt::SizeVerCursor;
    case fdRight:
    case fdLeft: return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

bool IsCornerHandle(TGrabHandleDirect Direct)
{
    return Direct == fdLeftUp || Direct == fdRightUp || Direct == fdRightDown || Direct == fdLeftDown;
}

TResizeStep HandleResizeStep(const QRect& Bounds, TGrabHandleDirect Direct, QPoint Anchor, QPoint Cursor)
{
    TResizeStep step{Bounds, Anchor};
    const qint64 mx = qint64(Cursor.x()) - Anchor.x();
    const qint64 my = qint64(Cursor.y()) - Anchor.y();
    // Travel under two pixels on both axes returns the old anchor, so slow movement adds up until
    // it counts.
    if (std::abs(mx) < MinDesignSize && std::abs(my) < MinDesignSize)
        return step;

    qint64 x = Bounds.x(), y = Bounds.y(), width = Bounds.width(), height = Bounds.height();
    const TEdges edges = EdgesOf(Direct);
    // The left edge moves x and takes the same amount off the width, so the right edge stays put.
    // A move that would go below the minimum is refused whole, not shortened: at width 10, a
    // travel of 9 changes nothing while 8 leaves width 2.
    if (edges.Left && width - mx >= MinDesignSize) {
        x += mx;
        width -= mx;
        step.Anchor.setX(Cursor.x());
    }
    if (edges.Right && width + mx >= MinDesignSize) {
        width += mx;
        step.Anchor.setX(Cursor.x());
    }
    if (edges.Top && height - my >= MinDesignSize) {
        y += my;
        height -= my;
        step.Anchor.setY(Cursor.y());
    }
    if (edges.Bottom && height + my >= MinDesignSize) {
        height += my;
        step.Anchor.setY(Cursor.y());
    }
    step.Bounds = boundsOf(x, y, width, height);
    return step;
}

QRect KeyStepBounds(const QRect& Bounds, int Key, bool Ctrl)
{
    qint64 x = Bounds.x(), y = Bounds.y(), width = Bounds.width(), height = Bounds.height();
    if (Ctrl) {
        switch (Key) {
        case Qt::Key_Left: --x; break;
        case Qt::Key_Up: --y; break;
        case Qt::Key_Right: ++x; break;
        case Qt::Key_Down: ++y; break;
        default: return Bounds;
        }
        return boundsOf(x, y, width, height);
    }
    switch (Key) {
    case Qt::Key_Left:
        if (width > MinDesignSize)
            --width;
        break;
    case Qt::Key_Up:
        if (height > MinDesignSize)
            --height;
        break;
    case Qt::Key_Right:
        // Growing needs an extent to start from: a width or height of 0 stays 0.
        if (width > 0)
            ++width;
        break;
    case Qt::Key_Down:
        if (height > 0)
            ++height;
        break;
    default: return Bounds;
    }
    return boundsOf(x, y, width, height);
}

QRect BandRect(QPoint From, QPoint To)
{
    const qint64 left = std::min(From.x(), To.x());
    const qint64 top = std::min(From.y(), To.y());
    // The size is the distance between the points, so the far corner lies just outside: 10 to 30
    // gives width 20, and two equal points give an empty rectangle.
    return boundsOf(left, top, std::abs(qint64(To.x()) - From.x()), std::abs(qint64(To.y()) - From.y()));
}

QPoint MovedBy(QPoint Pos, QPoint Delta)
{
    return {clampCoordinate(qint64(Pos.x()) + Delta.x()), clampCoordinate(qint64(Pos.y()) + Delta.y())};
}

QPoint ClampToRect(QPoint Point, const QRect& Area)
{
    // An invalid area has its right before its left or its bottom above its top, and std::clamp
    // requires ordered limits.
    if (!Area.isValid())
        return Point;
    return {std::clamp(Point.x(), Area.left(), Area.right()),
            std::clamp(Point.y(), Area.top(), Area.bottom())};
}

int SnappedToGrid(int Value, int Step)
{
    return Step < 2 ? Value : clampCoordinate(snapped(Value, Step));
}

QPoint SnappedToGrid(QPoint Point, int Step)
{
    return {SnappedToGrid(Point.x(), Step), SnappedToGrid(Point.y(), Step)};
}

QRect SnappedResize(const QRect& Bounds, TGrabHandleDirect Direct, int Step)
{
    if (Step < 2)
        return Bounds;
    qint64 left = Bounds.x(), top = Bounds.y();
    // These are the edges one past the last pixel, unlike QRect::right() and bottom(), so right -
    // left is the width.
    qint64 right = left + Bounds.width(), bottom = top + Bounds.height();
    const TEdges edges = EdgesOf(Direct);
    // With step 8, a left edge at 13 would snap to 16; if the right edge is at 17 that leaves one
    // pixel, so the left edge stays at 13.
    if (const qint64 grid = snapped(left, Step); edges.Left && right - grid >= MinDesignSize)
        left = grid;
    if (const qint64 grid = snapped(right, Step); edges.Right && grid - left >= MinDesignSize)
        right = grid;
    if (const qint64 grid = snapped(top, Step); edges.Top && bottom - grid >= MinDesignSize)
        top = grid;
    if (const qint64 grid = snapped(bottom, Step); edges.Bottom && grid - top >= MinDesignSize)
        bottom = grid;
    return boundsOf(left, top, right - left, bottom - top);
}

QList<QRect> AlignedBounds(const QList<QRect>& Bounds, TAlignment Alignment)
{
    if (Bounds.isEmpty())
        return Bounds;
    const QRect first = Bounds.constFirst();
    QList<QRect> aligned;
    aligned.reserve(Bounds.size());
    for (const QRect& bounds : Bounds) {
        const qint64 x = bounds.x(), y = bounds.y(), width = bounds.width(), height = bounds.height();
        switch (Alignment) {
        case TAlignment::Lefts: aligned << boundsOf(first.x(), y, width, height); break;
        case TAlignment::Rights:
            aligned << boundsOf(qint64(first.x()) + first.width() - width, y, width, height);
            break;
        case TAlignment::Tops: aligned << boundsOf(x, first.y(), width, height); break;
        case TAlignment::Bottoms:
            aligned << boundsOf(x, qint64(first.y()) + first.height() - height, width, height);
            break;
        case TAlignment::HorizontalCentres:
            // Rounding down puts the odd half pixel to the left whichever control is wider: a
            // difference of 25 shifts by 12, and -25 by -13, where truncation would give -12.
            aligned << boundsOf(first.x() + floorDiv(first.width() - width, 2), y, width, height);
            break;
        case TAlignment::VerticalCentres:
            aligned << boundsOf(x, first.y() + floorDiv(first.height() - height, 2), width, height);
            break;
        }
    }
    return aligned;
}

QList<QRect> DistributedBounds(const QList<QRect>& Bounds, Qt::Orientation Orientation)
{
    const qsizetype count = Bounds.size();
    if (count < 3)
        return Bounds;
    // Sorting indices leaves the rectangles in selection order; the stable sort keeps that order
    // for equal starts.
    QList<qsizetype> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return spanOf(Bounds.at(a), Orientation).start < spanOf(Bounds.at(b), Orientation).start;
    });
    const TSpan first = spanOf(Bounds.at(order.constFirst()), Orientation);
    const TSpan last = spanOf(Bounds.at(order.constLast()), Orientation);
    qint64 lengths = 0;
    for (const QRect& bounds : Bounds)
        lengths += spanOf(bounds, Orientation).length;
    // What is left between the outer edges once all lengths are taken off; it is negative when the
    // controls overlap too much, and the gaps then become overlaps.
    const qint64 space = last.start + last.length - first.start - lengths;
    const qint64 gap = floorDiv(space, count - 1);
    // As gap is rounded down, this remainder lies between 0 and count - 2, even for negative
    // space. Three controls of width 10 at 0, 15 and 41 have space 21, gap 10 and one wider gap,
    // which puts them at 0, 21 and 41.
    const qint64 wider = space - gap * (count - 1);

    QList<QRect> distributed = Bounds;
    qint64 start = first.start;
    for (qsizetype i = 0; i < count; ++i) {
        const QRect& bounds = Bounds.at(order.at(i));
        // Writing through the sorted index returns each result to its place in the selection. The
        // gaps and lengths add up so that the last control lands on its old start.
        distributed[order.at(i)] = withStart(bounds, Orientation, start);
        start += spanOf(bounds, Orientation).length + gap + (i < wider ? 1 : 0);
    }
    return distributed;
}

QList<QRect> SameSizeBounds(const QList<QRect>& Bounds, Qt::Orientations Dimensions)
{
    if (Bounds.isEmpty())
        return Bounds;
    const QRect first = Bounds.constFirst();
    QList<QRect> sized;
    sized.reserve(Bounds.size());
    // Both flags may be set at once; with neither, the sizes stay as they are.
    for (const QRect& bounds : Bounds)
        sized << QRect(bounds.topLeft(), QSize(Dimensions & Qt::Horizontal ? first.width() : bounds.width(),
                                               Dimensions & Qt::Vertical ? first.height() : bounds.height()));
    return sized;
}
