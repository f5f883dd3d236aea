// The history rows on every backend: a revision appended inside the caller's
// transaction comes back as written (NULL, 64-bit and negative integers,
// quotes, newlines, CJK), goes with a transaction that fails, and an
// unchanged write leaves none.
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "store/TDesignHistory.h"
#include "store/TDesignValue.h"
#include "store/TStoreTransaction.h"

#include <QJsonValue>
#include <QSqlDatabase>
#include <QTest>

namespace {

// Builds a sample revision, stores it with TDesignHistory::append inside writeInTransaction, and
// compares what read and list give back. The text the callback returns decides the transaction: an
// empty one commits, and any other rolls back and is handed to the caller. describe turns a
// revision into text, so the sample and the stored copy can be compared in one step. A separate
// test takes single values through their JSON form without a database.
TRevision sampleRevision()
{
    const QString sub = QStringLiteral("SD_FormControl_Design_sub");
    // The values are ones a backend may lose: an integer one above the 64-bit minimum, 4294967296,
    // which is just past 32 bits, a text with quotes and a line break, and a NULL. Id and time
    // stay empty because they are filled in when the revision is stored. The empty first field of
    // each row means that the row belongs to the revision's own design.
    return TRevision{0,
                     QStringLiteral("SO_ORDER_EDIT"),
                     TDesignHistory::FormKind,
                     QStringLiteral("张三"),
                     {},
                     QStringLiteral("layout"),
                     QStringLiteral("移动 1 个控件，隐藏 1 个"),
                     {{{}, sub, QStringLiteral("edtQty"), TRowChange::TKind::Changed,
                       {{QStringLiteral("controlLeft"), 30, -9223372036854775807LL},
                        {QStringLiteral("Caption"), QStringLiteral("数量"), QStringLiteral("他说 \"是\"\n第二行")},
                        {QStringLiteral("Visible"), 1, QVariant()}}},
                      {{}, sub, QStringLiteral("edtNew"), TRowChange::TKind::Added,
                       {{QStringLiteral("controlName"), {}, QStringLiteral("edtNew")},
                        {QStringLiteral("fontcolor"), {}, 4294967296LL}}},
                      {{}, sub, QStringLiteral("edtOld"), TRowChange::TKind::Removed,
                       {{QStringLiteral("controlName"), QStringLiteral("edtOld"), {}},
                        {QStringLiteral("zdCaption"), QVariant(), {}}}}}};
}

// Leaves out id and time, which the sample cannot know. An empty design code in a row is replaced
// by the revision's, so a row that names its design and one that inherits it give the same line.
// Rows and columns are written in sequence, so a changed order counts as a difference too.
QString describe(const TRevision& revision)
{
    QStringList lines{QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(revision.designCode, revision.designKind, revision.user, revision.writeKind,
                               revision.summary)};
    for (const TRowChange& row : revision.rows)
        for (const TColumnChange& column : row.columns)
            lines << QStringLiteral("%1 %2 %3 %4 %5: %6 -> %7")
                         .arg(row.designCode.isEmpty() ? revision.designCode : row.designCode, row.table, row.rowKey, TDesignHistory::kindName(row.kind), column.column,
                              TDesignValue::toText(column.before), TDesignValue::toText(column.after));
    return lines.join(u'\n');
}

} // namespace

class tst_DesignHistory : public QObject
{
    Q_OBJECT

private slots:
    void valuesAsJson_data();
    void valuesAsJson();
    void revisionComesBackAsWritten_data() { TTestStore::addBackendRows(); }
    void revisionComesBackAsWritten();
    void revisionGoesWithItsTransaction_data() { TTestStore::addBackendRows(); }
    void revisionGoesWithItsTransaction();
};

void tst_DesignHistory::valuesAsJson_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QVariant() << QStringLiteral("null");
    // A null that has a type must give the same text as one without; the next row shows that an
    // empty text stays distinct from both.
    QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>()) << QStringLiteral("null");
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QStringLiteral("\"\"");
    // A double is exact only up to 2^53, so this value fails if it passes through one on the way
    // to the text or back.
    QTest::newRow("largest") << QVariant(9223372036854775807LL) << QStringLiteral("9223372036854775807");
    QTest::newRow("negative") << QVariant(qint64(-2147483648LL)) << QStringLiteral("-2147483648");
    // A boolean is written as a number and therefore does not come back as a boolean.
    QTest::newRow("bit") << QVariant(true) << QStringLiteral("1");
    QTest::newRow("fraction") << QVariant(1.5) << QStringLiteral("1.5");
    QTest::newRow("text") << QVariant(QStringLiteral("a \"b\"\n中文")) << QStringLiteral("\"a \\\"b\\\"\\n中文\"");
    // The time is written with a space between date and time, and without milliseconds or a zone.
    QTest::newRow("time") << QVariant(QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7)))
                          << QStringLiteral("\"2026-12-18 09:05:07\"");
}

