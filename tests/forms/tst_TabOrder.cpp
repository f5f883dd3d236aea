// The tab order maths of the form layout designer: the host framework's
// placing one control after another, the values that give a wanted order back
// through that placing, and numbering controls by clicks in tab order mode.
#include "forms/formdesigner/TTabOrder.h"
#include "design/TTabPlacing.h"

#include <QTest>

#include <algorithm>
#include <numeric>

using TOrder = QList<qsizetype>;

namespace {

// The places that tabOrder values ask for; a control in fixed keeps the place
// it is built in.
TOrder placesOf(const QList<int>& values, const QList<bool>& fixed = {})
{
    TOrder places;
    for (qsizetype built = 0; built < values.size(); ++built)
        places << TTabPlacing::placeOf(fixed.value(built) ? std::nullopt : std::optional<int>(values.at(built)), built);
    return places;
}

} // namespace

class TstTabOrder : public QObject
{
    Q_OBJECT

private slots:
    void placing_data();
    void placing();
    void valuesGiveTheOrderBack_data();
    void valuesGiveTheOrderBack();
    void everyOrderOfFiveComesBack();
    void numbering_data();
    void numbering();
    void numberingAroundFixedControls();
};

void TstTabOrder::placing_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<TOrder>("order");
    QTest::newRow("each in turn at the end") << QList<int>{0, 1, 2} << TOrder{0, 1, 2};
    QTest::newRow("descending") << QList<int>{2, 1, 0} << TOrder{2, 0, 1};
    QTest::newRow("each first") << QList<int>{0, 0, 0} << TOrder{2, 1, 0};
    QTest::newRow("beyond the end") << QList<int>{5, 5, 0} << TOrder{2, 0, 1};
    QTest::newRow("negative keeps the end") << QList<int>{1, -1, 0} << TOrder{2, 0, 1};
    QTest::newRow("none") << QList<int>{} << TOrder{};
}

void TstTabOrder::placing()
{
    QFETCH(QList<int>, values);
    QFETCH(TOrder, order);
    QCOMPARE(TTabPlacing::orderAfterPlacing(placesOf(values)), order);
}

void TstTabOrder::valuesGiveTheOrderBack_data()
{
    QTest::addColumn<TOrder>("order");
    QTest::addColumn<QList<int>>("values");
    // Where the placing allows it, a control's value is its position, so a
    // host that sorts by tabOrder gets the same order.
    QTest::newRow("as built") << TOrder{0, 1, 2, 3} << QList<int>{0, 1, 2, 3};
    QTest::newRow("last built goes first") << TOrder{3, 0, 1, 2} << QList<int>{1, 2, 3, 0};
    QTest::newRow("two swapped") << TOrder{0, 2, 1, 3} << QList<int>{0, 2, 1, 3};
    QTest::newRow("first built goes last") << TOrder{1, 2, 3, 0} << QList<int>{3, 0, 1, 2};
    // Going before two built earlier that themselves keep their order, the
    // third can only ask for its place among them.
    QTest::newRow("reversed") << TOrder{2, 1, 0} << QList<int>{2, 0, 0};
}

void TstTabOrder::valuesGiveTheOrderBack()
{
    QFETCH(TOrder, order);
    QFETCH(QList<int>, values);
    QCOMPARE(TTabPlacing::tabOrdersFor(order), values);
    QCOMPARE(TTabPlacing::orderAfterPlacing(placesOf(values)), order);
}

void TstTabOrder::everyOrderOfFiveComesBack()
{
    TOrder order(5);
    std::iota(order.begin(), order.end(), 0);
    do {
        QCOMPARE(TTabPlacing::orderAfterPlacing(placesOf(TTabPlacing::tabOrdersFor(order))), order);
    } while (std::next_permutation(order.begin(), order.end()));
}

void TstTabOrder::numbering_data()
{
    QTest::addColumn<TOrder>("order");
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
    QTest::newRow("a numbered one again goes last of them")
        << TOrder{2, 3, 0, 1} << qsizetype(2) << qsizetype(2) << TOrder{3, 2, 0, 1} << qsizetype(2);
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

void TstTabOrder::numberingAroundFixedControls()
{
    // Controls 1 and 4 take no tab order: they stay where they are built.
    // Whatever the others are clicked in, the values give the numbered order.
    const QList<bool> fixed{false, true, false, false, true, false};
    const QList<int> loaded{3, 0, 0, 1, 0, -1};
    TOrder settable{0, 2, 3, 5};
    do {
        TTabOrder::TNumbering numbering{TTabPlacing::orderAfterPlacing(placesOf(loaded, fixed)), 0};
        for (const qsizetype clicked : std::as_const(settable)) {
            numbering = TTabOrder::numberNext(numbering, clicked);
            const QList<int> values = TTabPlacing::tabOrdersFor(numbering.order);
            QCOMPARE(TTabPlacing::orderAfterPlacing(placesOf(values, fixed)), numbering.order);
        }
        QCOMPARE(numbering.order.first(settable.size()), settable);
    } while (std::next_permutation(settable.begin(), settable.end()));
}

QTEST_APPLESS_MAIN(TstTabOrder)
#include "tst_TabOrder.moc"
