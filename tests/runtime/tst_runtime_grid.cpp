// A live grid through the host side: its columns registered by field name,
// then given the order, captions, widths and hidden columns of the store.
#include "TTestStore.h"

#include "vellmark/Runtime.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <limits>
#include <memory>

using vellmark::RuntimeReport;

namespace {

// Turns a report into the message for QVERIFY2: a failed call shows its error text in the test
// log, and a successful one reads "ok".
QString describe(const RuntimeReport& report)
{
    return report.ok ? QStringLiteral("ok") : report.error;
}

// Lists the captions as the user sees them, left to right. The header counts hidden sections too,
// so each visual position is first mapped to its logical column and hidden ones are skipped there.
// With logical columns 3, 0, 2, 1 on screen and column 2 hidden, the result holds the captions of
// 3, 0 and 1.
QStringList visualCaptions(const QTableView& view)
{
    QStringList captions;
    const QHeaderView* header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!view.isColumnHidden(column))
            captions << view.model()->headerData(column, Qt::Horizontal).toString();
    }
    return captions;
}

// A model that keeps only the header texts it shows.
class TDisplayOnlyHeaderModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    // Refuses every role but Qt::DisplayRole by returning false before the base class is reached,
    // so nothing can be stored beside the visible text. A three-argument call through the base
    // class passes Qt::EditRole and is refused as well.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override
    {
        return role == Qt::DisplayRole && QStandardItemModel::setHeaderData(section, orientation, value, role);
    }
};

} // namespace

// Each test starts from the four-column grid and the store that init() builds, puts design rows
// straight into the store, calls registerGrid or applyGrid with the store's connection string,
// then checks the report, the view and the tables. Registering carries the live grid into the
// store, and applying carries the store back to the grid. Tests that call either one twice check
// that a second run finds the same columns and changes nothing more.
class TstRuntimeGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registerWritesEveryColumnOnce();
    void applyOrdersCaptionsSizesAndHides_data();
    void applyOrdersCaptionsSizesAndHides();
    void sqlModelMatchesByRecordField();
    void widthsAtTheLimitKeepTheHeaderWhole();
    void modelThatCannotKeepTheFieldNameKeepsItsCaptions();
    void badInput_data();
    void badInput();
    void failingRegistrationWritesNothing();
    void namesCompareAsTheStoreCompares_data();
    void namesCompareAsTheStoreCompares();

private:
    QStringList columns(const QString& code);

    // The three members are declared in the order they depend on each other, so that destruction
    // runs view, model, store, the same order cleanup() uses.
    std::unique_ptr<TTestStore> FStore;
    std::unique_ptr<QStandardItemModel> FModel;
    std::unique_ptr<QTableView> FView;
};

