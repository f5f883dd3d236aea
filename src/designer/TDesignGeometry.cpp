#include "designer/TDesignGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The handle's edges of the control that it drags.
struct TEdges
{
    bool Left = false;
    bool Right = false;
    bool Top = false;
    bool Bottom = false;
};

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

} // namespace

QPoint GrabHandlePos(const QRect& Bounds, TGrabHandleDirect Direct)
{
    const int l = Bounds.x(), t = Bounds.y(), w = Bounds.width(), h = Bounds.height();
    // C++ division truncates toward zero, as the handle layout requires.
    const int x0 = l - 2, xm = l + (w - GrabHandleSize) / 2, x1 = l + w - 2;
    const int y0 = t - 2, ym = t + (h - GrabHandleSize) / 2, y1 = t + h - 2;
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
    const int mx = Cursor.x() - Anchor.x();
    const int my = Cursor.y() - Anchor.y();
    if (std::abs(mx) < MinDesignSize && std::abs(my) < MinDesignSize)
        return step;

    QRect& r = step.Bounds;
    const TEdges edges = EdgesOf(Direct);
    if (edges.Left && r.width() - mx >= MinDesignSize) {
        r.setRect(r.x() + mx, r.y(), r.width() - mx, r.height());
        step.Anchor.setX(Cursor.x());
    }
    if (edges.Right && r.width() + mx >= MinDesignSize) {
        r.setWidth(r.width() + mx);
        step.Anchor.setX(Cursor.x());
    }
    if (edges.Top && r.height() - my >= MinDesignSize) {
        r.setRect(r.x(), r.y() + my, r.width(), r.height() - my);
        step.Anchor.setY(Cursor.y());
    }
    if (edges.Bottom && r.height() + my >= MinDesignSize) {
        r.setHeight(r.height() + my);
        step.Anchor.setY(Cursor.y());
    }
    return step;
}

QRect KeyStepBounds(const QRect& Bounds, int Key, bool Ctrl)
{
    QRect r = Bounds;
    if (Ctrl) {
        switch (Key) {
        case Qt::Key_Left: r.translate(-1, 0); break;
        case Qt::Key_Up: r.translate(0, -1); break;
        case Qt::Key_Right: r.translate(1, 0); break;
        case Qt::Key_Down: r.translate(0, 1); break;
        default: break;
        }
        return r;
    }
    switch (Key) {
    case Qt::Key_Left:
        if (r.width() > MinDesignSize)
            r.setWidth(r.width() - 1);
        break;
    case Qt::Key_Up:
        if (r.height() > MinDesignSize)
            r.setHeight(r.height() - 1);
        break;
    case Qt::Key_Right:
        if (r.width() > 0)
            r.setWidth(r.width() + 1);
        break;
    case Qt::Key_Down:
        if (r.height() > 0)
            r.setHeight(r.height() + 1);
        break;
    default: break;
    }
    return r;
}

QRect BandRect(QPoint From, QPoint To)
{
    const int left = std::min(From.x(), To.x());
    const int top = std::min(From.y(), To.y());
    return {left, top, std::abs(To.x() - From.x()), std::abs(To.y() - From.y())};
}

QPoint ClampToRect(QPoint Point, const QRect& Area)
{
    if (!Area.isValid())
        return Point;
    return {std::clamp(Point.x(), Area.left(), Area.right()),
            std::clamp(Point.y(), Area.top(), Area.bottom())};
}
