// Merging one designer's layout with what another user saved meanwhile: what
// is written, what is taken over and what needs the question.
#include "store/TLayoutMerge.h"

#include <QTest>

namespace {

// Only left, top and caption can vary, so two results differ just where a case says so. Without a
// caption argument that cell holds a null QVariant.
TLayoutValues values(int left, int top, const QVariant& caption = {})
{
    TLayoutValues result;
    result[lcLeft] = left;
    result[lcTop] = top;
    result[lcWidth] = 120;
    result[lcHeight] = 24;
    result[lcVisible] = 1;
    result[lcCaption] = caption;
    return result;
}

// A control loaded at 30,40 with id 7.
TLayoutItem item(const TLayoutValues& mine)
{
    // The id and control name are the same as in the row built by storedAs(), so the item and its
    // stored row belong together. Equal base and shown mean that nothing was altered between
    // loading and display.
    TLayoutItem item;
    item.row.id = 7;
    item.row.controlName = QStringLiteral("edtA");
    item.base = values(30, 40);
    item.shown = values(30, 40);
    item.mine = mine;
    return item;
}

// The header is set even without a control row, so an empty optional stands for a control deleted
// from a layout that itself still exists.
TStoredLayout storedAs(const std::optional<TLayoutValues>& stored)
{
    TStoredLayout layout;
    layout.header = THeaderRow{};
    if (stored) {
        TControlRow row;
        row.id = 7;
        row.controlName = QStringLiteral("edtA");
        row.stored = *stored;
        layout.controls << row;
    }
    return layout;
}

using TWritten = QList<std::pair<int, QVariant>>;

} // namespace

// The data tables pass these types through QVariant, and QFETCH needs their metatypes to get them
// back.
Q_DECLARE_METATYPE(TLayoutValues)
Q_DECLARE_METATYPE(std::optional<TLayoutValues>)
Q_DECLARE_METATYPE(TMergeChoice)
Q_DECLARE_METATYPE(TWritten)

class TstLayoutMerge : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void height_data();
    void height();
    void nullStaysNullUntilChanged();
};

// Each case starts from a control loaded at 30,40. The flags refer to index 0, and the last column
// lists the cells expected in its write.
void TstLayoutMerge::controls_data()
{
    QTest::addColumn<TLayoutValues>("mine");
    QTest::addColumn<std::optional<TLayoutValues>>("stored");
    QTest::addColumn<TMergeChoice>("choice");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<TWritten>("written");

    const auto ask = TMergeChoice::Ask;
    const std::optional<TLayoutValues> unchanged = values(30, 40);
    QTest::newRow("nobody changed it") << values(30, 40) << unchanged << ask << false << false << TWritten{};
    QTest::newRow("only this user") << values(35, 40) << unchanged << ask << false << false
                                    << TWritten{{lcLeft, 35}};
    // The control still stands at 30,40 here, so the stored 50,60 is taken over without a
    // question.
    QTest::newRow("only the other") << values(30, 40) << std::optional(values(50, 60)) << ask << false << true
                                    << TWritten{};
    // Both moved left from 30 to 50. The stored row already equals this user's, so it is neither
    // written nor listed as taken.
    QTest::newRow("both, to the same place") << values(50, 40) << std::optional(values(50, 40)) << ask << false
                                             << false << TWritten{};
    // Left went from 30 to 35 here and top from 40 to 60 there. The cells differ, but a control is
    // merged as a whole, so this is a conflict and nothing is written before the answer.
    QTest::newRow("both, asked") << values(35, 40) << std::optional(values(30, 60)) << ask << true << false
                                 << TWritten{};
    // Keeping this user's control keeps all of it: the top the other user
    // changed goes back to what this user has.
    QTest::newRow("both, keep mine") << values(35, 40) << std::optional(values(30, 60)) << TMergeChoice::KeepMine
                                     << true << false << TWritten{{lcLeft, 35}, {lcTop, 40}};
    // The stored 30,60 replaces the control entirely, so the move to 35 is dropped. The conflict
    // is reported even though the choice has settled it.
    QTest::newRow("both, keep theirs") << values(35, 40) << std::optional(values(30, 60)) << TMergeChoice::KeepTheirs
                                       << true << true << TWritten{};
    // An untouched control does not bring its deleted row back, and there is nothing to take over.
    QTest::newRow("row gone, unchanged here") << values(30, 40) << std::optional<TLayoutValues>() << ask << false
                                              << false << TWritten{};
    // The move to 35 would be lost with the deleted row, so this needs the question.
    QTest::newRow("row gone, changed here") << values(35, 40) << std::optional<TLayoutValues>() << ask << true
                                            << false << TWritten{};
}