// QtTest runs this before each test function, and before each data row of a data-driven one, so no
// test sees rows or header changes left by another. The logical columns are ItemCode 0, ItemName
// 1, Qty 2 and Price 3; later checks use these numbers even after the columns have moved.
void TstRuntimeGrid::init()
{
    FStore = std::make_unique<TTestStore>();
    FModel = std::make_unique<QStandardItemModel>(2, 4);
    FModel->setHorizontalHeaderLabels(
        {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Qty"), QStringLiteral("Price")});
    FView = std::make_unique<QTableView>();
    FView->setModel(FModel.get());
    // Widths can only be set once the model is in place, since the header has no sections before
    // that. All four differ, so a width found in the wrong column shows up in a comparison.
    FView->setColumnWidth(0, 90);
    FView->setColumnWidth(1, 150);
    FView->setColumnWidth(2, 60);
    FView->setColumnWidth(3, 70);
}

// The view goes first because it refers to the model without owning it.
void TstRuntimeGrid::cleanup()
{
    FView.reset();
    FModel.reset();
    FStore.reset();
    // Widgets local to a test are already destroyed here, so a top-level widget still alive means
    // that something created one and did not delete it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// One text per row, "-" for an empty column.
QStringList TstRuntimeGrid::columns(const QString& code)
{
    // Each text holds fieldName, caption, width, Visible, valid and ColumnOrder, in that order.
    // "OldField - - - 0 2" therefore has no caption, width or Visible value, is not valid and
    // stands second. The rows are sorted by ColumnOrder alone, so a caller comparing whole lists
    // needs distinct orders.
    QStringList texts;
    for (const QVariantList& row :
         FStore->rows(QStringLiteral("select fieldName, caption, width, Visible, valid, ColumnOrder "
                                     "from SD_FormGrid_Design where designCode = ? order by ColumnOrder"),
                      {code})) {
        QStringList values;
        for (const QVariant& value : row)
            values << (value.isNull() ? QStringLiteral("-") : value.toString());
        texts << values.join(u' ');
    }
    return texts;
}

// Registration must leave existing rows as they are and append the missing columns after the
// highest ColumnOrder, following the order on screen. The stored "price" counts as the live Price
// column despite the different case, and its caption, width and order survive.
void TstRuntimeGrid::registerWritesEveryColumnOnce()
{
    const QString code = QStringLiteral("GRID_REG");
    // Price was designed before, and a field the grid no longer has.
    FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("fieldName"), QStringLiteral("price")},
                    {QStringLiteral("caption"), QStringLiteral("含税单价")}, {QStringLiteral("width"), 99},
                    {QStringLiteral("valid"), 1}, {QStringLiteral("Visible"), 1},
                    {QStringLiteral("ColumnOrder"), 1}});
    // The column names are a key of the grid's rows; the old field's column
    // took the name a new column would get.
    FStore->exec(QStringLiteral("create unique index UX_test_column on SD_FormGrid_Design (designCode, ColumnName)"));
    // This row ends up as the orphan, because no live column carries its field name. Its
    // ColumnName "qty" collides with the name the Qty column would take, which forces the "Qty2"
    // checked below.
    FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("fieldName"), QStringLiteral("OldField")},
                    {QStringLiteral("ColumnName"), QStringLiteral("qty")}, {QStringLiteral("valid"), 0},
                    {QStringLiteral("ColumnOrder"), 2}});
    // Qty is hidden and ItemName moved in front of ItemCode, so the visual order is ItemName,
    // ItemCode, Qty, Price. With orders 1 and 2 taken, the new rows get 3, 4 and 5 in that
    // sequence.
    FView->setColumnHidden(2, true);
    FView->horizontalHeader()->moveSection(1, 0);

    for (int pass = 0; pass < 2; ++pass) {
        const RuntimeReport report = vellmark::registerGrid(FView.get(), code, FStore->connectionString());
        QVERIFY2(report.ok, qPrintable(describe(report)));
        QCOMPARE(report.added, pass == 0 ? (QStringList{QStringLiteral("ItemName"), QStringLiteral("ItemCode"),
                                                        QStringLiteral("Qty")})
                                         : QStringList());
        // The orphan is reported on both passes: registering neither deletes its row nor stops
        // naming it, even though the row is marked not valid.
        QCOMPARE(report.orphaned, QStringList{QStringLiteral("OldField")});
    }
    // A hidden column has no width of its own to show: it gets the header's default.
    const QStringList expected{
        QStringLiteral("price 含税单价 99 1 1 1"),
        QStringLiteral("OldField - - - 0 2"),
        QStringLiteral("ItemName ItemName 150 1 1 3"),
        QStringLiteral("ItemCode ItemCode 90 1 1 4"),
        QStringLiteral("Qty Qty %1 0 1 5").arg(FView->horizontalHeader()->defaultSectionSize()),
    };
    QCOMPARE(columns(code), expected);
    QCOMPARE(FStore->scalar(QStringLiteral("select ColumnName from SD_FormGrid_Design where fieldName = 'Qty'")),
             QVariant(QStringLiteral("Qty2")));
    // The main row did not exist before, so registering creates it and uses the design code as the
    // grid's name.
    QCOMPARE(FStore->scalar(QStringLiteral("select gridName from SD_FormGrid_Main where designCode = ?"), {code}),
             QVariant(code));
    // The pass that added rows records them as one revision; the second none.
    QCOMPARE(FStore->rows(QStringLiteral("select designCode, designKind, writeKind, summary from SD_Design_Revision")),
             (QList<QVariantList>{{code, QStringLiteral("grid"), QStringLiteral("register"),
                                   QStringLiteral("新增 3 列，修改表格设置")}}));
    // Filtering on columnName = 'fieldName' leaves one change per added row. The row key is the
    // stored ColumnName and not the field name, so Qty appears under "Qty2" while its recorded
    // value is "Qty". Values are recorded with their quotes.
    QCOMPARE(FStore->rows(QStringLiteral("select rowKey, changeKind, afterValue from SD_Design_Change "
                                         "where columnName = ? order by id"),
                          {QStringLiteral("fieldName")}),
             (QList<QVariantList>{{QStringLiteral("ItemName"), QStringLiteral("added"), QStringLiteral("\"ItemName\"")},
                                  {QStringLiteral("ItemCode"), QStringLiteral("added"), QStringLiteral("\"ItemCode\"")},
                                  {QStringLiteral("Qty2"), QStringLiteral("added"), QStringLiteral("\"Qty\"")}}));
}

