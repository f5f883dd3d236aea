/*
 * Checks the designer's geometry functions with tables of plain rectangles, points and numbers,
 * without creating a widget. For each test Qt Test first runs the matching _data function, which
 * declares columns and adds rows, then runs the test body once per row. The body fetches the
 * columns by name, calls the geometry function and compares the result. Enum values travel through
 * the tables as int and are cast back just before the call. Rows at the design limit and at the
 * int limits pin down clamping and arithmetic that would overflow in plain int.
 */
#include "designer/TDesignGeometry.h"

#include <QtTest>

#include <limits>

class tst_DesignGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: a slot ending in _data only fills the table for its
    // partner. The name and type in each QFETCH must match the addColumn call there.
    void handlePositions_data();
    void handlePositions();
    void resizeSteps_data();
    void resizeSteps();
    void keySteps_data();
    void keySteps();
    void bandRect_data();
    void bandRect();
    void clamp_data();
    void clamp();
    void movedBy_data();
    void movedBy();
    void snapToGrid_data();
    void snapToGrid();
    void snappedResize_data();
    void snappedResize();
    void align_data();
    void align();
    void distribute_data();
    void distribute();
    void sameSize_data();
    void sameSize();
};

namespace {

// The largest coordinate and size that the expected results contain; positions are held between -M
// and M. The int limits below serve as extreme cursor positions and offsets.
constexpr int M = MaxDesignExtent;
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

} // namespace

void tst_DesignGeometry::handlePositions_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("direct");
    QTest::addColumn<QPoint>("expected");

    // The expected points are the top left corners of 4 pixel handles. On x, the left ones start
    // at 20 - 2 = 18, the middle ones at 20 + (10 - 4) / 2 = 23 and the right ones at 20 + 10 - 2
    // = 28; y works the same from 30.
    const QRect control(20, 30, 10, 10);
    QTest::newRow("left-up") << control << int(fdLeftUp) << QPoint(18, 28);
    QTest::newRow("up") << control << int(fdUp) << QPoint(23, 28);
    QTest::newRow("right-up") << control << int(fdRightUp) << QPoint(28, 28);
    QTest::newRow("right") << control << int(fdRight) << QPoint(28, 33);
    QTest::newRow("right-down") << control << int(fdRightDown) << QPoint(28, 38);
    QTest::newRow("down") << control << int(fdDown) << QPoint(23, 38);
    QTest::newRow("left-down") << control << int(fdLeftDown) << QPoint(18, 38);
    QTest::newRow("left") << control << int(fdLeft) << QPoint(18, 33);
    // (3 - 4) / 2 truncates toward zero: the middle handles stay on the control's
    // left and top instead of one pixel before them.
    QTest::newRow("narrow up") << QRect(5, 7, 3, 3) << int(fdUp) << QPoint(5, 5);
    QTest::newRow("narrow left") << QRect(5, 7, 3, 3) << int(fdLeft) << QPoint(3, 7);
    // The plain result, M + M - 2, lies outside the range and is held at M; in the next row -M - 2
    // is held at -M.
    QTest::newRow("largest control, right-down") << QRect(M, M, M, M) << int(fdRightDown) << QPoint(M, M);
    QTest::newRow("largest control, left-up") << QRect(-M, -M, M, M) << int(fdLeftUp) << QPoint(-M, -M);
}

void tst_DesignGeometry::handlePositions()
{
    QFETCH(QRect, bounds);
    QFETCH(int, direct);
    QFETCH(QPoint, expected);
    QCOMPARE(GrabHandlePos(bounds, TGrabHandleDirect(direct)), expected);
}

