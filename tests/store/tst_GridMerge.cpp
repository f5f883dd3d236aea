// Merging one grid designer's columns with what another user saved meanwhile:
// what is written, what is taken over and what needs the question.
#include "store/TGridMerge.h"

#include <QTest>

namespace {

// These positions index Fields, each row built by values() and the first member of each expected
// TWritten pair. Reordering one without the others would compare a caption with a width.
enum { Caption, Width, Visible, Order };

// Visible is marked Truth although its type is int. The kind, not the type, explains why a list
// value of 5 is expected to be written as 1.
const QList<TGridField> Fields = {
    {QStringLiteral("caption"), TGridField::Text, QMetaType::fromType<QString>()},
    {QStringLiteral("width"), TGridField::Number, QMetaType::fromType<int>()},
    {QStringLiteral("Visible"), TGridField::Truth, QMetaType::fromType<int>()},
    {QStringLiteral("ColumnOrder"), TGridField::Number, QMetaType::fromType<int>()},
};

// The defaults are the loaded column's own cells, so a test row spells out only what differs:
// values("原", 70) is the loaded column with another width.
QVariantList values(const QString& caption, int width = 50, int visible = 1, int order = 1)
{
    return {caption, width, visible, order};
}

// A column loaded as 原, 50 wide, shown, first, with id 7.
TGridColumnItem item(const QVariantList& mine, qlonglong id = 7)
{
    // Since base equals shown here, mine differing from shown stands for a change in this list,
    // and a stored row differing from base stands for a change by the other user.
    TGridColumnItem item;
    item.id = id;
    item.base = values(QStringLiteral("原"));
    item.shown = item.base;
    item.mine = mine;
    // One flag per entry of Fields, all cleared, so each cell counts as read unless a test sets
    // its flag.
    item.unread = QList<bool>(Fields.size(), false);
    return item;
}

// An empty optional gives an empty hash: a deleted row is a missing key, not a row of nulls. The
// key 7 must match the default id in item(), or each case would look like a deleted row.
QHash<qlonglong, QVariantList> storedAs(const std::optional<QVariantList>& row)
{
    QHash<qlonglong, QVariantList> stored;
    if (row)
        stored.insert(7, *row);
    return stored;
}

using TWritten = QList<std::pair<int, QVariant>>;

} // namespace

// QFETCH carries these types through QVariant, which needs them registered. The macro stands
// outside the namespace because it specializes a Qt template, and the alias TWritten keeps the
// comma of std::pair<int, QVariant> out of the macro's argument.
Q_DECLARE_METATYPE(std::optional<QVariantList>)
Q_DECLARE_METATYPE(TMergeChoice)
Q_DECLARE_METATYPE(TWritten)

class TstGridMerge : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row
    // defined there, so the two names must change together.
    void columns_data();
    void columns();
    void afterHoldsWhatTheStoreHolds_data();
    void afterHoldsWhatTheStoreHolds();
    void unreadCellIsLeftAsStored();
    void rowsOnlyTheStoreHasAreLeftAlone();
    void oneChoiceForEveryConflict();
};