// Each of the first three rows flips a single flag, to prove that any one of them is enough to
// hide the column. The last leaves all flags at "show" and is the control case.
void TstRuntimeGrid::applyOrdersCaptionsSizesAndHides_data()
{
    QTest::addColumn<QString>("hideBy"); // the column of Qty's row that hides it
    QTest::addColumn<QVariant>("value");
    QTest::newRow("not valid") << "valid" << QVariant(0);
    QTest::newRow("not visible") << "Visible" << QVariant(0);
    QTest::newRow("hidden at design level") << "ColumnHide" << QVariant(1);
    QTest::newRow("shown") << "" << QVariant();
}

void TstRuntimeGrid::applyOrdersCaptionsSizesAndHides()
{
    QFETCH(QString, hideBy);
    QFETCH(QVariant, value);
    const QString code = QStringLiteral("GRID_APPLY");
    // Writes a row whose three flags all say "show", so only the update further down can hide a
    // column.
    const auto add = [this, &code](const char* field, const QString& caption, int width, int order) {
        FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                       {{QStringLiteral("designCode"), code}, {QStringLiteral("fieldName"), QLatin1String(field)},
                        {QStringLiteral("caption"), caption}, {QStringLiteral("width"), width},
                        {QStringLiteral("valid"), 1}, {QStringLiteral("Visible"), 1},
                        {QStringLiteral("ColumnHide"), 0}, {QStringLiteral("ColumnOrder"), order}});
    };
    // Each row covers a case of its own: spaces around a caption are trimmed, "itemcode" matches
    // ItemCode regardless of case, Qty is the column that may be hidden, and ItemName has a
    // placeholder caption and a width of 0, both of which leave the grid's own value in place.
    add("Price", QStringLiteral(" 单价 "), 81, 1);
    add("itemcode", QStringLiteral("商品编码"), 111, 2);
    add("Qty", QStringLiteral("数量"), 55, 3);
    add("ItemName", QStringLiteral("未起用"), 0, 4);
    // A column name cannot be bound as a parameter, so it is put into the statement text; it comes
    // from the data table above. The value is bound.
    if (!hideBy.isEmpty())
        FStore->exec(QStringLiteral("update SD_FormGrid_Design set %1 = ? where fieldName = 'Qty'").arg(hideBy),
                     {value});

    // Applied twice: the second time finds the columns by field name although
    // their captions changed.
    for (int pass = 0; pass < 2; ++pass) {
        const RuntimeReport report = vellmark::applyGrid(FView.get(), code, FStore->connectionString());
        QVERIFY2(report.ok, qPrintable(describe(report)));
        // The report names the columns as the grid spells them, hence "ItemCode" for the stored
        // "itemcode", in the store's order. Qty is listed even when it ends up hidden.
        QCOMPARE(report.applied, (QStringList{QStringLiteral("Price"), QStringLiteral("ItemCode"),
                                              QStringLiteral("Qty"), QStringLiteral("ItemName")}));
    }
    // A caption that only says "none yet" keeps the column's own.
    QStringList expected{QStringLiteral("单价"), QStringLiteral("商品编码"), QStringLiteral("数量"),
                         QStringLiteral("ItemName")};
    // Qty stands third in the stored order, and visualCaptions() leaves hidden columns out.
    if (!hideBy.isEmpty())
        expected.removeAt(2);
    QCOMPARE(visualCaptions(*FView), expected);
    // Moving a section does not renumber it: Price is still logical column 3 although it is now
    // shown first. Column 1 keeps the 150 from init() because its stored width is 0.
    QCOMPARE(FView->columnWidth(3), 81);
    QCOMPARE(FView->columnWidth(0), 111);
    QCOMPARE(FView->columnWidth(1), 150);
    QCOMPARE(FView->isColumnHidden(2), !hideBy.isEmpty());
    // A hidden column reports a width of 0, so it is shown first. The stored 55 must have been set
    // even while the column was hidden.
    FView->setColumnHidden(2, false);
    QCOMPARE(FView->columnWidth(2), 55);
}