void tst_DesignHistory::valuesAsJson()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(TDesignValue::toText(value), text);
    QJsonValue json;
    QVERIFY(TDesignValue::fromText(text, json));
    const QVariant back = TDesignValue::fromJson(json);
    // Null is checked separately from the text, so that it cannot come back as some other value.
    QCOMPARE(back.isNull(), value.isNull());
    // Compares texts, not variants, because the type may change on the way: true is written as 1
    // and returns as a number, which is still written as 1.
    QCOMPARE(TDesignValue::toText(back), text);
}

void tst_DesignHistory::revisionComesBackAsWritten()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    qint64 first = 0;
    qint64 second = 0;
    // The callback can return only the error text, so the two ids leave it through captured
    // variables.
    const QString written = writeInTransaction(library.db(), [&] {
        TDesignHistory::TAppended appended = TDesignHistory::append(library.db(), sampleRevision());
        first = appended.id;
        // Returning the error here rolls the transaction back and shows it in the check on written
        // below.
        if (!appended.error.isEmpty())
            return appended.error;
        TRevision unchanged = sampleRevision();
        unchanged.rows.clear();
        // With no rows, append reports id 0 and no error. A caller has to look at both: an empty
        // error alone does not mean that a revision was stored.
        if (appended = TDesignHistory::append(library.db(), unchanged); appended.id != 0 || !appended.error.isEmpty())
            return QStringLiteral("an unchanged write appended a revision");
        // An import of two designs: one revision, each row naming its design.
        TRevision import = sampleRevision();
        import.designCode.clear();
        import.designKind.clear();
        import.writeKind = QStringLiteral("import");
        // The import has no design of its own, so each row must carry one. After the next line two
        // of the three rows belong to SO_ORDER_EDIT and the last to CUST_EDIT.
        for (TRowChange& row : import.rows)
            row.designCode = QStringLiteral("SO_ORDER_EDIT");
        import.rows.last().designCode = QStringLiteral("CUST_EDIT");
        appended = TDesignHistory::append(library.db(), import);
        second = appended.id;
        return appended.error;
    });
    QVERIFY2(written.isEmpty(), qPrintable(written));
    // Ids start above 0, which keeps 0 free for "nothing appended", and grow with each revision.
    QVERIFY(first > 0 && second > first);

    const TDesignHistory::TRevisionRead read = TDesignHistory::read(library.db(), first);
    QVERIFY2(read.found && read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.revision.id, first);
    QVERIFY(read.revision.time.isValid());
    QCOMPARE(describe(read.revision), describe(sampleRevision()));

    // Asked for in lower case, so the lookup must ignore case on every backend. It finds two
    // revisions: the first by its own design code, the import by its rows.
    const TDesignHistory::TRevisions all = TDesignHistory::list(library.db(), QStringLiteral("so_order_edit"));
    QVERIFY2(all.error.isEmpty(), qPrintable(all.error));
    QCOMPARE(all.revisions.size(), 2);
    // The newest revision comes first, so the import, although written last, is at index 0.
    QCOMPARE(all.revisions.at(0).writeKind, QStringLiteral("import"));
    QCOMPARE(all.revisions.at(0).designCode, QString());
    // The third argument limits the number of revisions: two match here and one is returned.
    QCOMPARE(TDesignHistory::list(library.db(), QStringLiteral("SO_ORDER_EDIT"), 1).revisions.size(), 1);
    // Only the last row of the import names this design, and that is enough to list the revision.
    QCOMPARE(TDesignHistory::list(library.db(), QStringLiteral("CUST_EDIT")).revisions.size(), 1);
    const TDesignHistory::TRevisionRead import = TDesignHistory::read(library.db(), second);
    QCOMPARE(import.revision.rows.size(), 3);
    QCOMPARE(import.revision.rows.last().designCode, QStringLiteral("CUST_EDIT"));
    // An id that was not given out is simply not found.
    QVERIFY(!TDesignHistory::read(library.db(), second + 1).found);
}

void tst_DesignHistory::revisionGoesWithItsTransaction()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));

    const QString failed = writeInTransaction(library.db(), [&] {
        const TDesignHistory::TAppended appended = TDesignHistory::append(library.db(), sampleRevision());
        // Simulates a write that fails after its history was stored. If append itself fails, its
        // own error is returned instead, and the comparison below shows it.
        return appended.error.isEmpty() ? QStringLiteral("the write failed after its revision") : appended.error;
    });
    QCOMPARE(failed, QStringLiteral("the write failed after its revision"));
    // A revision and its changes are in separate tables, so both must be empty after the rollback.
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 0);
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_Design_Change")).toInt(), 0);
}

QTEST_GUILESS_MAIN(tst_DesignHistory)
#include "tst_design_history.moc"