// Each row merges a single column whose base is 原, 50, 1, 1. The flags say whether index 0 is
// expected among the conflicts and among the taken items, and the last column lists the exact
// cells to write.
void TstGridMerge::columns_data()
{
    QTest::addColumn<QVariantList>("mine");
    QTest::addColumn<std::optional<QVariantList>>("stored");
    QTest::addColumn<TMergeChoice>("choice");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<TWritten>("written");

    const auto ask = TMergeChoice::Ask;
    const auto keepMine = TMergeChoice::KeepMine;
    const auto keepTheirs = TMergeChoice::KeepTheirs;
    const std::optional<QVariantList> unchanged = values("原");
    const std::optional<QVariantList> gone;

    QTest::newRow("nobody changed it") << values("原") << unchanged << ask << false << false << TWritten{};
    // Only the caption differs from what was shown, so the write carries that cell and leaves out
    // the three untouched ones.
    QTest::newRow("caption here") << values("新") << unchanged << ask << false << false
                                  << TWritten{{Caption, "新"}};
    QTest::newRow("caption here, written trimmed") << values(" 新 ") << unchanged << ask << false << false
                                                   << TWritten{{Caption, "新"}};
    QTest::newRow("order here") << values("原", 50, 1, 3) << unchanged << ask << false << false
                                << TWritten{{Order, 3}};
    QTest::newRow("shown flag cleared here") << values("原", 50, 0) << unchanged << ask << false << false
                                             << TWritten{{Visible, 0}};
    // Flags go in as 0 or 1, whatever true value the list holds.
    QTest::newRow("shown flag, another true value") << values("原", 50, 5) << unchanged << ask << false << false
                                                    << TWritten{{Visible, 1}};
    // The list still holds 50 as loaded and the store moved from 50 to 70, so the change is taken
    // over without a question.
    QTest::newRow("width there") << values("原") << std::optional(values("原", 70)) << ask << false << true
                                 << TWritten{};
    QTest::newRow("order there") << values("原") << std::optional(values("原", 50, 1, 4)) << ask << false << true
                                 << TWritten{};
    // Both sides went from 原 to 新. The store already holds the wanted value, so there is nothing
    // to write, nothing to take and nothing to ask.
    QTest::newRow("both, the same caption") << values("新") << std::optional(values("新")) << ask << false << false
                                            << TWritten{};
    // The comparison uses the trimmed text, the form that would be written. Comparing the raw " 新
    // " with "新" would raise a needless conflict.
    QTest::newRow("both, the same once trimmed") << values(" 新 ") << std::optional(values("新")) << ask << false
                                                 << false << TWritten{};
    // An unanswered conflict neither writes nor takes, so both versions survive until the merge is
    // run again with a choice.
    QTest::newRow("both, the caption differently") << values("我的") << std::optional(values("他的")) << ask << true
                                                   << false << TWritten{};
    // Conflicts are judged for the whole grid column, not cell by cell: the caption changed here
    // and the width changed there do not overlap, yet the user is asked.
    QTest::newRow("both, different columns, asked") << values("我的") << std::optional(values("原", 70)) << ask
                                                    << true << false << TWritten{};
    // Keeping this user's column keeps all of it: the width the other user
    // changed goes back to what this list has.
    QTest::newRow("both, keep mine") << values("我的") << std::optional(values("原", 70)) << keepMine << true
                                     << false << TWritten{{Caption, "我的"}, {Width, 50}};
    // The conflict is still reported once a choice settles it. Here the stored row wins, so the
    // item is also listed as taken and the caption typed here is not written.
    QTest::newRow("both, keep theirs") << values("我的") << std::optional(values("原", 70)) << keepTheirs << true
                                       << true << TWritten{};
    // The captions agree, but the stored width is 70 against 50 here. Agreement has to cover the
    // whole row to avoid the question.
    QTest::newRow("both, the store has mine and more") << values("新") << std::optional(values("新", 70)) << ask
                                                       << true << false << TWritten{};
    // With no change here to lose, the deletion stands: the row is not written back, and it is not
    // listed as taken either.
    QTest::newRow("row gone, unchanged here") << values("原") << gone << ask << false << false << TWritten{};
    QTest::newRow("row gone, changed here, asked") << values("新") << gone << ask << true << false << TWritten{};
    // A kept row that is gone is written whole.
    QTest::newRow("row gone, keep mine") << values("新") << gone << keepMine << true << false
                                         << TWritten{{Caption, "新"}, {Width, 50}, {Visible, 1}, {Order, 1}};
    // Accepting the deletion leaves no stored values to take over, so taken stays false although
    // the other side won.
    QTest::newRow("row gone, keep theirs") << values("新") << gone << keepTheirs << true << false << TWritten{};
}

