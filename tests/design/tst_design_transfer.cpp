// Designs moved between stores of different backends: a design file carries
// every column exactly (NULL, the limits of the integer columns, quotes,
// newlines, CJK), import makes the target equal to the file in one revision,
// a dry run changes nothing, and an import that fails half-way leaves nothing.
#include "TLibraryConnection.h"
#include "TTestStore.h"

#include "design/TDesignFile.h"
#include "design/TDesignImport.h"
#include "design/TDesignSet.h"
#include "store/TDesignHistory.h"

#include <QSqlDatabase>
#include <QTest>

namespace {

// Mixes both kinds of quotes, a newline, a tab, a semicolon, an SQL comment mark and a backslash,
// so it breaks if either the SQL or the JSON side escapes it wrongly. It contains no percent sign,
// which matters where it is passed to QString::arg.
const QString Tricky = QStringLiteral("他说 \"是\" 'ok'\n第二行\t; -- \\");

// A window and a grid with values at the edges of what the columns hold.
void fillSource(TTestStore& store)
{
    // 2147483647 is the largest signed 32-bit value. The QVariant for editman has a type but no
    // value, so NULL is stored, which the file must keep apart from an empty string.
    store.insert(QStringLiteral("SD_FormControl_Design"),
                 {{QStringLiteral("designCode"), QStringLiteral("SO_ORDER_EDIT")},
                  {QStringLiteral("ParentHeight"), 2147483647},
                  {QStringLiteral("Createman"), QStringLiteral("张三")},
                  {QStringLiteral("CreateTime"), QStringLiteral("2026-12-18 09:05:07")},
                  {QStringLiteral("editman"), QVariant(QMetaType::fromType<QString>())}});
    // The lower limit is written as a subtraction because 2147483648 does not fit an int, so the
    // plain negative literal would have a wider type. zdCaption is an empty string, the
    // counterpart to the NULL in editman.
    store.addControl(TTestStore::controlRow(QStringLiteral("SO_ORDER_EDIT"), QStringLiteral("edtQty"),
                                            QStringLiteral("TcxSpinEdit"),
                                            {{QStringLiteral("controlLeft"), -2147483647 - 1},
                                             {QStringLiteral("fontcolor"), 2147483647},
                                             {QStringLiteral("Caption"), Tricky},
                                             {QStringLiteral("zdCaption"), QStringLiteral("")},
                                             {QStringLiteral("InitSql"), QStringLiteral("select 1;\nselect '数量'")}}));
    store.addControl(TTestStore::controlRow(QStringLiteral("SO_ORDER_EDIT"), QStringLiteral("Label1"),
                                            QStringLiteral("TLabel"), {{QStringLiteral("Visible"), 0}}));
    store.insert(QStringLiteral("SD_FormControl_Default"),
                 {{QStringLiteral("designCode"), QStringLiteral("SO_ORDER_EDIT")},
                  {QStringLiteral("controlName"), QStringLiteral("edtQty")},
                  {QStringLiteral("Caption"), QStringLiteral("数量")}});
    // A second design code, so that one file carries two designs and the import has to put both
    // into one revision.
    store.insert(QStringLiteral("SD_FormGrid_Main"),
                 {{QStringLiteral("designCode"), QStringLiteral("SO_ORDER_GRID")},
                  {QStringLiteral("gridName"), QStringLiteral("cxGrid1")},
                  {QStringLiteral("ProcedureParam"), Tricky}});
    // Price is the row the other tests depend on: the dry run deletes it from the store, and the
    // failing import is refused at it after Qty was accepted.
    for (const QString& column : {QStringLiteral("Qty"), QStringLiteral("Price")})
        store.insert(QStringLiteral("SD_FormGrid_Design"),
                     {{QStringLiteral("designCode"), QStringLiteral("SO_ORDER_GRID")},
                      {QStringLiteral("ColumnName"), column},
                      {QStringLiteral("caption"), column + QStringLiteral(" 列")},
                      {QStringLiteral("width"), -1},
                      {QStringLiteral("sqlStr"), Tricky}});
}

// Tests compare whole stores by comparing these bytes, which works only while the same content
// gives the same bytes; roundTripBetweenBackends checks that first.
QByteArray exportOf(const QSqlDatabase& db)
{
    const TDesignSet::TRead read = TDesignSet::read(db);
    if (!read.error.isEmpty())
        qFatal("export failed: %s", qPrintable(read.error));
    return TDesignFile::write(read.designs);
}

// For files that are expected to be good, so a refusal ends the run; refusedFiles calls
// TDesignFile::parse itself because it needs the error. Column names are checked against the given
// database, which therefore has to be the one the designs will be imported into.
QList<TStoredDesign> parse(const QByteArray& bytes, const QSqlDatabase& db)
{
    const TDesignFile::TParsed parsed =
        TDesignFile::parse(bytes, [&db](const QString& table) { return TDesignSet::columns(db, table); });
    if (!parsed.error.isEmpty())
        qFatal("the file was refused: %s", qPrintable(parsed.error));
    return parsed.designs;
}

} // namespace