void TstLayoutMerge::controls()
{
    QFETCH(TLayoutValues, mine);
    QFETCH(std::optional<TLayoutValues>, stored);
    QFETCH(TMergeChoice, choice);
    QFETCH(bool, conflict);
    QFETCH(bool, taken);
    QFETCH(TWritten, written);

    // Base, shown and current height all agree, which keeps the height out of these cases; the
    // last check of the function confirms that none is written.
    const THeightItem height{300, 300, 300};
    const TLayoutMerge merge = mergeLayout({item(mine)}, {0}, height, storedAs(stored), choice);
    QCOMPARE(merge.conflicts, conflict ? QList<qsizetype>{0} : QList<qsizetype>{});
    QCOMPARE(merge.taken, taken ? QList<qsizetype>{0} : QList<qsizetype>{});
    QCOMPARE(merge.writes.controls.isEmpty(), written.isEmpty());
    // The emptiness check above has already left the function on a mismatch, so first() is called
    // only on a list that has an element.
    if (!written.isEmpty()) {
        QCOMPARE(merge.writes.controls.size(), 1);
        QCOMPARE(merge.writes.controls.first().row.id.toInt(), 7);
        QCOMPARE(merge.writes.controls.first().values, written);
    }
    QVERIFY(!merge.writes.parentHeight);
}

// Here taken and written are heights rather than flags, and an invalid QVariant means that no
// height is expected there.
void TstLayoutMerge::height_data()
{
    QTest::addColumn<QVariant>("base");
    QTest::addColumn<int>("mine");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<TMergeChoice>("choice");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("taken");

    const auto ask = TMergeChoice::Ask;
    QTest::newRow("unchanged") << QVariant(300) << 300 << QVariant(300) << ask << false << QVariant() << QVariant();
    QTest::newRow("only here") << QVariant(300) << 200 << QVariant(300) << ask << false << QVariant(200) << QVariant();
    QTest::newRow("only there") << QVariant(300) << 300 << QVariant(250) << ask << false << QVariant() << QVariant(250);
    // The base is 300, with 200 here and 250 in the store. Both moved away from it to different
    // values, so nothing is written or taken until the user decides.
    QTest::newRow("both, asked") << QVariant(300) << 200 << QVariant(250) << ask << true << QVariant() << QVariant();
    QTest::newRow("both, keep mine") << QVariant(300) << 200 << QVariant(250) << TMergeChoice::KeepMine << true
                                     << QVariant(200) << QVariant();
    QTest::newRow("both, keep theirs") << QVariant(300) << 200 << QVariant(250) << TMergeChoice::KeepTheirs << true
                                       << QVariant() << QVariant(250);
    // The base is null because no height had been stored, while 300 was shown. The 300 here still
    // equals what was shown, so it is no change of this user's, and the stored 250 is taken over.
    QTest::newRow("first saved there") << QVariant() << 300 << QVariant(250) << ask << false << QVariant()
                                       << QVariant(250);
}

void TstLayoutMerge::height()
{
    QFETCH(QVariant, base);
    QFETCH(int, mine);
    QFETCH(QVariant, stored);
    QFETCH(TMergeChoice, choice);
    QFETCH(bool, conflict);
    QFETCH(QVariant, written);
    QFETCH(QVariant, taken);

    TStoredLayout now;
    // The values are positional: the height goes in fifth place, after four left at their
    // defaults.
    now.header = THeaderRow{{}, {}, {}, {}, stored};
    // The shown height is fixed at 300, so mine counts as changed only where a case gives
    // something else, such as 200. With no controls passed in, the height is merged alone.
    const TLayoutMerge merge = mergeLayout({}, {}, THeightItem{base, 300, mine}, now, choice);
    QCOMPARE(merge.heightConflict, conflict);
    QCOMPARE(merge.writes.parentHeight.has_value(), written.isValid());
    // The optional is dereferenced only when a height is expected, and the check before it
    // guarantees that it then holds one.
    if (written.isValid())
        QCOMPARE(*merge.writes.parentHeight, written.toInt());
    QCOMPARE(merge.takenHeight.has_value(), taken.isValid());
    if (taken.isValid())
        QCOMPARE(*merge.takenHeight, taken.toInt());
}

void TstLayoutMerge::nullStaysNullUntilChanged()
{
    // Stored empty, shown as 0: neither counts as a change of the other.
    TLayoutItem control = item(values(30, 40));
    // The stored side is compared with base and this user's side with shown. Comparing mine, 0,
    // with the null base instead would count the display value as an edit and write it.
    control.base[lcWidth] = QVariant();
    control.shown[lcWidth] = 0;
    control.mine[lcWidth] = 0;
    // Copied after the width was set to null, so the store starts out exactly as it was loaded.
    TLayoutValues stored = control.base;
    TLayoutMerge merge = mergeLayout({control}, {0}, THeightItem{300, 300, 300}, storedAs(stored), TMergeChoice::Ask);
    QVERIFY(merge.writes.controls.isEmpty());
    QVERIFY(merge.taken.isEmpty());

    // Someone stores 0 there: that is a change of theirs, taken over.
    stored[lcWidth] = 0;
    // Null and 0 are different stored values, so going from one to the other counts as a change.
    // This user has changed nothing, so it is taken without a conflict.
    merge = mergeLayout({control}, {0}, THeightItem{300, 300, 300}, storedAs(stored), TMergeChoice::Ask);
    QCOMPARE(merge.taken, QList<qsizetype>{0});
}

// The merge works on plain values, so the tests run without an application object.
QTEST_APPLESS_MAIN(TstLayoutMerge)
#include "tst_LayoutMerge.moc"
