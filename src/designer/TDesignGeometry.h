// The arithmetic of the design surface, kept apart from the widgets so that it
// can be checked by itself: where grab handles stand, how a handle drag resizes
// a control, how the arrow keys move and size one, the rubber band, the grid,
// and aligning, distributing and sizing a selection alike.
// Rectangles are (x, y, width, height) in the parent's client coordinates.
#pragma once

#include "designer/TGrabHandleDirect.h"

#include <QList>
#include <QPoint>
#include <QRect>

inline constexpr int GrabHandleSize = 4;
// No coordinate or size of a design surface goes beyond what a widget takes
// (QWIDGETSIZE_MAX); every result below is kept within it, so no sum overflows.
inline constexpr int MaxDesignExtent = 16777215;
// Neither a handle drag nor the arrow keys make a control narrower or lower.
inline constexpr int MinDesignSize = 2;

// Top-left corner of the handle of a control with the given bounds.
QPoint GrabHandlePos(const QRect& Bounds, TGrabHandleDirect Direct);
Qt::CursorShape GrabHandleCursor(TGrabHandleDirect Direct);
bool IsCornerHandle(TGrabHandleDirect Direct);

// One step of a handle drag: the control's new bounds, and the cursor point
// from which the next step is measured. An axis whose edge cannot follow keeps
// its anchor coordinate, so the cursor's travel on it accumulates.
struct TResizeStep
{
    QRect Bounds;
    QPoint Anchor;
};
TResizeStep HandleResizeStep(const QRect& Bounds, TGrabHandleDirect Direct, QPoint Anchor, QPoint Cursor);

// The bounds after one press of Key (Qt::Key_Left .. Qt::Key_Down): with Ctrl
// the control moves one pixel, without it the right or bottom edge does.
// Other keys, and shrinking below the floor, leave the bounds as they are.
QRect KeyStepBounds(const QRect& Bounds, int Key, bool Ctrl);

// The rectangle spanned by two corners, whatever their order.
QRect BandRect(QPoint From, QPoint To);

// Pos moved by Delta, each coordinate kept within +-MaxDesignExtent.
QPoint MovedBy(QPoint Pos, QPoint Delta);

// Point moved into Area (inclusive of its last row and column); an invalid
// Area leaves it where it is.
QPoint ClampToRect(QPoint Point, const QRect& Area);

// Value moved to the nearest multiple of Step, halves upward, and kept within
// +-MaxDesignExtent; a Step below 2 is no grid and leaves Value as it is.
int SnappedToGrid(int Value, int Step);
QPoint SnappedToGrid(QPoint Point, int Step);
// Bounds whose edges that the handle drags lie on the grid; an edge that the
// grid would bring within MinDesignSize of its opposite edge stays.
QRect SnappedResize(const QRect& Bounds, TGrabHandleDirect Direct, int Step);

// Align, distribute and same size take the bounds of a selection in the order
// it was made, and return the new bounds in that order.
enum class TAlignment : quint8 { Lefts, Rights, Tops, Bottoms, HorizontalCentres, VerticalCentres };
// Each control moved so that the named edge or centre lines up with the first
// one's; where two centres cannot meet exactly, the control lies half a pixel
// nearer the left or the top.
QList<QRect> AlignedBounds(const QList<QRect>& Bounds, TAlignment Alignment);
// The first and last controls along the axis (by left or top edge) stay; the
// others move along it so that the gaps between neighbours are equal, the
// first gaps a pixel wider where the space does not divide evenly. Fewer than
// three controls stay where they are.
QList<QRect> DistributedBounds(const QList<QRect>& Bounds, Qt::Orientation Orientation);
// Each control takes the first one's width (Qt::Horizontal) and/or height
// (Qt::Vertical); top-left corners stay.
QList<QRect> SameSizeBounds(const QList<QRect>& Bounds, Qt::Orientations Dimensions);