void tst_DesignGeometry::resizeSteps_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("direct");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QList<QPoint>>("cursors");
    QTest::addColumn<QRect>("expectedBounds");
    QTest::addColumn<QPoint>("expectedAnchor");

    const QRect control(20, 30, 10, 10);
    // The cursor moved by (10, 5) from the anchor, so the size grows from 10 x 10 to 20 x 15. The
    // anchor then moves to the cursor, ready for the next step.
    QTest::newRow("right-down 10 right 5 down")
        << control << int(fdRightDown) << QPoint(30, 40) << QList<QPoint>{{40, 45}} << QRect(20, 30, 20, 15)
        << QPoint(40, 45);
    // Dragging the left and top edges moves the origin and grows the size by the same amount, so
    // the right edge stays at 30 and the bottom at 40.
    QTest::newRow("left-up 10 left 10 up")
        << control << int(fdLeftUp) << QPoint(20, 30) << QList<QPoint>{{10, 20}} << QRect(10, 20, 20, 20)
        << QPoint(10, 20);
    // A move of a single pixel changes neither bounds nor anchor, so the distance is kept for
    // later.
    QTest::newRow("one pixel waits")
        << control << int(fdRight) << QPoint(30, 35) << QList<QPoint>{{31, 35}} << control << QPoint(30, 35);
    // The first cursor is ignored and leaves the anchor at 30, so the second measures 32 - 30 = 2
    // and the width becomes 12. Had the anchor followed at once, slow drags would lose every
    // pixel.
    QTest::newRow("second pixel applies both")
        << control << int(fdRight) << QPoint(30, 35) << QList<QPoint>{{31, 35}, {32, 35}} << QRect(20, 30, 12, 10)
        << QPoint(32, 35);
    // The move is (3, 1): x reaches two pixels, so the single pixel on y is applied as well,
    // giving 13 x 11.
    QTest::newRow("one pixel rides along once the other axis steps")
        << control << int(fdRightDown) << QPoint(30, 40) << QList<QPoint>{{33, 41}} << QRect(20, 30, 13, 11)
        << QPoint(33, 41);
    // Moving the left edge to 29 would leave a width of 1, below the minimum of 2. The edge is not
    // moved part of the way, and the anchor stays at 20.
    QTest::newRow("left beyond the right edge is refused whole")
        << control << int(fdLeft) << QPoint(20, 35) << QList<QPoint>{{29, 35}} << control << QPoint(20, 35);
    // The anchor is still 20 after the refusal, so the cursor at 28 gives a move of 8: left edge
    // 28, width 2, right edge still 30.
    QTest::newRow("left follows again once wide enough")
        << control << int(fdLeft) << QPoint(20, 35) << QList<QPoint>{{29, 35}, {28, 35}} << QRect(28, 30, 2, 10)
        << QPoint(28, 35);
    // The axes are judged separately: width 10 + 5 = 15 is applied, while height 10 - 10 = 0 is
    // refused. Only the x part of the anchor advances, to 35.
    QTest::newRow("refused bottom keeps its anchor while right applies")
        << control << int(fdRightDown) << QPoint(30, 40) << QList<QPoint>{{35, 30}} << QRect(20, 30, 15, 10)
        << QPoint(35, 40);
    // The width is held at M, yet the anchor takes the full cursor position.
    QTest::newRow("cursor at the int limit widens to the design limit")
        << control << int(fdRight) << QPoint(30, 35) << QList<QPoint>{{IntMax, 35}} << QRect(20, 30, M, 10)
        << QPoint(IntMax, 35);
    // Origin and size are clamped separately, so the right and bottom edges do not stay at 30 and
    // 40 here. IntMin - 20 does not fit in an int either.
    QTest::newRow("cursor at the negative int limit")
        << control << int(fdLeftUp) << QPoint(20, 30) << QList<QPoint>{{IntMin, IntMin}} << QRect(-M, -M, M, M)
        << QPoint(IntMin, IntMin);
    // The distance from IntMax to IntMin is about twice what an int can hold.
    QTest::newRow("from one limit to the other")
        << QRect(M, 30, M, 10) << int(fdLeft) << QPoint(IntMax, 35) << QList<QPoint>{{IntMin, 35}}
        << QRect(-M, 30, M, 10) << QPoint(IntMin, 35);
    // The sideways move of 15 is ignored and the anchor keeps x = 25; the top rises by 4, so the
    // height becomes 14.
    QTest::newRow("top edge only moves vertically")
        << control << int(fdUp) << QPoint(25, 30) << QList<QPoint>{{40, 26}} << QRect(20, 26, 10, 14)
        << QPoint(25, 26);
}

void tst_DesignGeometry::resizeSteps()
{
    QFETCH(QRect, bounds);
    QFETCH(int, direct);
    QFETCH(QPoint, anchor);
    QFETCH(QList<QPoint>, cursors);
    QFETCH(QRect, expectedBounds);
    QFETCH(QPoint, expectedAnchor);

    // Each step starts from the bounds and anchor the previous one returned, as in a drag. Rows
    // with two cursors depend on this, since a waiting or refused move shows only in the anchor.
    TResizeStep step{bounds, anchor};
    for (const QPoint& cursor : cursors)
        step = HandleResizeStep(step.Bounds, TGrabHandleDirect(direct), step.Anchor, cursor);
    QCOMPARE(step.Bounds, expectedBounds);
    QCOMPARE(step.Anchor, expectedAnchor);
}