// The round trip takes a pair of backends per row, two tests take one backend per row, and the
// refused files take a file and the reason expected for it.
class tst_DesignTransfer : public QObject
{
    Q_OBJECT

private slots:
    void roundTripBetweenBackends_data();
    void roundTripBetweenBackends();
    void dryRunChangesNothing_data() { TTestStore::addBackendRows(); }
    void dryRunChangesNothing();
    void failedImportChangesNothing_data() { TTestStore::addBackendRows(); }
    void failedImportChangesNothing();
    void refusedFiles_data();
    void refusedFiles();
};

// The three pairs form a ring, so each backend is once the source and once the target without
// running all six ordered pairs.
void tst_DesignTransfer::roundTripBetweenBackends_data()
{
    // QFETCH looks the values up by these names, so its variables must be called from and to.
    QTest::addColumn<TTestBackend>("from");
    QTest::addColumn<TTestBackend>("to");
    QTest::newRow("sqlite to postgresql") << TTestBackend::Sqlite << TTestBackend::PostgreSql;
    QTest::newRow("postgresql to odbc") << TTestBackend::PostgreSql << TTestBackend::Odbc;
    QTest::newRow("odbc to sqlite") << TTestBackend::Odbc << TTestBackend::Sqlite;
}

void tst_DesignTransfer::roundTripBetweenBackends()
{
    QFETCH(TTestBackend, from);
    QFETCH(TTestBackend, to);
    VELLMARK_TEST_STORE(source, from);
    VELLMARK_TEST_STORE(target, to);
    fillSource(source);
    TLibraryConnection sourceDb(source);
    TLibraryConnection targetDb(target);
    QVERIFY2(sourceDb.problem().isEmpty() && targetDb.problem().isEmpty(),
             qPrintable(sourceDb.problem() + targetDb.problem()));

    const QByteArray file = exportOf(sourceDb.db());
    // Two exports of an untouched store must match, otherwise the comparison between the stores
    // below would prove nothing.
    QCOMPARE(exportOf(sourceDb.db()), file);
    // The file's text is checked as well, because a value lost in the same way by both exports
    // would not show when they are compared with each other.
    QVERIFY(file.contains("\"ParentHeight\": 2147483647"));
    QVERIFY(file.contains("\"controlLeft\": -2147483648"));
    QVERIFY(file.contains("\"editman\": null"));
    // Row ids belong to the store that assigned them; in the file they could make equal designs
    // differ.
    QVERIFY(!file.contains("\"id\""));

    // Neither a dry run nor pruning. The file is parsed against the target, so its columns are
    // checked with the schema that will receive them.
    const TImportResult imported = TDesignImport::run(targetDb.db(), parse(file, targetDb.db()), {false, false, QStringLiteral("李四"), {}});
    QVERIFY2(imported.error.isEmpty(), qPrintable(imported.error));
    QVERIFY(imported.revisionId > 0);
    // Every column of every row, byte for byte.
    QCOMPARE(QString::fromUtf8(exportOf(targetDb.db())), QString::fromUtf8(file));

    // One revision for both designs; importing again changes nothing.
    QCOMPARE(target.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 1);
    const TDesignHistory::TRevisionRead revision = TDesignHistory::read(targetDb.db(), imported.revisionId);
    QCOMPARE(revision.revision.user, QStringLiteral("李四"));
    QCOMPARE(revision.revision.writeKind, QStringLiteral("import"));
    // The one revision covers both designs and must be found under the grid's code too.
    QCOMPARE(TDesignHistory::list(targetDb.db(), QStringLiteral("SO_ORDER_GRID")).revisions.size(), 1);
    // Default options, same file: no row differs, so nothing is written. An empty error together
    // with revision id 0 is how that is told apart from a failure.
    const TImportResult again = TDesignImport::run(targetDb.db(), parse(file, targetDb.db()), {});
    QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
    QCOMPARE(again.revisionId, 0);
    QCOMPARE(target.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 1);
}