// A SQL model's columns must be matched by the field names of its record, not by the header text,
// which is changed here before anything is registered.
void TstRuntimeGrid::sqlModelMatchesByRecordField()
{
    const QString code = QStringLiteral("GRID_SQL");
    FStore->insert(QStringLiteral("SD_FormGrid_Main"),
                   {{QStringLiteral("designCode"), QStringLiteral("A")}, {QStringLiteral("gridName"), QStringLiteral("a")}});
    // Being local, the model and its query are gone before cleanup() drops the store whose
    // connection they use.
    QSqlQueryModel model;
    model.setQuery(QStringLiteral("select designCode, gridName from SD_FormGrid_Main"), FStore->db());
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("代码"));
    FView->setModel(&model);
    FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("fieldName"), QStringLiteral("gridName")},
                    {QStringLiteral("caption"), QStringLiteral("名称")}, {QStringLiteral("valid"), 1},
                    {QStringLiteral("Visible"), 1}, {QStringLiteral("ColumnOrder"), 1}});

    const RuntimeReport registered = vellmark::registerGrid(FView.get(), code, FStore->connectionString());
    QVERIFY2(registered.ok, qPrintable(describe(registered)));
    // A server may fold the record's field names to lower case.
    QCOMPARE(registered.added.size(), 1);
    QCOMPARE(registered.added.constFirst().toLower(), QStringLiteral("designcode"));
    const RuntimeReport applied = vellmark::applyGrid(FView.get(), code, FStore->connectionString());
    QVERIFY2(applied.ok, qPrintable(describe(applied)));
    // The stored gridName row has order 1, and designCode was appended behind it with the caption
    // its header showed at that moment, so the two columns change places and "代码" survives the
    // round trip.
    QCOMPARE(visualCaptions(*FView), (QStringList{QStringLiteral("名称"), QStringLiteral("代码")}));
    // Hands the view back to the fixture's model while the local one still exists.
    FView->setModel(FModel.get());
}

// The largest int as width must be cut to 65535 per section. Unclamped, the sum of four such
// widths would overflow the header's int length; clamped, it is 262140. The smallest int as
// ColumnOrder, shared by all four rows, must not disturb the run either, and since they tie, only
// the number of applied columns is checked.
void TstRuntimeGrid::widthsAtTheLimitKeepTheHeaderWhole()
{
    const QString code = QStringLiteral("GRID_WIDE");
    for (const char* field : {"ItemCode", "ItemName", "Qty", "Price"})
        FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                       {{QStringLiteral("designCode"), code}, {QStringLiteral("fieldName"), QLatin1String(field)},
                        {QStringLiteral("width"), std::numeric_limits<int>::max()}, {QStringLiteral("valid"), 1},
                        {QStringLiteral("Visible"), 1}, {QStringLiteral("ColumnOrder"), std::numeric_limits<int>::min()}});
    const RuntimeReport report = vellmark::applyGrid(FView.get(), code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    QCOMPARE(report.applied.size(), 4);
    QCOMPARE(FView->columnWidth(0), 65535);
    QCOMPARE(FView->horizontalHeader()->length(), 4 * 65535);
}