void TstGridMerge::columns()
{
    QFETCH(QVariantList, mine);
    QFETCH(std::optional<QVariantList>, stored);
    QFETCH(TMergeChoice, choice);
    QFETCH(bool, conflict);
    QFETCH(bool, taken);
    QFETCH(TWritten, written);

    // A single item goes in, so its index 0 is the only one that can appear in conflicts, taken
    // and writes.
    const TGridMerge merge = mergeColumns(Fields, {item(mine)}, storedAs(stored), choice);
    QCOMPARE(merge.conflicts, conflict ? QList<qsizetype>{0} : QList<qsizetype>{});
    QCOMPARE(merge.hasConflicts(), conflict);
    QCOMPARE(merge.taken, taken ? QList<qsizetype>{0} : QList<qsizetype>{});
    // This must come before first() is called below: QCOMPARE leaves the function on a mismatch,
    // so an unexpectedly empty list never reaches first(), which requires an element.
    QCOMPARE(merge.writes.isEmpty(), written.isEmpty());
    if (!written.isEmpty()) {
        QCOMPARE(merge.writes.size(), 1);
        // A write points back to its item by position in the list passed in, separately from the
        // stored id.
        QCOMPARE(merge.writes.first().item, qsizetype(0));
        // A row that is gone is found by name, not by its old id.
        QCOMPARE(merge.writes.first().id, stored ? QVariant(7LL) : QVariant());
        // The lists are compared in order, so the cells are expected by ascending field position,
        // as in Caption, Width, Visible, Order.
        QCOMPARE(merge.writes.first().values, written);
    }
}

// These rows check the picture of the store that the merge predicts for once its writes are done.
// An empty optional means that no row is there.
void TstGridMerge::afterHoldsWhatTheStoreHolds_data()
{
    QTest::addColumn<QVariantList>("mine");
    QTest::addColumn<std::optional<QVariantList>>("stored");
    QTest::addColumn<TMergeChoice>("choice");
    QTest::addColumn<std::optional<QVariantList>>("after");

    // The prediction holds the trimmed caption, the same text that is written, not the raw text in
    // the list.
    QTest::newRow("written, as the list holds it") << values(" 新 ") << std::optional(values("原"))
                                                   << TMergeChoice::Ask << std::optional(values("新"));
    QTest::newRow("taken") << values("原") << std::optional(values("原", 70)) << TMergeChoice::Ask
                           << std::optional(values("原", 70));
    // Keeping this column whole also undoes the other user's width, so the prediction goes from 70
    // back to 50.
    QTest::newRow("kept mine") << values("我的") << std::optional(values("原", 70)) << TMergeChoice::KeepMine
                               << std::optional(values("我的"));
    QTest::newRow("kept theirs") << values("我的") << std::optional(values("他的", 70)) << TMergeChoice::KeepTheirs
                                 << std::optional(values("他的", 70));
    QTest::newRow("gone and left so") << values("新") << std::optional<QVariantList>() << TMergeChoice::KeepTheirs
                                      << std::optional<QVariantList>();
    QTest::newRow("gone and added again") << values("新") << std::optional<QVariantList>() << TMergeChoice::KeepMine
                                          << std::optional(values("新"));
}

void TstGridMerge::afterHoldsWhatTheStoreHolds()
{
    QFETCH(QVariantList, mine);
    QFETCH(std::optional<QVariantList>, stored);
    QFETCH(TMergeChoice, choice);
    QFETCH(std::optional<QVariantList>, after);

    const TGridMerge merge = mergeColumns(Fields, {item(mine)}, storedAs(stored), choice);
    // There is one entry per item passed in, including an item whose row is gone.
    QCOMPARE(merge.after.size(), 1);
    QCOMPARE(merge.after.first(), after);
}