void tst_DesignGeometry::keySteps_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QRect>("expected");

    const QRect control(20, 30, 10, 10);
    // With ctrl an arrow key moves the control by one pixel and keeps its size; without it, the
    // rows further down change width or height by one and keep the top left corner.
    QTest::newRow("ctrl left") << control << int(Qt::Key_Left) << true << QRect(19, 30, 10, 10);
    QTest::newRow("ctrl up") << control << int(Qt::Key_Up) << true << QRect(20, 29, 10, 10);
    QTest::newRow("ctrl right") << control << int(Qt::Key_Right) << true << QRect(21, 30, 10, 10);
    QTest::newRow("ctrl down") << control << int(Qt::Key_Down) << true << QRect(20, 31, 10, 10);
    QTest::newRow("ctrl other key") << control << int(Qt::Key_Delete) << true << control;
    QTest::newRow("left narrows") << control << int(Qt::Key_Left) << false << QRect(20, 30, 9, 10);
    QTest::newRow("up lowers") << control << int(Qt::Key_Up) << false << QRect(20, 30, 10, 9);
    QTest::newRow("right widens") << control << int(Qt::Key_Right) << false << QRect(20, 30, 11, 10);
    QTest::newRow("down heightens") << control << int(Qt::Key_Down) << false << QRect(20, 30, 10, 11);
    // The minimum of 2 holds for keys as well: a width or height of 2 is not reduced to 1.
    QTest::newRow("left stops at 2") << QRect(20, 30, 2, 10) << int(Qt::Key_Left) << false << QRect(20, 30, 2, 10);
    QTest::newRow("up stops at 2") << QRect(20, 30, 10, 2) << int(Qt::Key_Up) << false << QRect(20, 30, 10, 2);
    QTest::newRow("right from 2") << QRect(20, 30, 2, 10) << int(Qt::Key_Right) << false << QRect(20, 30, 3, 10);
    // One more pixel would give a width of 1, still below the minimum, so even the widening key
    // leaves the rectangle alone.
    QTest::newRow("right leaves zero width") << QRect(20, 30, 0, 10) << int(Qt::Key_Right) << false
                                              << QRect(20, 30, 0, 10);
    QTest::newRow("other key") << control << int(Qt::Key_A) << false << control;
    // The position is held at M instead of becoming M + 1; the two rows after it check the
    // negative end and the width.
    QTest::newRow("ctrl right at the limit") << QRect(M, 30, 10, 10) << int(Qt::Key_Right) << true
                                             << QRect(M, 30, 10, 10);
    QTest::newRow("ctrl up at the limit") << QRect(20, -M, 10, 10) << int(Qt::Key_Up) << true << QRect(20, -M, 10, 10);
    QTest::newRow("right at the limit") << QRect(20, 30, M, 10) << int(Qt::Key_Right) << false << QRect(20, 30, M, 10);
}

void tst_DesignGeometry::keySteps()
{
    QFETCH(QRect, bounds);
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(QRect, expected);
    QCOMPARE(KeyStepBounds(bounds, key, ctrl), expected);
}

void tst_DesignGeometry::bandRect_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("expected");

    // The size is the plain difference of the points, 20 x 30. QRect's constructor from two corner
    // points counts both ends and would give 21 x 31.
    QTest::newRow("down right") << QPoint(10, 20) << QPoint(30, 50) << QRect(10, 20, 20, 30);
    QTest::newRow("up left") << QPoint(30, 50) << QPoint(10, 20) << QRect(10, 20, 20, 30);
    QTest::newRow("up right") << QPoint(10, 50) << QPoint(30, 20) << QRect(10, 20, 20, 30);
    // A press without movement gives a band of zero size at that point, not one pixel.
    QTest::newRow("no movement") << QPoint(10, 20) << QPoint(10, 20) << QRect(10, 20, 0, 0);
    // The corner is held at -M and the size at M, so the band does not reach M on the far side.
    QTest::newRow("int limits") << QPoint(IntMin, IntMax) << QPoint(IntMax, IntMin) << QRect(-M, -M, M, M);
}