void TstRuntimeGrid::modelThatCannotKeepTheFieldNameKeepsItsCaptions()
{
    // Were its header text replaced, the column could not be found again.
    const QString code = QStringLiteral("GRID_PLAIN");
    TDisplayOnlyHeaderModel model(1, 2);
    // This sets the text on the header items and does not go through setHeaderData(), so the
    // override above does not interfere.
    model.setHorizontalHeaderLabels({QStringLiteral("ItemCode"), QStringLiteral("Qty")});
    FView->setModel(&model);
    FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("fieldName"), QStringLiteral("Qty")},
                    {QStringLiteral("caption"), QStringLiteral("数量")}, {QStringLiteral("width"), 77},
                    {QStringLiteral("valid"), 1}, {QStringLiteral("Visible"), 1}, {QStringLiteral("ColumnOrder"), 1}});
    // The second pass still has to find the column by its visible text "Qty", which only works if
    // the first pass left the caption alone.
    for (int pass = 0; pass < 2; ++pass) {
        const RuntimeReport report = vellmark::applyGrid(FView.get(), code, FStore->connectionString());
        QVERIFY2(report.ok, qPrintable(describe(report)));
        QCOMPARE(report.applied, QStringList{QStringLiteral("Qty")});
    }
    // Order and width are applied as usual and only the caption "数量" is held back. ItemCode has no
    // design row, so it stays visible and comes after the column that has one.
    QCOMPARE(visualCaptions(*FView), (QStringList{QStringLiteral("Qty"), QStringLiteral("ItemCode")}));
    QCOMPARE(FView->columnWidth(1), 77);
    FView->setModel(FModel.get());
}

// Each row spoils a single argument and gives the exact error that both registerGrid and applyGrid
// must report for it.
void TstRuntimeGrid::badInput_data()
{
    QTest::addColumn<bool>("nullView");
    QTest::addColumn<bool>("withModel");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("connection"); // "store": the test's store
    QTest::addColumn<QString>("error");

    // QtTest calls this function before init(), when no store exists yet, so a marker stands in
    // for the connection string and badInput() replaces it.
    const QString store = QStringLiteral("store");
    QTest::newRow("no grid") << true << true << "G" << store << "no grid was given";
    QTest::newRow("no model") << false << false << "G" << store << "the grid has no model";
    QTest::newRow("blank code") << false << true << "" << store << "the design code is blank";
    QTest::newRow("missing store file") << false << true << "G"
                                        << "Provider=SQLite;Data Source=/nonexistent/store.sqlite"
                                        << "cannot open the design store: 设计库文件不存在：/nonexistent/store.sqlite";
}

void TstRuntimeGrid::badInput()
{
    QFETCH(bool, nullView);
    QFETCH(bool, withModel);
    QFETCH(QString, code);
    QFETCH(QString, connection);
    QFETCH(QString, error);
    if (connection == QStringLiteral("store"))
        connection = FStore->connectionString();
    QTableView bare;
    // A null view wins over the other choices; otherwise the row gets either the fixture's grid or
    // one that never had a model.
    QTableView* view = nullView ? nullptr : withModel ? FView.get() : &bare;

    const RuntimeReport registered = vellmark::registerGrid(view, code, connection);
    QVERIFY(!registered.ok);
    QCOMPARE(registered.error, error);
    const RuntimeReport applied = vellmark::applyGrid(view, code, connection);
    QVERIFY(!applied.ok);
    QCOMPARE(applied.error, error);
    // Checked after both calls, so neither may leave a design row, a main row or a revision
    // behind. In the row with the missing file this looks at the test's own store, which must be
    // just as empty.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormGrid_Design")), QVariant(0));
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormGrid_Main")), QVariant(0));
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_Design_Revision")), QVariant(0));
}