void TstGridMerge::unreadCellIsLeftAsStored()
{
    // The list could not read the width; whatever the store holds there now is
    // neither this user's change nor the other's.
    TGridColumnItem column = item(values("新"));
    column.unread[Width] = true;
    // All three copies are null while the store holds 70. Compared plainly, null against 70 would
    // look like a change by the other user and, with the new caption, a conflict; the unread flag
    // keeps the cell out of it.
    column.base[Width] = column.shown[Width] = column.mine[Width] = QVariant();
    const TGridMerge merge = mergeColumns(Fields, {column}, storedAs(values("原", 70)), TMergeChoice::Ask);
    QVERIFY(merge.conflicts.isEmpty());
    QVERIFY(merge.taken.isEmpty());
    QCOMPARE(merge.writes.size(), 1);
    QCOMPARE(merge.writes.first().values, (TWritten{{Caption, "新"}}));
    // The prediction mixes both sources: the caption written from here and the stored 70 for the
    // unread cell.
    QCOMPARE(merge.after.first(), std::optional(values("新", 70)));
}

void TstGridMerge::rowsOnlyTheStoreHasAreLeftAlone()
{
    // Another user added id 8, and a row this list has without an id was never
    // stored: the first is not this list's to write, the second is gone.
    QHash<qlonglong, QVariantList> stored = storedAs(values("原"));
    stored.insert(8, values("他的", 70, 1, 2));
    TGridColumnItem unstored = item(values("原"));
    // A null id matches no key in the stored hash, so this item goes the way of a deleted row;
    // being unchanged, it is not added.
    unstored.id = QVariant();
    const TGridMerge merge = mergeColumns(Fields, {item(values("原")), unstored}, stored, TMergeChoice::Ask);
    QVERIFY(merge.writes.isEmpty());
    QVERIFY(merge.conflicts.isEmpty());
    QVERIFY(merge.taken.isEmpty());
    // The entries follow the items passed in: the first has its stored row, the second has none,
    // and id 8 gets no entry at all.
    QCOMPARE(merge.after, (QList<std::optional<QVariantList>>{values("原"), std::nullopt}));
}

void TstGridMerge::oneChoiceForEveryConflict()
{
    // Items 0 and 2 both changed; 1 only here. Every conflict goes the one way chosen.
    QHash<qlonglong, QVariantList> stored;
    stored.insert(1, values("他的"));
    stored.insert(2, values("原"));
    stored.insert(3, values("原", 70));
    // The ids are 1, 2 and 3 while the results speak of positions 0, 1 and 2, so mixing up the two
    // would show in the checks below.
    const QList<TGridColumnItem> items = {item(values("我的"), 1), item(values("新"), 2), item(values("我的"), 3)};

    TGridMerge merge = mergeColumns(Fields, items, stored, TMergeChoice::Ask);
    QCOMPARE(merge.conflicts, (QList<qsizetype>{0, 2}));
    QVERIFY(merge.taken.isEmpty());

    merge = mergeColumns(Fields, items, stored, TMergeChoice::KeepMine);
    QCOMPARE(merge.conflicts, (QList<qsizetype>{0, 2}));
    // Two writes settle the conflicts and the third is item 1's own caption, which is written
    // whatever the choice.
    QCOMPARE(merge.writes.size(), 3);
    QVERIFY(merge.taken.isEmpty());

    merge = mergeColumns(Fields, items, stored, TMergeChoice::KeepTheirs);
    // The choice reaches only the conflicts: items 0 and 2 take the stored rows, while item 1 is
    // still written.
    QCOMPARE(merge.writes.size(), 1);
    QCOMPARE(merge.writes.first().item, qsizetype(1));
    QCOMPARE(merge.taken, (QList<qsizetype>{0, 2}));
}

// The merge needs no event loop or application object, so none is created. The class is declared
// in a .cpp file, so its moc output has to be included after it.
QTEST_APPLESS_MAIN(TstGridMerge)
#include "tst_GridMerge.moc"