void tst_DesignGeometry::bandRect()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, expected);
    QCOMPARE(BandRect(from, to), expected);
}

void tst_DesignGeometry::clamp_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("expected");

    const QRect area(100, 200, 50, 40);
    QTest::newRow("inside") << QPoint(120, 210) << area << QPoint(120, 210);
    QTest::newRow("before") << QPoint(0, 0) << area << QPoint(100, 200);
    // The result is the last pixel inside the area: 100 + 50 - 1 = 149 and 200 + 40 - 1 = 239.
    QTest::newRow("beyond") << QPoint(500, 500) << area << QPoint(149, 239);
    // An empty area means no limit, so the point comes back unchanged.
    QTest::newRow("no area") << QPoint(500, 500) << QRect() << QPoint(500, 500);
}

void tst_DesignGeometry::clamp()
{
    QFETCH(QPoint, point);
    QFETCH(QRect, area);
    QFETCH(QPoint, expected);
    QCOMPARE(ClampToRect(point, area), expected);
}

void tst_DesignGeometry::movedBy_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("plain") << QPoint(10, 20) << QPoint(5, -30) << QPoint(15, -10);
    // The sums M + 4 and -M - 4 are brought back to M and -M, each axis on its own.
    QTest::newRow("past the limit") << QPoint(M - 1, -M + 1) << QPoint(5, -5) << QPoint(M, -M);
    // Adding these offsets in plain int would overflow before any clamping could help.
    QTest::newRow("int limits") << QPoint(M, -M) << QPoint(IntMax, IntMin) << QPoint(M, -M);
}

void tst_DesignGeometry::movedBy()
{
    QFETCH(QPoint, pos);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, expected);
    QCOMPARE(MovedBy(pos, delta), expected);
}

void tst_DesignGeometry::snapToGrid_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");

    QTest::newRow("on the grid") << 40 << 8 << 40;
    QTest::newRow("below the half") << 43 << 8 << 40;
    // 44 lies midway between 40 and 48 and goes to the higher one.
    QTest::newRow("half goes up") << 44 << 8 << 48;
    QTest::newRow("above the half") << 47 << 8 << 48;
    QTest::newRow("negative, near zero") << -3 << 8 << 0;
    // Halves go up for negative values too, not away from zero: -4 becomes 0, while -5 is nearer
    // to -8.
    QTest::newRow("negative, half goes up") << -4 << 8 << 0;
    QTest::newRow("negative, below the half") << -5 << 8 << -8;
    // 7 is 2 away from 5 and 3 away from 10.
    QTest::newRow("odd step") << 7 << 5 << 5;
    // Steps of 1, 0 and below return the value unchanged, so a zero step must not reach a
    // division.
    QTest::newRow("step 1 is no grid") << 43 << 1 << 43;
    QTest::newRow("step 0 is no grid") << 43 << 0 << 43;
    QTest::newRow("negative step is no grid") << 43 << -8 << 43;
    QTest::newRow("kept within the range") << M << 8 << M;
    QTest::newRow("kept within the negative range") << -M << 8 << -M;
}

void tst_DesignGeometry::snapToGrid()
{
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(int, expected);
    QCOMPARE(SnappedToGrid(value, step), expected);
    // The y part cannot be expected as -expected, because halves go up on both sides of zero: with
    // step 8, 44 becomes 48 but -44 becomes -40.
    QCOMPARE(SnappedToGrid(QPoint(value, -value), step), QPoint(expected, SnappedToGrid(-value, step)));
}