// Price is the last of the four columns on screen, so three inserts have gone through by the time
// the trigger refuses it. That makes this a test of the rollback and not just of a failed first
// statement.
void TstRuntimeGrid::failingRegistrationWritesNothing()
{
    // The store refuses the last column: the grid's main row and the columns
    // written before it must go too.
    if (FStore->backend() == TTestBackend::Sqlite) {
        // In SQLite, raise(abort) undoes only the failing statement and keeps the transaction
        // open. The earlier rows therefore disappear only if the registration itself rolls back.
        FStore->exec(QStringLiteral("create trigger refuse_price before insert on SD_FormGrid_Design "
                                    "when new.fieldName = 'Price' begin select raise(abort, 'refused'); end"));
    } else {
        // PostgreSQL needs the trigger body as a separate function. Returning new lets the rows of
        // the other columns pass unchanged.
        FStore->exec(QStringLiteral("create function refuse_price() returns trigger language plpgsql as $$ "
                                    "begin if new.fieldName = 'Price' then raise exception 'refused'; end if; "
                                    "return new; end $$"));
        FStore->exec(QStringLiteral("create trigger refuse_price before insert on SD_FormGrid_Design "
                                    "for each row execute function refuse_price()"));
    }
    const RuntimeReport report = vellmark::registerGrid(FView.get(), QStringLiteral("G"), FStore->connectionString());
    QVERIFY(!report.ok);
    // The store's reason, never the database's own text.
    QCOMPARE(report.error, QStringLiteral("registering the grid failed: 数据库语句执行失败"));
    // The report must not list columns whose rows were rolled back.
    QVERIFY(report.added.isEmpty());
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormGrid_Design")), QVariant(0));
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_FormGrid_Main")), QVariant(0));
    QCOMPARE(FStore->scalar(QStringLiteral("select count(*) from SD_Design_Revision")), QVariant(0));
}

// The clashing text sits in one column at a time and the other holds "Other", so the name check
// and the field check are tested separately.
void TstRuntimeGrid::namesCompareAsTheStoreCompares_data()
{
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QString>("fieldName");
    // "ﬀ" and "FF" are one name to a collation that compares at the second
    // level (PostgreSQL's vellmark_ci), two to SQLite's NOCASE.
    QTest::newRow("a column of that name") << QStringLiteral("ﬀ") << QStringLiteral("Other");
    QTest::newRow("a column of that field") << QStringLiteral("Other") << QStringLiteral("ﬀ");
}

void TstRuntimeGrid::namesCompareAsTheStoreCompares()
{
    QFETCH(QString, columnName);
    QFETCH(QString, fieldName);
    const QString code = QStringLiteral("GRID_CI");
    FStore->insert(QStringLiteral("SD_FormGrid_Design"),
                   {{QStringLiteral("designCode"), code}, {QStringLiteral("ColumnName"), columnName},
                    {QStringLiteral("fieldName"), fieldName}, {QStringLiteral("valid"), 1},
                    {QStringLiteral("ColumnOrder"), 1}});
    // Whatever the store takes for the same field has its column already.
    const bool sameField = FStore->scalar(QStringLiteral("select count(*) from SD_FormGrid_Design "
                                                         "where designCode = ? and fieldName = ?"),
                                          {code, QStringLiteral("FF")})
                               .toInt()
                           > 0;
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("FF")});
    QTableView view;
    view.setModel(&model);
    const RuntimeReport report = vellmark::registerGrid(&view, code, FStore->connectionString());
    QVERIFY2(report.ok, qPrintable(describe(report)));
    QCOMPARE(report.added, sameField ? QStringList() : QStringList{QStringLiteral("FF")});
    // A new column never takes a name the store holds already.
    const int rows = 1 + int(report.added.size());
    // count(distinct) compares with the store's own rules. If a new row had taken a ColumnName the
    // store considers equal to the existing one, two rows would count as 1 instead of 2.
    QCOMPARE(FStore->scalar(QStringLiteral("select count(distinct ColumnName) from SD_FormGrid_Design "
                                           "where designCode = ?"),
                            {code})
                 .toInt(),
             rows);
}

// Supplies main() with the QApplication that the widgets need. The moc file is included because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstRuntimeGrid)
#include "tst_runtime_grid.moc"