void tst_DesignTransfer::dryRunChangesNothing()
{
    QFETCH(TTestBackend, backend);
    VELLMARK_TEST_STORE(store, backend);
    fillSource(store);
    TLibraryConnection library(store);
    QVERIFY2(library.problem().isEmpty(), qPrintable(library.problem()));
    // The file keeps the original state while the store is changed below, so in each difference
    // the store's value is before and the file's is after.
    const QByteArray file = exportOf(library.db());

    // Three kinds of difference follow: a changed row, a row the file lacks, and a row only the
    // file has.
    store.exec(QStringLiteral("update SD_FormControl_Design_sub set Caption = ?, controlTop = ? where controlName = ?"),
               {QStringLiteral("件数"), 99, QStringLiteral("edtQty")});
    store.addControl(TTestStore::controlRow(QStringLiteral("SO_ORDER_EDIT"), QStringLiteral("edtExtra"),
                                            QStringLiteral("TcxTextEdit")));
    store.exec(QStringLiteral("delete from SD_FormGrid_Design where ColumnName = ?"), {QStringLiteral("Price")});
    // Taken after the changes, since this is the state a dry run has to leave alone.
    const QByteArray before = exportOf(library.db());

    // Both settings can run on one store because a dry run leaves it as it was, so the second pass
    // starts from the same differences.
    for (bool prune : {false, true}) {
        const TImportResult dryRun = TDesignImport::run(library.db(), parse(file, library.db()), {true, prune, {}, {}});
        QVERIFY2(dryRun.error.isEmpty(), qPrintable(dryRun.error));
        QCOMPARE(dryRun.revisionId, 0);
        QCOMPARE(exportOf(library.db()), before);
        QCOMPARE(store.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 0);

        QStringList seen;
        for (const TDesignDiff& design : dryRun.designs)
            for (const TRowDiff& row : design.rows) {
                // Field changes are collected for changed rows only. For the others the list stays
                // empty and the line ends in the space after the kind, which is why two of the
                // expected strings have a trailing space.
                QStringList fields;
                for (const TFieldChange& field : row.fields)
                    if (row.kind == TRowDiff::TKind::Changed)
                        fields << QStringLiteral("%1 %2→%3").arg(field.column, field.before.toString(), field.after.toString());
                seen << QStringLiteral("%1 %2 %3 %4").arg(design.designCode, row.key).arg(int(row.kind)).arg(fields.join(u','));
            }
        // edtExtra is missing from the file: with pruning it is reported as removed, without it as
        // kept.
        const int kept = int(prune ? TRowDiff::TKind::Removed : TRowDiff::TKind::Kept);
        // List comparison includes the order: the form before the grid, and within the form the
        // changed row before the extra one. controlTop reads 99→40 because the store was set to 99
        // and the file still has 40.
        QCOMPARE(seen, (QStringList{QStringLiteral("SO_ORDER_EDIT edtQty %1 Caption 件数→%2,controlTop 99→40")
                                        .arg(int(TRowDiff::TKind::Changed))
                                        .arg(Tricky),
                                    QStringLiteral("SO_ORDER_EDIT edtExtra %1 ").arg(kept),
                                    QStringLiteral("SO_ORDER_GRID Price %1 ").arg(int(TRowDiff::TKind::Added))}));
    }
}

