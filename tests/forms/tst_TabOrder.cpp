// The tab order maths of the form layout designer: controls ordered by their
// tabOrder positions (the rule the host side shares), and numbering controls
// by clicks in tab order mode.
#include "TTabOrderCases.h"
#include "design/TTabPlacing.h"
#include "forms/formdesigner/TTabOrder.h"

#include <QTest>

#include <algorithm>
#include <numeric>

using TOrder = QList<qsizetype>;

class TstTabOrder : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void positionsGiveTheOrderBack();
    void numbering_data();
    void numbering();
};

void TstTabOrder::order_data()
{
    // The shared case table has to declare the columns tabOrders and order itself, since order()
    // fetches both by name and type.
    TTabOrderCases::addRows();
}

void TstTabOrder::order()
{
    QFETCH(QVariantList, tabOrders);
    QFETCH(QList<int>, order);
    QList<std::optional<int>> positions;
    // A null value becomes nullopt, a control without a position. Calling toInt() on it would give
    // 0 and make it look like a control placed at 0.
    for (const QVariant& value : std::as_const(tabOrders))
        positions << (value.isNull() ? std::nullopt : std::optional<int>(value.toInt()));
    TOrder expected;
    for (const int built : std::as_const(order))
        expected << built;
    QCOMPARE(TTabPlacing::order(positions), expected);
}

void TstTabOrder::positionsGiveTheOrderBack()
{
    // Each control's position in an order, as its value, gives that order.
    TOrder order(5);
    // next_permutation stops after the last permutation in ascending order, so only a sorted start
    // reaches all 120 orders of five controls.
    std::iota(order.begin(), order.end(), 0);
    do {
        QList<std::optional<int>> positions(order.size());
        // Inverts the order: it lists controls by position, positions lists the position of each
        // control. Order {2, 0, 1, 3, 4} gives positions {1, 2, 0, 3, 4}.
        for (qsizetype at = 0; at < order.size(); ++at)
            positions[order.at(at)] = int(at);
        QCOMPARE(TTabPlacing::order(positions), order);
    } while (std::next_permutation(order.begin(), order.end()));
}

void TstTabOrder::numbering_data()
{
    QTest::addColumn<TOrder>("order");
    // The first "numbered" entries of the order are the controls clicked so far; a click puts its
    // control right behind them.
    QTest::addColumn<qsizetype>("numbered");
    QTest::addColumn<qsizetype>("clicked");
    QTest::addColumn<TOrder>("after");
    QTest::addColumn<qsizetype>("numberedAfter");
    QTest::newRow("first click") << TOrder{0, 1, 2, 3} << qsizetype(0) << qsizetype(2) << TOrder{2, 0, 1, 3}
                                 << qsizetype(1);
    QTest::newRow("next click") << TOrder{2, 0, 1, 3} << qsizetype(1) << qsizetype(3) << TOrder{2, 3, 0, 1}
                                << qsizetype(2);
    QTest::newRow("the one already next") << TOrder{2, 0, 1, 3} << qsizetype(1) << qsizetype(0)
                                          << TOrder{2, 0, 1, 3} << qsizetype(2);
    // Control 2 already counts among the two numbered ones, so it moves behind control 3 and the
    // count stays at 2.
    QTest::newRow("a numbered one again goes last of them")
        << TOrder{2, 3, 0, 1} << qsizetype(2) << qsizetype(2) << TOrder{3, 2, 0, 1} << qsizetype(2);
    // No control 7 exists in the order, so both the order and the count stay as they were.
    QTest::newRow("not in the order") << TOrder{0, 1} << qsizetype(1) << qsizetype(7) << TOrder{0, 1}
                                      << qsizetype(1);
}

void TstTabOrder::numbering()
{
    QFETCH(TOrder, order);
    QFETCH(qsizetype, numbered);
    QFETCH(qsizetype, clicked);
    QFETCH(TOrder, after);
    QFETCH(qsizetype, numberedAfter);
    const TTabOrder::TNumbering next = TTabOrder::numberNext({order, numbered}, clicked);
    QCOMPARE(next.order, after);
    QCOMPARE(next.numbered, numberedAfter);
}

// The cases are plain list maths, so no application object is created.
QTEST_APPLESS_MAIN(TstTabOrder)
#include "tst_TabOrder.moc"