void tst_DesignGeometry::snappedResize_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("direct");
    QTest::addColumn<int>("step");
    QTest::addColumn<QRect>("expected");

    const QRect free(13, 21, 50, 30); // right edge 63, bottom edge 51
    // The right edge snaps from 63 to 60 and the bottom from 51 to 50, giving a width of 60 - 13 =
    // 47 and a height of 50 - 21 = 29. The origin stays off the grid, because these handles do not
    // move it.
    QTest::newRow("right-down moves right and bottom") << free << int(fdRightDown) << 10 << QRect(13, 21, 47, 29);
    // Left goes from 13 to 10 and top from 21 to 20. The opposite edges stay at 63 and 51, so the
    // size becomes 53 x 31.
    QTest::newRow("left-up moves left and top") << free << int(fdLeftUp) << 10 << QRect(10, 20, 53, 31);
    QTest::newRow("right moves the right edge only") << free << int(fdRight) << 10 << QRect(13, 21, 47, 30);
    QTest::newRow("down moves the bottom edge only") << free << int(fdDown) << 10 << QRect(13, 21, 50, 29);
    QTest::newRow("no grid") << free << int(fdRightDown) << 0 << free;
    // Snapped, the right edge would meet the left one: it stays free.
    QTest::newRow("too narrow on the grid") << QRect(20, 20, 3, 10) << int(fdRight) << 10 << QRect(20, 20, 3, 10);
    // Left would snap from 18 to 20 with the right edge at 21, leaving a width of 1, so the edge
    // is not snapped.
    QTest::newRow("left edge too near") << QRect(18, 20, 3, 10) << int(fdLeft) << 10 << QRect(18, 20, 3, 10);
    // The right edge, 20 + 4 = 24, is already a multiple of 2.
    QTest::newRow("two pixels left") << QRect(20, 20, 4, 10) << int(fdRight) << 2 << QRect(20, 20, 4, 10);
}

void tst_DesignGeometry::snappedResize()
{
    QFETCH(QRect, bounds);
    QFETCH(int, direct);
    QFETCH(int, step);
    QFETCH(QRect, expected);
    QCOMPARE(SnappedResize(bounds, TGrabHandleDirect(direct), step), expected);
}

void tst_DesignGeometry::align_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QList<QRect>>("bounds");
    QTest::addColumn<QList<QRect>>("expected");

    // The first selected leads, wherever it lies.
    const QList<QRect> three{{50, 40, 100, 20}, {10, 90, 60, 30}, {200, 5, 21, 11}};
    // The rows made here share the same three input rectangles and differ only in alignment and
    // result. Results come back in input order.
    const auto row = [&](const char* name, TAlignment alignment, const QList<QRect>& expected) {
        QTest::newRow(name) << int(alignment) << three << expected;
    };
    row("lefts", TAlignment::Lefts, {{50, 40, 100, 20}, {50, 90, 60, 30}, {50, 5, 21, 11}});
    // The leader's right edge is 50 + 100 = 150, so the others start at 150 - 60 = 90 and 150 - 21
    // = 129.
    row("rights", TAlignment::Rights, {{50, 40, 100, 20}, {90, 90, 60, 30}, {129, 5, 21, 11}});
    row("tops", TAlignment::Tops, {{50, 40, 100, 20}, {10, 40, 60, 30}, {200, 40, 21, 11}});
    // The leader's bottom edge is 60, which gives tops of 60 - 30 = 30 and 60 - 11 = 49.
    row("bottoms", TAlignment::Bottoms, {{50, 40, 100, 20}, {10, 30, 60, 30}, {200, 49, 21, 11}});
    // Centre 100: the 21 wide control cannot centre exactly and lies half a pixel left.
    row("horizontal centres", TAlignment::HorizontalCentres,
        {{50, 40, 100, 20}, {70, 90, 60, 30}, {89, 5, 21, 11}});
    // The centre is 40 + 20 / 2 = 50; the 11 high control would start at 44.5 and takes 44.
    row("vertical centres", TAlignment::VerticalCentres, {{50, 40, 100, 20}, {10, 35, 60, 30}, {200, 44, 21, 11}});
    QTest::newRow("one control") << int(TAlignment::Rights) << QList<QRect>{{5, 6, 7, 8}} << QList<QRect>{{5, 6, 7, 8}};
    // With nothing selected there is no leader to read, and the result is an empty list.
    QTest::newRow("none") << int(TAlignment::Lefts) << QList<QRect>{} << QList<QRect>{};
    // The leader's right edge is -M + 1, so a control of width M would start at -2M + 1 and is
    // held at -M.
    QTest::newRow("kept within the range") << int(TAlignment::Rights) << QList<QRect>{{-M, 0, 1, 1}, {0, 0, M, 1}}
                                           << QList<QRect>{{-M, 0, 1, 1}, {-M, 0, M, 1}};
}

void tst_DesignGeometry::align()
{
    QFETCH(int, alignment);
    QFETCH(QList<QRect>, bounds);
    QFETCH(QList<QRect>, expected);
    QCOMPARE(AlignedBounds(bounds, TAlignment(alignment)), expected);
}