// Proves that an import is one transaction: rows accepted before the refused one must be gone
// again afterwards.
void tst_DesignTransfer::failedImportChangesNothing()
{
    QFETCH(TTestBackend, backend);
    // The source is SQLite in every run, as it just supplies the file; the backend under test is
    // the one that has to roll back.
    VELLMARK_TEST_STORE(source, TTestBackend::Sqlite);
    VELLMARK_TEST_STORE(target, backend);
    fillSource(source);
    TLibraryConnection sourceDb(source);
    TLibraryConnection targetDb(target);
    QVERIFY2(sourceDb.problem().isEmpty() && targetDb.problem().isEmpty(),
             qPrintable(sourceDb.problem() + targetDb.problem()));
    const QByteArray file = exportOf(sourceDb.db());
    // The window's rows are written, then the grid's second column is refused.
    target.refuse(QStringLiteral("refuse_price"), QStringLiteral("BEFORE INSERT ON SD_FormGrid_Design WHEN NEW.ColumnName = 'Price'"));
    const QByteArray before = exportOf(targetDb.db());

    const TImportResult failed = TDesignImport::run(targetDb.db(), parse(file, targetDb.db()), {});
    QVERIFY(!failed.error.isEmpty());
    QCOMPARE(failed.revisionId, 0);
    QCOMPARE(exportOf(targetDb.db()), before);
    // Zero controls shows that the window's rows were rolled back. The two history tables are
    // counted separately because an export carries designs, not revisions.
    QCOMPARE(target.scalar(QStringLiteral("select count(*) from SD_FormControl_Design_sub")).toInt(), 0);
    QCOMPARE(target.scalar(QStringLiteral("select count(*) from SD_Design_Revision")).toInt(), 0);
    QCOMPARE(target.scalar(QStringLiteral("select count(*) from SD_Design_Change")).toInt(), 0);
}

// Each file breaks one rule, and reason is a part of the message that rule gives, so a file
// refused for some other cause fails the test.
void tst_DesignTransfer::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    // Stops where the designs array begins; each row that uses it brings the array and the closing
    // brace. The first row leaves both open, which makes it invalid JSON.
    const QByteArray head = R"({"format": "vellmark-designs", "formatVersion": 1, "designs": )";
    QTest::newRow("damaged") << QByteArray(head + "[{\"designCode\": \"A\"") << QStringLiteral("not valid JSON");
    // Written out in full, as is the next row, because head already fixes the right format name
    // and version.
    QTest::newRow("other format") << QByteArray(R"({"format": "other", "formatVersion": 1, "designs": []})")
                                  << QStringLiteral("not a Vellmark design file");
    QTest::newRow("other version") << QByteArray(R"({"format": "vellmark-designs", "formatVersion": 2, "designs": []})")
                                   << QStringLiteral("format version 2");
    QTest::newRow("unknown kind") << QByteArray(head + R"([{"designCode": "A", "kind": "report"}]})")
                                  << QStringLiteral("unknown kind");
    QTest::newRow("unknown column")
        << QByteArray(head + R"([{"designCode": "A", "kind": "form", "controls": [{"controlName": "x", "bogus": 1}]}]})")
        << QStringLiteral("no column bogus");
    QTest::newRow("no key") << QByteArray(head + R"([{"designCode": "A", "kind": "form", "controls": [{"Caption": "x"}]}]})")
                            << QStringLiteral("has no controlName");
    // Qty and QTY count as the same key, since column names are compared without regard to case;
    // the message gives the second spelling.
    QTest::newRow("key twice")
        << QByteArray(head + R"([{"designCode": "A", "kind": "grid", "columns": [{"ColumnName": "Qty"}, {"ColumnName": "QTY"}]}]})")
        << QStringLiteral("column QTY twice");
    QTest::newRow("not a value")
        << QByteArray(head + R"([{"designCode": "A", "kind": "form", "header": {"ParentHeight": [1]}}]})")
        << QStringLiteral("not a single value");
    // A and a are the same design code as well, so letter case does not make two designs.
    QTest::newRow("design twice")
        << QByteArray(head + R"([{"designCode": "A", "kind": "form"}, {"designCode": "a", "kind": "form"}]})")
        << QStringLiteral("in the file twice");
}

// One backend is enough: nothing is written, and the database is asked only for the column names
// of a table.
void tst_DesignTransfer::refusedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    VELLMARK_TEST_STORE(store, TTestBackend::Sqlite);
    const QSqlDatabase db = store.db();
    const TDesignFile::TParsed parsed =
        TDesignFile::parse(file, [&db](const QString& table) { return TDesignSet::columns(db, table); });
    QVERIFY2(parsed.error.contains(reason), qPrintable(parsed.error));
    // A refusal is total. In the case of the design given twice, the first entry is valid on its
    // own and still must not be returned.
    QVERIFY(parsed.designs.isEmpty());
}

QTEST_GUILESS_MAIN(tst_DesignTransfer)
#include "tst_design_transfer.moc"