void tst_DesignGeometry::distribute_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<QRect>>("bounds");
    QTest::addColumn<QList<QRect>>("expected");

    // Selected in any order; the outermost stay, the gaps come out equal.
    QTest::newRow("horizontally") << int(Qt::Horizontal)
                                  << QList<QRect>{{100, 5, 30, 10}, {0, 8, 20, 10}, {30, 2, 10, 10}}
                                  << QList<QRect>{{100, 5, 30, 10}, {0, 8, 20, 10}, {55, 2, 10, 10}};
    // The span from 0 to 130 less the heights 20 + 10 + 30 leaves 70, or 35 for each of two gaps,
    // so the middle control starts at 20 + 35 = 55. Results keep the input order, not the order of
    // position.
    QTest::newRow("vertically") << int(Qt::Vertical)
                                << QList<QRect>{{5, 0, 10, 20}, {8, 100, 10, 30}, {2, 30, 10, 10}}
                                << QList<QRect>{{5, 0, 10, 20}, {8, 100, 10, 30}, {2, 55, 10, 10}};
    // 71 pixels of space over three gaps: the first two take a pixel more.
    QTest::newRow("uneven space") << int(Qt::Horizontal)
                                  << QList<QRect>{{0, 0, 10, 5}, {11, 0, 10, 5}, {12, 0, 10, 5}, {101, 0, 10, 5}}
                                  << QList<QRect>{{0, 0, 10, 5}, {34, 0, 10, 5}, {68, 0, 10, 5}, {101, 0, 10, 5}};
    // Wider than their span: the gaps are equal and negative.
    QTest::newRow("overlapping") << int(Qt::Horizontal)
                                 << QList<QRect>{{0, 0, 50, 5}, {10, 0, 50, 5}, {60, 0, 20, 5}}
                                 << QList<QRect>{{0, 0, 50, 5}, {30, 0, 50, 5}, {60, 0, 20, 5}};
    // Both controls are outermost, so there is none in between to move.
    QTest::newRow("two stay") << int(Qt::Horizontal) << QList<QRect>{{0, 0, 5, 5}, {50, 0, 5, 5}}
                              << QList<QRect>{{0, 0, 5, 5}, {50, 0, 5, 5}};
    // Of the two that start at 0, the first selected counts as outermost and stays. The span of 50
    // less 30 of widths leaves two gaps of 10, so the other goes to 10 + 10 = 20.
    QTest::newRow("same start keeps selection order") << int(Qt::Horizontal)
                                                      << QList<QRect>{{0, 0, 10, 5}, {0, 9, 10, 5}, {40, 0, 10, 5}}
                                                      << QList<QRect>{{0, 0, 10, 5}, {20, 9, 10, 5}, {40, 0, 10, 5}};
}

void tst_DesignGeometry::distribute()
{
    QFETCH(int, orientation);
    QFETCH(QList<QRect>, bounds);
    QFETCH(QList<QRect>, expected);
    QCOMPARE(DistributedBounds(bounds, Qt::Orientation(orientation)), expected);
}

void tst_DesignGeometry::sameSize_data()
{
    QTest::addColumn<int>("dimensions");
    QTest::addColumn<QList<QRect>>("expected");

    // The first rectangle sets the size: the second takes its width of 70 but keeps its position
    // and its height of 9.
    QTest::newRow("width") << int(Qt::Horizontal) << QList<QRect>{{5, 6, 70, 20}, {40, 50, 70, 9}};
    QTest::newRow("height") << int(Qt::Vertical) << QList<QRect>{{5, 6, 70, 20}, {40, 50, 11, 20}};
    // The column holds a set of flags, so both dimensions can be asked for at once.
    QTest::newRow("size") << int(Qt::Horizontal | Qt::Vertical) << QList<QRect>{{5, 6, 70, 20}, {40, 50, 70, 20}};
}

void tst_DesignGeometry::sameSize()
{
    QFETCH(int, dimensions);
    QFETCH(QList<QRect>, expected);
    const QList<QRect> bounds{{5, 6, 70, 20}, {40, 50, 11, 9}};
    QCOMPARE(SameSizeBounds(bounds, Qt::Orientations(dimensions)), expected);
}

// This main creates no application object, so tests added here must not need widgets or an event
// loop.
QTEST_APPLESS_MAIN(tst_DesignGeometry)
#include "tst_DesignGeometry.moc"
